#pragma once

#include <QLabel>
#include <functional>

#include "clicktracker.h"

namespace veltary {

// A transparent caption in the game's serif. An auto-sized label fits its text; a fixed one
// keeps its size and wraps.
class TextLabel : public QLabel {
public:
    enum class Sizing { autoSize, fixedWrapped };

    TextLabel(QWidget* parent, int left, int top, int width, int height, const QString& caption,
              int pixelSize, Sizing sizing = Sizing::autoSize, bool italic = false);

    void setCaption(const QString& caption);

    // A left press and release over the label, as ClickTracker tells them.
    std::function<void()> onClick;
    // Needs mouse tracking to fire without a button held.
    std::function<void()> onMouseMove;

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    Sizing sizing_;
    ClickTracker clicks_;
};

// The text colour of every label, red 106, green 54, blue 2.
inline constexpr QRgb kTextColour = 0x6a3602;

}  // namespace veltary
