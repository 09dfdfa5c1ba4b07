#pragma once

// Board geometry shared by the rules and the windows: 8 x 8 cells of 50 pixels,
// the board's top-left corner at (8, 8) of the main window's client area.

namespace veltary {

inline constexpr int kBoardSize = 8;
inline constexpr int kCellSize = 50;
inline constexpr int kBoardLeft = 8;
inline constexpr int kBoardTop = 8;

// Column 1 is at the left, row 1 at the top.
struct Cell {
    int col = 0;
    int row = 0;

    constexpr bool isValid() const {
        return col >= 1 && col <= kBoardSize && row >= 1 && row <= kBoardSize;
    }
    friend constexpr bool operator==(Cell, Cell) = default;
};

constexpr int cellLeft(Cell c) {
    return (c.col - 1) * kCellSize + kBoardLeft;
}
constexpr int cellTop(Cell c) {
    return (c.row - 1) * kCellSize + kBoardTop;
}

// Chess coordinates, as a screen reader names a cell: files a to h from the left, ranks 1 to 8
// from the bottom, so a1 is where the white rook starts.
constexpr char fileLetter(Cell c) {
    return static_cast<char>('a' + c.col - 1);
}
constexpr char rankDigit(Cell c) {
    return static_cast<char>('0' + kBoardSize + 1 - c.row);
}

// The one pixel-to-cell rule for hover and click alike; x and y are relative to the board.
// Division truncates toward zero, so pixels just left of or above the board still map to 1.
constexpr Cell boardCell(int x, int y) {
    return {x / kCellSize + 1, y / kCellSize + 1};
}

}  // namespace veltary
