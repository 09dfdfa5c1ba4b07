#pragma once

class QAccessibleInterface;

namespace veltary {

class BoardControl;

// The board as a screen reader reads it: a table of 64 cells, each named in chess coordinates
// ("a1" bottom-left) with what stands there and whether the side to move may go there.
QAccessibleInterface* newBoardAccessible(BoardControl* board);

// Reports the cells whose name changed since a reader last read them.
void refreshBoardAccessible(BoardControl* board);

}  // namespace veltary
