#pragma once

#include "dice.h"
#include "gamestate.h"
#include "geometry.h"
#include "presentation.h"

namespace veltary {

// The rules, driven by the windows' mouse handlers. Mouse positions are relative to the
// control under the mouse. A click re-analyses at its own position before acting, so a
// verdict left over from before the last move can never open the gate.
class Game {
public:
    // What stands on a cell; an eaten pawn stands nowhere.
    enum class Occupant { none, whiteRook, blackRook, pawn };

    Game(Presentation& view, Dice& dice) : view_(view), dice_(dice) {}

    const GameState& state() const { return s_; }
    // For tests and benchmarks that need a prepared position.
    GameState& mutableState() { return s_; }

    void startUp() { setUp(SetUp::startUp); }
    void restart() { setUp(SetUp::restart); }

    // Returns false, having done nothing, when no game is in progress.
    bool boardHovered(int x, int y);
    void hoverPiece(ControlId sender, int x, int y);
    // Return whether a piece moved; a refused click changes nothing.
    bool boardClicked(int x, int y);
    bool clickPiece(ControlId sender, int x, int y);

    // Read-only questions for a screen reader: they write neither the state nor the last
    // analysis, and set no pointer.
    Occupant occupant(Cell c) const;
    // Whether a click on the cell would move the side to move there: the pointer's verdict
    // over whatever stands on it, while a game is in progress.
    bool mayMoveTo(Cell target) const;

private:
    enum class SetUp { startUp, restart };

    void setUp(SetUp kind);
    void place(ControlId control, Cell cell);
    void park(ControlId control);
    struct PathCount {
        int pawns = 0;
        int rooks = 0;
    };
    PathCount piecesBetween(Cell mover, Cell other, Cell target) const;
    void scanPath(int ax, int ay, int bx, int by);
    bool moveVerdict(int ax, int ay) const;
    bool occupied(Cell c) const;
    bool allPawnsParked() const;
    void announce(int winnerTurn);

    Presentation& view_;
    Dice& dice_;
    GameState s_;
};

}  // namespace veltary
