#include "readerfocus.h"

#include <QWidget>

#include "boardcontrol.h"

namespace veltary {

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
    return control->isActiveWindow() && readerStartControl(control->window()) == control;
}

}  // namespace veltary
