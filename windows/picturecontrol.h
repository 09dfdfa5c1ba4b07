#pragma once

#include <QPixmap>
#include <QPoint>
#include <QWidget>
#include <functional>

#include "clicktracker.h"

namespace veltary {

// A picture with a pointer shape, raising the classic mouse events. The mouse is
// captured while a button is held; a click comes only for a left release over the control
// that took the press, and before that release's mouse-up. The second press of a double
// click is a mouse-down whose release clicks nothing. An enabled control also hears where the
// pointer entered it.
class PictureControl : public QWidget {
public:
    PictureControl(QWidget* parent, int left, int top, int width, int height);

    // The hand over a legal move, else the arrow.
    bool handPointer() const { return handPointer_; }
    void setHandPointer(bool hand);

    const QPixmap& picture() const { return picture_; }
    void setPicture(const QPixmap& picture);
    void copyPictureFrom(const PictureControl& other) { setPicture(other.picture_); }
    // The colour of the bitmap's bottom-left pixel is not drawn; mouse events still come
    // over the whole control.
    void setTransparent(bool on);
    void setStretch(bool on);

    std::function<void(QPoint)> onMouseEnter;
    std::function<void(QPoint)> onMouseMove;
    std::function<void(Qt::MouseButton, QPoint)> onMouseDown;
    std::function<void(Qt::MouseButton, QPoint)> onMouseUp;
    std::function<void(QPoint)> onClick;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void prepareDrawn();

    bool handPointer_ = false;
    bool transparent_ = false;
    bool stretch_ = false;
    ClickTracker clicks_;
    QPixmap picture_;
    QPixmap drawn_;
};

}  // namespace veltary
