#pragma once

#include "boardgeometry.h"
#include "geometry.h"

// The tests' own pixel rules for the main window, worked out without the windows' code;
// Qt-free, for the window tests and the soak.
namespace veltary::test {

// The cell whose square holds a point of the main window.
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

// Where a piece's picture stands: parked out of sight, exactly on a cell's square, or neither.
struct Placement {
    bool parked = false;
    bool onCell = false;
    Cell cell;
};

// The windows park an eaten piece at `parkedTop`.
inline Placement placementAt(int left, int top, int parkedTop) {
    if (top == parkedTop) {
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

}  // namespace veltary::test
