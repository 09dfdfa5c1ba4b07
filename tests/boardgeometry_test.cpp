/*
 * Checks the conversions between board cells and pixels in both directions, against positions
 * written out by hand. The first suite takes a cell through two sets of coordinate functions that
 * must give the same corner, then hands those pixels back to the functions that recover the cell.
 * The last suite measures pixels from the board's own corner, so its first cell begins at 0, while
 * piece positions begin at 8.
 */
#include <gtest/gtest.h>

#include <tuple>
#include <utility>

#include "boardgeometry.h"
#include "printers.h"
#include "rows.h"
#include "squares.h"

namespace veltary::test {
namespace {

// Columns and rows count from 1 and cells lie 50 pixels apart, so left is 8 + 50 * (col - 1):
// column 4 gives 158, and row 5 gives a top of 208.
struct SquareRow {
    const char* name;
    Cell cell;
    int left;
    int top;
};

class CellSquare : public ::testing::TestWithParam<SquareRow> {};

// The referee's own pixel rules must agree with the game's, or the soak judges wrongly.
TEST_P(CellSquare, PieceStandsOnItsCellAndTheRefereeReadsItBack) {
    const auto& row = GetParam();
    EXPECT_EQ(std::pair(cellLeft(row.cell), cellTop(row.cell)), std::pair(row.left, row.top));
    EXPECT_EQ(std::pair(squareLeft(row.cell), squareTop(row.cell)), std::pair(row.left, row.top));
    const Placement p = placementAt(row.left, row.top, -100);
    EXPECT_EQ(std::tuple(p.parked, p.onCell, p.cell), std::tuple(false, true, row.cell));
    // The far corner still belongs to the cell: for {1, 1} that is pixel 57 both ways, so a cell
    // taken one pixel too narrow would fail here.
    EXPECT_EQ(cellAt(row.left + kCellSize - 1, row.top + kCellSize - 1), row.cell);
}

INSTANTIATE_TEST_SUITE_P(Geometry, CellSquare,
                         ::testing::Values(SquareRow{"TopLeft", {1, 1}, 8, 8},
                                           SquareRow{"BottomRight", {8, 8}, 358, 358},
                                           SquareRow{"WhiteRookStart", {1, 8}, 8, 358},
                                           SquareRow{"BlackRookStart", {8, 1}, 358, 8},
                                           SquareRow{"Inner", {4, 5}, 158, 208}),
                         rowName);

TEST(Geometry, PlacementAtTellsParkedAndOffGrid) {
    // A top equal to the third argument means parked. Left 9 is one pixel off the grid; left 408
    // is 8 + 8 * 50, a proper grid step that would be column 9.
    const Placement parked = placementAt(8, -100, -100);
    const Placement offGrid = placementAt(9, 8, -100);
    const Placement pastBoard = placementAt(408, 8, -100);
    EXPECT_EQ(std::pair(parked.parked, parked.onCell), std::pair(true, false));
    EXPECT_EQ(std::pair(offGrid.parked, offGrid.onCell), std::pair(false, false));
    EXPECT_EQ(std::pair(pastBoard.parked, pastBoard.onCell), std::pair(false, false));
}

// A pixel relative to the board's top-left corner, mapped to the cell hover and click judge.
struct PixelRow {
    const char* name;
    int x;
    int y;
    Cell expected;
};

class PixelToCell : public ::testing::TestWithParam<PixelRow> {};

TEST_P(PixelToCell, BoardCell) {
    const auto& row = GetParam();
    EXPECT_EQ(boardCell(row.x, row.y), row.expected);
}

// The expected cells follow x / 50 + 1 in C++ integer division: 49 gives 1 and 50 gives 2. The
// quotient of -1 truncates to 0, hence cell 1; rounding down would give 0.
INSTANTIATE_TEST_SUITE_P(Geometry, PixelToCell,
                         ::testing::Values(PixelRow{"Origin", 0, 0, {1, 1}},
                                           PixelRow{"LastPixelOfFirstCell", 49, 49, {1, 1}},
                                           PixelRow{"FirstPixelOfSecondCell", 50, 50, {2, 2}},
                                           PixelRow{"LastPixel", 399, 399, {8, 8}},
                                           PixelRow{"ColumnAndRowApart", 399, 120, {8, 3}},
                                           PixelRow{"PastFirstColumn", 50, 210, {2, 5}},
                                           PixelRow{"JustOutsideTruncatesToFirst", -1, -1, {1, 1}}),
                         rowName);

}  // namespace
}  // namespace veltary::test
