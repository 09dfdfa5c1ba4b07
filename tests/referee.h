#pragma once

#include <array>
#include <optional>

#include "gamestate.h"
#include "geometry.h"

// The tests' own judge of a whole game, worked out without the rules' code. Qt-free, for the
// rules tests and the window tests alike.
namespace veltary::test {

enum class Piece { none, pawn, white, black };

struct Board {
    std::array<std::array<Piece, kBoardSize + 1>, kBoardSize + 1> at{};  // [col][row], 1-based
    Piece& operator[](Cell c) { return at[c.col][c.row]; }
    Piece operator[](Cell c) const { return at[c.col][c.row]; }
    bool operator==(const Board&) const = default;
};

// A rook on `from` may go to `to`: along its row or column over empty cells, onto an empty
// cell, a pawn or the other rook.
inline bool rookMayGo(const Board& board, Cell from, Cell to) {
    if (!to.isValid() || from == to || (from.col != to.col && from.row != to.row)) {
        return false;
    }
    const int dc = (to.col > from.col) - (to.col < from.col);
    const int dr = (to.row > from.row) - (to.row < from.row);
    for (Cell c{from.col + dc, from.row + dr}; !(c == to); c = {c.col + dc, c.row + dr}) {
        if (board[c] != Piece::none) {
            return false;
        }
    }
    const Piece other = board[from] == Piece::white ? Piece::black : Piece::white;
    return board[to] == Piece::none || board[to] == Piece::pawn || board[to] == other;
}

// A whole game: what stands where, whose turn, the points and the end.
struct Referee {
    Board board;
    Cell white;  // an eaten rook keeps its last cell, as the game's after-the-end verdicts do
    Cell black;
    Side toMove = Side::white;
    int whitePoints = 0;
    int blackPoints = 0;
    std::optional<Side> winner;  // set once the game is over

    bool over() const { return winner.has_value(); }
    Cell mover() const { return toMove == Side::white ? white : black; }
    // By the board alone, as a piece's verdict is shown after the end too.
    bool mayGo(Cell to) const { return rookMayGo(board, mover(), to); }
    bool mayMove(Cell to) const { return !over() && mayGo(to); }
    // What a piece's picture shows: the hand where the mover may go by the board alone, and on
    // the other rook standing on the mover's last cell, as it stands after eating the mover.
    bool pieceShowsHand(Cell to) const {
        const Piece other = toMove == Side::white ? Piece::black : Piece::white;
        return mayGo(to) || (to == mover() && board[to] == other);
    }

    // A legal move: the mover eats what stands on `to`, and the turn passes.
    void play(Cell to) {
        Cell& from = toMove == Side::white ? white : black;
        const Piece eaten = board[to];
        board[to] = board[from];
        board[from] = Piece::none;
        from = to;
        if (eaten == Piece::pawn) {
            ++(toMove == Side::white ? whitePoints : blackPoints);
            if (pawnsLeft() == 0) {
                winner = whitePoints > blackPoints ? Side::white : Side::black;
            }
        } else if (eaten != Piece::none) {
            winner = toMove;
        }
        toMove = toMove == Side::white ? Side::black : Side::white;
    }

    int pawnsLeft() const {
        int n = 0;
        for (int col = 1; col <= kBoardSize; ++col) {
            for (int row = 1; row <= kBoardSize; ++row) {
                n += board[{col, row}] == Piece::pawn ? 1 : 0;
            }
        }
        return n;
    }
};

// A referee read from the rules' state as plain data.
inline Referee refereeOf(const GameState& s) {
    Referee r;
    for (const auto& pawn : s.pawns) {
        if (pawn) {
            r.board[*pawn] = Piece::pawn;
        }
    }
    // The winner last: after a rook capture it stands on the eaten rook's cell.
    const bool whiteWon = s.winner == Side::white;
    r.board[whiteWon ? s.blackRook : s.whiteRook] = whiteWon ? Piece::black : Piece::white;
    r.board[whiteWon ? s.whiteRook : s.blackRook] = whiteWon ? Piece::white : Piece::black;
    r.white = s.whiteRook;
    r.black = s.blackRook;
    r.toMove = s.toMove;
    r.whitePoints = s.whitePoints;
    r.blackPoints = s.blackPoints;
    r.winner = s.winner;
    return r;
}

}  // namespace veltary::test
