#pragma once

class QWidget;

namespace veltary {

// A picture a player clicks, so named where it is built; other pictures (wood, a piece, a
// background) are scenery, read through the board's cells if at all.
bool isButtonControl(const QWidget* w);

// Where a screen reader is put when `window` becomes active: the board, else the window's
// first button (a dialog's OK).
QWidget* readerStartControl(const QWidget* window);

// Whether the reader's focus is on `control`, as its window's interface tells.
bool hasReaderFocus(const QWidget* control);

}  // namespace veltary
