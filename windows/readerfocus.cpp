/*
 * Finds a window's start control for a reader, and tells from the window's accessible children
 * whether the reader has moved on to the news.
 */
#include "readerfocus.h"

#include <QAccessible>
#include <QWidget>

#include "boardcontrol.h"

namespace veltary {

// The board is ruled out even when it has a name.
bool isNamedButton(const QWidget* w) {
    return !w->accessibleName().isEmpty() && dynamic_cast<const BoardControl*>(w) == nullptr;
}

QWidget* readerStartControl(const QWidget* window) {
    QWidget* button = nullptr;
    for (QWidget* w : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (dynamic_cast<BoardControl*>(w) != nullptr)
            return w;
        if (button == nullptr && isNamedButton(w) && !w->isHidden())
            button = w;
    }
    return button;
}

bool hasReaderFocus(const QWidget* control) {
    if (!control->isActiveWindow() || readerStartControl(control->window()) != control)
        return false;
    // The window's latest news, last among its children, holds the reader once it moved there.
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(control->window());
    // With four children, child(3) is looked at. A window without children, or whose last child is
    // no focused notification, leaves the focus on the start control.
    const int count = window != nullptr ? window->childCount() : 0;
    QAccessibleInterface* last = count > 0 ? window->child(count - 1) : nullptr;
    return last == nullptr || last->role() != QAccessible::Notification || !last->state().focused;
}

}  // namespace veltary
