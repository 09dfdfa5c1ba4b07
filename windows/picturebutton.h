#pragma once

#include <QPixmap>
#include <array>

#include "picturecontrol.h"

namespace veltary {

// A picture control with three faces: normal; highlighted once the mouse has moved over it;
// pressed while a button is held on it. It highlights only from normal, and goes back to
// normal only when the mouse moves over one of the surfaces its window leaves it onto.
class PictureButton {
public:
    enum class Face { normal, highlighted, pressed };

    // Takes over the control's mouse move, down and up; its click stays the window's.
    PictureButton(PictureControl& control, std::array<QPixmap, 3> faces)
        : control_(control), faces_(std::move(faces)) {
        control_.setMouseTracking(true);
        control_.onMouseMove = [this](QPoint) { mouseMove(); };
        control_.onMouseDown = [this](Qt::MouseButton, QPoint) { mouseDown(); };
        control_.onMouseUp = [this](Qt::MouseButton, QPoint) { mouseUp(); };
    }
    PictureButton(const PictureButton&) = delete;
    PictureButton& operator=(const PictureButton&) = delete;

    void mouseMove() {
        if (state_ == Face::normal)
            show(Face::highlighted);
    }
    void mouseDown() { show(Face::pressed); }
    void mouseUp() { show(Face::highlighted); }
    void leave() {
        if (state_ == Face::highlighted)
            show(Face::normal);
    }
    void reset() { show(Face::normal); }
    // The picture alone: a reopened window's OK looks normal but remembers its state.
    void showNormalFace() { control_.setPicture(faceOf(Face::normal)); }

    Face state() const { return state_; }
    const QPixmap& faceOf(Face f) const { return faces_[static_cast<std::size_t>(f)]; }
    PictureControl& control() const { return control_; }

private:
    void show(Face f) {
        control_.setPicture(faceOf(f));
        state_ = f;
    }

    PictureControl& control_;
    std::array<QPixmap, 3> faces_;
    Face state_ = Face::normal;
};

}  // namespace veltary
