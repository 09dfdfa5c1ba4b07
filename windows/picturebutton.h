#pragma once

#include <array>

#include "picturecontrol.h"

namespace veltary {

// The three-face behaviour of a picture button. The state lives with the window that owns
// the button: 1 normal, 2 highlighted, 3 pressed.
class PictureButton {
public:
    PictureButton(PictureControl& button, std::array<const PictureControl*, 3> faces, int& state)
        : button_(button), faces_(faces), state_(state) {}

    void mouseMove() {
        if (state_ == 1)
            show(2);
    }
    void mouseDown() { show(3); }
    void mouseUp() { show(2); }
    // Mouse over one of the surfaces the button is left onto.
    void leave() {
        if (state_ == 2)
            show(1);
    }
    void reset() { show(1); }
    void showNormalFace() { button_.copyPictureFrom(*faces_[0]); }

    int state() const { return state_; }
    const PictureControl& control() const { return button_; }

private:
    void show(int state) {
        button_.copyPictureFrom(*faces_[state - 1]);
        state_ = state;
    }

    PictureControl& button_;
    std::array<const PictureControl*, 3> faces_;
    int& state_;
};

}  // namespace veltary
