/*
 * Picks the accessible object for a widget when Qt asks for one, converts between the game's
 * global pixels and a screen reader's, and passes changes in a window on to its objects. The
 * factory has to be installed first, or Qt would answer with its own generic objects. Both
 * notifying functions return before looking up any object while no assistive technology is active.
 */
#include "accessible.h"

#include <QAccessible>
#include <QScreen>
#include <QWidget>
#include <QtMath>

#include "boardaccessible.h"
#include "boardcontrol.h"
#include "borderlesswindow.h"
#include "controlaccessible.h"
#include "picturecontrol.h"
#include "textlabel.h"
#include "windowaccessible.h"

namespace veltary {

namespace {

// Each window of the game and each of its controls by its class; anything else is Qt's.
QAccessibleInterface* accessibleFactory(const QString&, QObject* object) {
    if (object == nullptr || !object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (auto* window = qobject_cast<BorderlessWindow*>(widget))
        return new WindowAccessible(window);
    if (auto* label = qobject_cast<TextLabel*>(widget))
        return new LabelAccessible(label);
    if (auto* board = qobject_cast<BoardControl*>(widget))
        return newBoardAccessible(board);
    if (auto* picture = qobject_cast<PictureControl*>(widget))
        return new PictureAccessible(picture);
    return nullptr;
}

}  // namespace

QRect readerRect(const QWidget* widget, const QRect& global) {
    const QScreen* screen = widget->screen();
    const qreal ratio = screen != nullptr ? screen->devicePixelRatio() : 1.0;
    if (ratio == 1.0)
        return global;
    // Qt keeps a screen's corner where it is and scales the rest.
    const QPointF corner = screen->geometry().topLeft();
    // With the corner at (1920, 0) and a ratio of 2, (2020, 50) becomes (2120, 100): the distance
    // from the corner is scaled, not the corner.
    const QPointF topLeft = corner + (QPointF(global.topLeft()) - corner) * ratio;
    return {topLeft.toPoint(), (QSizeF(global.size()) * ratio).toSize()};
}

QPoint fromReaderPoint(const QWidget* widget, QPoint device) {
    const QScreen* screen = widget->screen();
    const qreal ratio = screen != nullptr ? screen->devicePixelRatio() : 1.0;
    if (ratio == 1.0)
        return device;
    const QPointF corner = screen->geometry().topLeft();
    const QPointF at = corner + (QPointF(device) - corner) / ratio;
    // Rounding down keeps a point inside the pixel that covers it: at ratio 2, device offsets 200
    // and 201 both give 100, where rounding to nearest would push 201 to 101.
    return {qFloor(at.x()), qFloor(at.y())};
}

QRect widgetReaderRect(const QWidget* w) {
    return readerRect(w, QRect(w->mapToGlobal(QPoint(0, 0)), w->size()));
}

void installAccessibility() {
    QAccessible::installFactory(accessibleFactory);
}

void accessibleAnnounce(QWidget* window, const QString& news) {
    if (!QAccessible::isActive() || window == nullptr || !window->isVisible())
        return;
    if (WindowAccessible* w = windowAccessibleOf(window))
        w->announce(news);
}

void accessibleWindowChanged(QWidget* window) {
    if (!QAccessible::isActive() || window == nullptr)
        return;
    if (WindowAccessible* w = windowAccessibleOf(window))
        w->refresh();
    // Looks at direct children alone, so a board nested deeper in the window would not be
    // refreshed.
    for (QWidget* child : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (auto* board = qobject_cast<BoardControl*>(child))
            refreshBoardAccessible(board);
    }
}

}  // namespace veltary
