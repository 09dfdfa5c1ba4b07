#include "picturecontrol.h"

#include <QBitmap>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmapCache>
#include <QPointer>

namespace veltary {

PictureControl::PictureControl(QWidget* parent, int left, int top, int width, int height)
    : QWidget(parent) {
    setGeometry(left, top, width, height);
}

void PictureControl::setHandPointer(bool hand) {
    if (hand == handPointer_)
        return;
    handPointer_ = hand;
    if (hand)
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
}

void PictureControl::setPicture(const QPixmap& picture) {
    if (picture.cacheKey() == picture_.cacheKey()) {
        return;
    }
    picture_ = picture;
    prepareDrawn();
    update();
}

void PictureControl::setTransparent(bool on) {
    transparent_ = on;
    prepareDrawn();
    update();
}

void PictureControl::setStretch(bool on) {
    stretch_ = on;
    update();
}

void PictureControl::prepareDrawn() {
    drawn_ = picture_;
    if (!transparent_ || picture_.isNull()) {
        return;
    }
    // The eleven pawns show one picture: its masked copy is made once and shared.
    const QString key = QStringLiteral("veltary-masked-%1").arg(picture_.cacheKey());
    if (QPixmapCache::find(key, &drawn_)) {
        return;
    }
    const QImage image = picture_.toImage();
    const QRgb background = image.pixel(0, image.height() - 1);
    drawn_.setMask(QBitmap::fromImage(image.createMaskFromColor(background, Qt::MaskInColor)));
    QPixmapCache::insert(key, drawn_);
}

void PictureControl::paintEvent(QPaintEvent*) {
    if (drawn_.isNull()) {
        return;
    }
    QPainter painter(this);
    if (stretch_) {
        painter.drawPixmap(rect(), drawn_);
    } else {
        painter.drawPixmap(0, 0, drawn_);
    }
}

void PictureControl::mouseMoveEvent(QMouseEvent* event) {
    emit moved(event->position().toPoint());
}

// Some compositors send the pointer's entry with a position and no motion after it.
void PictureControl::enterEvent(QEnterEvent* event) {
    if (isEnabled())
        emit entered(event->position().toPoint());
}

void PictureControl::mousePressEvent(QMouseEvent* event) {
    clicks_.pressed(*event);
    emit pressed(event->button(), event->position().toPoint());
}

// Qt passes the second press of a double click here instead of to mousePressEvent.
void PictureControl::mouseDoubleClickEvent(QMouseEvent* event) {
    mousePressEvent(event);
}

void PictureControl::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    const Qt::MouseButton button = event->button();
    const bool click = clicks_.released(*event, *this);
    // A click's listener may close windows; the release still belongs to this control.
    QPointer<PictureControl> self(this);
    if (click)
        emit clicked(pos);
    if (self)
        emit released(button, pos);
}

}  // namespace veltary
