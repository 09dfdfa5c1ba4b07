#pragma once

class QWidget;

namespace veltary {

// What a screen reader finds in the windows: named windows, buttons and the link, and the
// board as a table of 64 cells. Qt builds the objects only when an assistive technology asks
// for them; installing costs one registration.
void installAccessibility();

// Tells a listening screen reader what a move, a restart or a result changed in `window`:
// cells, the window's text and which of its labels are shown. Does nothing while no
// assistive technology is active.
void accessibleWindowChanged(QWidget* window);

}  // namespace veltary
