#pragma once

#include <string_view>

#include "geometry.h"

namespace veltary {

// What the rules tell the windows to show. Nothing is asked back: the game keeps its own
// state. Pieces are numbered as in gamestate.h; texts are UTF-8.
class Presentation {
public:
    virtual ~Presentation() = default;

    virtual void placePiece(int piece, Cell cell) = 0;
    // An eaten piece goes out of sight.
    virtual void removePiece(int piece) = 0;
    // Whether the move under the mouse is legal: a hand pointer, or the arrow.
    virtual void showBoardVerdict(bool legal) = 0;
    virtual void showPieceVerdict(int piece, bool legal) = 0;

    virtual void showSideToMove(std::string_view text) = 0;
    virtual void showWhitePoints(std::string_view text) = 0;
    virtual void showBlackPoints(std::string_view text) = 0;
    virtual void clearNote() = 0;

    virtual void resetSmallButtons() = 0;
    virtual void resetRestartButton() = 0;
    // Opens the Results window, disables the main window, then shows the text.
    virtual void openResults(std::string_view text) = 0;
    // What a click did, in one sentence for a screen reader to say unasked: a move, a refused
    // click, a new game.
    virtual void tellNews(std::string_view text) = 0;
};

}  // namespace veltary
