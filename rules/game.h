#pragma once

#include "dice.h"
#include "gamestate.h"
#include "geometry.h"
#include "presentation.h"

namespace veltary {

// The rules. The windows hand in the cell under the mouse and whether it is over the board
// or a piece's picture; the game judges every hover and click by its own state.
class Game {
public:
    // What stands on a cell; an eaten pawn stands nowhere.
    enum class Occupant { none, whiteRook, blackRook, pawn };

    Game(Presentation& view, Dice& dice) : view_(view), dice_(dice) {}

    const GameState& state() const { return s_; }
    // Puts a prepared position on the board, for tests and benchmarks.
    void arrange(const GameState& position);

    // The first game keeps pawns off all four corners; a restart only off the rooks' cells.
    void startUp() { setUp(SetUp::startUp); }
    void restart() { setUp(SetUp::restart); }

    // Whether the side to move may go there now, onto whatever stands there: a click on a
    // piece, and a screen reader's cell name.
    bool mayMoveTo(Cell target) const;
    // The same, onto an empty cell only: the board's verdict and its click, since the board
    // lies under the pieces.
    bool mayMoveToEmpty(Cell target) const;
    // A piece's verdict, game over or not: whether the side to move's rook could go there by
    // the board alone. The other rook's picture on the mover's own cell, where it stands after
    // eating the mover, is in line with it.
    bool pieceShowsHand(int piece, Cell target) const;
    Occupant occupant(Cell c) const;

    // The board shows a verdict only while a game is in progress; a piece shows one after the
    // end too, though no click then acts.
    void hoverBoard(Cell c);
    void hoverPiece(int piece, Cell c);
    // Judge the cell as a hover does, then move there if the side to move may. Return whether
    // a rook moved; a refused click changes nothing but the verdict shown. The board lies under
    // the pieces, so a click that reaches it over a piece moves nothing.
    bool clickBoard(Cell c);
    bool clickPiece(int piece, Cell c);

private:
    enum class SetUp { startUp, restart };

    void setUp(SetUp kind);
    // Whether the side to move's rook could go to `target` by the board alone, game over or
    // not; where it could, `taken` tells whether a piece stands there.
    bool reachable(Cell target, bool* taken = nullptr) const;
    std::optional<int> pawnAt(Cell c) const;
    void moveRook(Cell target);
    void announce(Side winner);

    Presentation& view_;
    Dice& dice_;
    GameState s_;
};

}  // namespace veltary
