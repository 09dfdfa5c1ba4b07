#pragma once

#include "geometry.h"

// The board in the main window's pixels: 8 x 8 cells of 50 pixels, the board's top-left corner
// at (8, 8) of the client area. The windows' alone: the rules know cells only.

namespace veltary {

inline constexpr int kCellSize = 50;
inline constexpr int kBoardLeft = 8;
inline constexpr int kBoardTop = 8;

constexpr int cellLeft(Cell c) {
    return (c.col - 1) * kCellSize + kBoardLeft;
}
constexpr int cellTop(Cell c) {
    return (c.row - 1) * kCellSize + kBoardTop;
}

// The one pixel-to-cell rule for hover and click alike; x and y are relative to the board.
// Division truncates toward zero, so pixels just left of or above the board still map to 1.
constexpr Cell boardCell(int x, int y) {
    return {x / kCellSize + 1, y / kCellSize + 1};
}

}  // namespace veltary
