#pragma once

#include <QWidget>

namespace veltary {

// A borderless window of a fixed client size, centred on the screen whenever it is shown.
// Disabled, it keeps its colours.
class BorderlessWindow : public QWidget {
    Q_OBJECT

public:
    // A dialog kind tells the window manager to keep the window above its transient parent.
    BorderlessWindow(int clientWidth, int clientHeight, const QString& windowText,
                     Qt::WindowType kind = Qt::Window);

    void setVisible(bool visible) override;

    // Dragging `handle` with the left button moves this window with the pointer while the
    // window is enabled; `handle` must be a child of this window.
    void dragMovesWindow(QWidget* handle);

private:
    class Drag;
    Drag* drag_ = nullptr;
};

}  // namespace veltary
