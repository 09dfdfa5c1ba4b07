/*
 * Turns the control's mouse signals into changes of face.
 */
#include "picturebutton.h"

#include <utility>

namespace veltary {

PictureButton::PictureButton(PictureControl& control, std::array<QPixmap, 3> faces)
    : QObject(&control), control_(control), faces_(std::move(faces)) {
    // Without tracking, Qt reports moves only while a button is held, so hovering would not
    // highlight.
    control_.setMouseTracking(true);
    // Moves during a press keep the pressed face.
    connect(&control_, &PictureControl::moved, this, [this] {
        if (state_ == Face::normal)
            show(Face::highlighted);
    });
    connect(&control_, &PictureControl::pressed, this, [this] { show(Face::pressed); });
    connect(&control_, &PictureControl::released, this, [this] { released(); });
}

}  // namespace veltary
