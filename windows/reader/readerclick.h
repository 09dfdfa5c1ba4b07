#pragma once

#include <QStringList>

class QPoint;
class QWidget;

namespace veltary {

// The accessible action by which a screen reader clicks a control without the mouse. Orca 48
// clicks a reviewed object by this name; Orca 43 clicks by moving the pointer, and tries named
// actions such as "press" only when it doubts its own click, which would then act twice.
inline constexpr char kReaderClickAction[] = "activate";

// The actions an object offers a reader: the click when `clickable`, else none.
QStringList readerActions(bool clickable);
// Whether `action`, asked of an object by a reader, is the click.
bool isReaderClick(const QString& action);

// A left click at `at` in `control`, carried to its window as the mouse's would be, so the
// control on top there takes it and a disabled window ignores it. It comes after the reader's
// call returns: the click may open a window.
void readerClick(QWidget* control, QPoint at);

}  // namespace veltary
