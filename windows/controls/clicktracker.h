#pragma once

#include <QMouseEvent>
#include <QWidget>

namespace veltary {

// Tells a control's clicks among its presses and releases: a left press over the control and a
// left release still over it. The second press of a double click starts none; other buttons
// pressed and released meanwhile change nothing.
class ClickTracker {
public:
    // For presses and double clicks alike: Qt passes a double click's second press as the
    // latter alone.
    void pressed(const QMouseEvent& event) {
        if (event.button() == Qt::LeftButton)
            armed_ = event.type() != QEvent::MouseButtonDblClick;
    }

    // Whether this release completes a click on `control`.
    bool released(const QMouseEvent& event, const QWidget& control) {
        if (event.button() != Qt::LeftButton)
            return false;
        const bool click = armed_ && control.rect().contains(event.position().toPoint());
        armed_ = false;
        return click;
    }

private:
    bool armed_ = false;
};

}  // namespace veltary
