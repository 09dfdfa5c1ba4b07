#pragma once

class QWidget;

namespace veltary {

// A named picture is a control a player uses; an unnamed one (wood, a piece, a background) is
// scenery, read through the board's cells if at all.
bool isNamedButton(const QWidget* w);

// Where a screen reader is put when `window` becomes active: the board, else the window's
// first button (a dialog's OK).
QWidget* readerStartControl(const QWidget* window);

// Whether `control` is where a screen reader was put in its active window, and not moved on
// to the window's news since. The reader's focus only: nothing is drawn and no key acts on it.
bool hasReaderFocus(const QWidget* control);

}  // namespace veltary
