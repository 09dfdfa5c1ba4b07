#pragma once

// The board's cells, 8 x 8, as the rules and the windows number them.

namespace veltary {

inline constexpr int kBoardSize = 8;

// Column 1 is at the left, row 1 at the top.
struct Cell {
    int col = 0;
    int row = 0;

    constexpr bool isValid() const {
        return col >= 1 && col <= kBoardSize && row >= 1 && row <= kBoardSize;
    }
    friend constexpr bool operator==(Cell, Cell) = default;
};

// Chess coordinates, as a screen reader names a cell: files a to h from the left, ranks 1 to 8
// from the bottom, so a1 is where the white rook starts.
constexpr char fileLetter(Cell c) {
    return static_cast<char>('a' + c.col - 1);
}
constexpr char rankDigit(Cell c) {
    return static_cast<char>('0' + kBoardSize + 1 - c.row);
}

}  // namespace veltary
