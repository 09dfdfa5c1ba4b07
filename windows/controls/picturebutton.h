#pragma once

#include <QObject>
#include <QPixmap>
#include <array>

#include "picturecontrol.h"

namespace veltary {

// Three faces on a picture control: normal; highlighted once the mouse has moved over it;
// pressed while a button is held on it. It highlights only from normal, and goes back to
// normal only when the mouse moves over one of the surfaces its window leaves it onto. Not a
// widget: it listens to the control's moves, presses and releases, and belongs to it; the
// control's click is the window's.
class PictureButton : public QObject {
    Q_OBJECT

public:
    enum class Face { normal, highlighted, pressed };

    PictureButton(PictureControl& control, std::array<QPixmap, 3> faces);

    void leave() {
        if (state_ == Face::highlighted)
            show(Face::normal);
    }
    void reset() { show(Face::normal); }
    // The picture alone: a reopened window's OK looks normal but remembers its state.
    void showNormalFace() { control_.setPicture(faceOf(Face::normal)); }
    // As after a release over it.
    void released() { show(Face::highlighted); }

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
