#pragma once

#include <QLabel>

#include "clicktracker.h"

namespace veltary {

// A transparent caption in the game's serif. An auto-sized label fits its text; a fixed one
// keeps its size and wraps. A link, shown with the hand pointer, tells its clicks; a label
// that tracks the mouse tells its moves. Other mouse events go on as a plain label's.
class TextLabel : public QLabel {
    Q_OBJECT

public:
    enum class Sizing { autoSize, fixedWrapped };

    TextLabel(QWidget* parent, int left, int top, int width, int height, const QString& caption,
              int pixelSize, Sizing sizing = Sizing::autoSize, bool italic = false);

    void setCaption(const QString& caption);

    bool isLink() const { return link_; }
    void setLink(bool link);

signals:
    // A left press and release over a link, as ClickTracker tells them.
    void clicked();
    void moved();

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    Sizing sizing_;
    bool link_ = false;
    ClickTracker clicks_;
};

// The text colour of every label, red 106, green 54, blue 2.
inline constexpr QRgb kTextColour = 0x6a3602;

}  // namespace veltary
