#pragma once

#include <QPoint>
#include <QRect>

class QString;
class QWidget;

namespace veltary {

class BoardControl;

// What a screen reader finds in the windows: the windows, the controls a player sees by their
// accessible names, and the board as a table of 64 cells. Qt builds the objects only when an
// assistive technology asks for them; installing costs one registration.
void installAccessibility();

// Tells a listening screen reader what a move, a restart or a result changed in `window`:
// its text and which of its labels are shown, and the board's cells when it has one. Does
// nothing while no assistive technology is active.
void accessibleWindowChanged(QWidget* window);

// AT-SPI speaks in the pixels of the screen, as X and the pointer do; Qt's adaptor passes
// on what the objects say. From the game's global pixels to those of `widget`'s screen:
QRect readerRect(const QWidget* widget, const QRect& global);
// and back, for a point a reader names.
QPoint fromReaderPoint(const QWidget* widget, QPoint device);
// A widget's place for a reader.
QRect widgetReaderRect(const QWidget* widget);

// Says NEWS unasked to a listening screen reader, as the latest news of a shown `window`.
void accessibleAnnounce(QWidget* window, const QString& news);

}  // namespace veltary
