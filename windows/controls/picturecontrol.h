#pragma once

#include <QPixmap>
#include <QPoint>
#include <QWidget>

#include "clicktracker.h"

namespace veltary {

// A picture with a pointer shape, raising the classic mouse events. The mouse is
// captured while a button is held; a click comes only for a left release over the control
// that took the press, and before that release's `released`. The second press of a double
// click is a press whose release clicks nothing. An enabled control also tells where the
// pointer entered it.
class PictureControl : public QWidget {
    Q_OBJECT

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

    // A picture a player clicks, with its name for a screen reader; others are scenery.
    bool isButton() const { return button_; }
    void setButtonName(const QString& name) {
        button_ = true;
        setAccessibleName(name);
    }

signals:
    // Positions are the control's own. A move comes without a button held only while the
    // control tracks the mouse.
    void entered(QPoint pos);
    void moved(QPoint pos);
    void pressed(Qt::MouseButton button, QPoint pos);
    void clicked(QPoint pos);
    void released(Qt::MouseButton button, QPoint pos);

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
    bool button_ = false;
    ClickTracker clicks_;
    QPixmap picture_;
    QPixmap drawn_;
};

}  // namespace veltary
