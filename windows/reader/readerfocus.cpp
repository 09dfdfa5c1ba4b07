/*
 * Works out where a reader's focus starts in a window, and asks the window's interface whether it
 * is still there.
 */
#include "readerfocus.h"

#include <QWidget>

#include "boardcontrol.h"
#include "picturecontrol.h"
#include "windowaccessible.h"

namespace veltary {

bool isButtonControl(const QWidget* w) {
    const auto* picture = qobject_cast<const PictureControl*>(w);
    return picture != nullptr && picture->isButton();
}

// A board wins wherever it stands among the direct children, even hidden; buttons go by child
// order, not by place on screen, and hidden ones are passed over.
QWidget* readerStartControl(const QWidget* window) {
    QWidget* button = nullptr;
    for (QWidget* w : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (qobject_cast<BoardControl*>(w) != nullptr)
            return w;
        if (button == nullptr && isButtonControl(w) && !w->isHidden())
            button = w;
    }
    return button;
}

bool hasReaderFocus(const QWidget* control) {
    const WindowAccessible* window = windowAccessibleOf(control->window());
    return window != nullptr && window->readerOn(control);
}

}  // namespace veltary
