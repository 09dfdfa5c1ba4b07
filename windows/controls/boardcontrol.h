#pragma once

#include "boardgeometry.h"
#include "game.h"
#include "picturecontrol.h"

namespace veltary {

// The board's picture, which a screen reader reads as a table of cells from the game.
class BoardControl : public PictureControl {
    Q_OBJECT

public:
    BoardControl(QWidget* parent, const Game& game, int left, int top, int width, int height)
        : PictureControl(parent, left, top, width, height), game_(game) {}

    const Game& game() const { return game_; }

private:
    const Game& game_;
};

}  // namespace veltary
