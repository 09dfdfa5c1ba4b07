#pragma once

#include <optional>

#include "geometry.h"

class QAccessibleInterface;

namespace veltary {

class BoardControl;

// The board as a screen reader reads it: a table of 64 cells, each named in chess coordinates
// ("a1" bottom-left) with what stands there and whether the side to move may go there.
QAccessibleInterface* newBoardAccessible(BoardControl* board);

// Puts a listening screen reader on `cell` of the board, or on the board itself, while the
// board's window is active: the reader's focus only, nothing is drawn and no key acts. A
// reader reviews the window anew from there.
void focusBoardCell(BoardControl* board, std::optional<Cell> cell);

// Reports the cells whose name or description changed since a reader last read them.
void refreshBoardAccessible(BoardControl* board);

}  // namespace veltary
