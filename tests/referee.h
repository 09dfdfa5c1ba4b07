#pragma once

#include <array>

#include "geometry.h"

// The tests' own judge of the board: where a piece's control stands and where a rook may go,
// worked out from the pixels without the rules' code. Qt-free, for the rules tests and the
// window tests alike.
namespace veltary::test {

enum class Piece { none, pawn, white, black };

struct Board {
    std::array<std::array<Piece, kBoardSize + 1>, kBoardSize + 1> at{};  // [col][row], 1-based
    Piece& operator[](Cell c) { return at[c.col][c.row]; }
    Piece operator[](Cell c) const { return at[c.col][c.row]; }
};

// The cell whose square holds a point of the main window's board.
inline Cell cellAt(int x, int y) {
    return {(x - kBoardLeft) / kCellSize + 1, (y - kBoardTop) / kCellSize + 1};
}

// The top-left corner of a cell's square in the main window.
inline int squareLeft(Cell c) {
    return kBoardLeft + (c.col - 1) * kCellSize;
}
inline int squareTop(Cell c) {
    return kBoardTop + (c.row - 1) * kCellSize;
}

// Where a piece's control stands: parked above the window, exactly on a cell's square, or
// neither.
struct Placement {
    bool parked = false;
    bool onCell = false;
    Cell cell;
};

inline Placement placementAt(int left, int top) {
    if (top == kParkedTop) {
        return {true, false, {}};
    }
    const int dx = left - kBoardLeft;
    const int dy = top - kBoardTop;
    if (dx < 0 || dy < 0 || dx % kCellSize != 0 || dy % kCellSize != 0) {
        return {};
    }
    const Cell c = cellAt(left, top);
    return {false, c.isValid(), c};
}

// A rook on `from` may go to `to`: along its row or column over empty cells, onto an empty
// cell, a pawn or the other rook.
inline bool rookMayGo(const Board& board, Cell from, Cell to) {
    if (from == to || (from.col != to.col && from.row != to.row)) {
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

}  // namespace veltary::test
