/*
 * Plays a left click on a control by sending its window's handle a press, then a release, from a
 * queued call.
 */
#include "readerclick.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace veltary {

void readerClick(QWidget* control, QPoint at) {
    QMetaObject::invokeMethod(
        control,
        [c = QPointer<QWidget>(control), at] {
            // By the time the queued call runs, the control may have been destroyed or hidden;
            // then nothing is sent.
            if (c == nullptr || !c->isVisible())
                return;
            QWidget* window = c->window();
            const QPointer<QWindow> handle = window->windowHandle();
            if (handle == nullptr)
                return;
            // Offsets add up: (3, 4) in a control at (10, 20) of its window becomes (13, 24).
            const QPointF local(c->mapTo(window, at));
            const QPointF global(window->mapToGlobal(c->mapTo(window, at)));
            QMouseEvent press(QEvent::MouseButtonPress, local, local, global, Qt::LeftButton,
                              Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(handle, &press);
            // The press may have closed the window.
            if (handle == nullptr)
                return;
            // Left is the button let go; none stays held.
            QMouseEvent release(QEvent::MouseButtonRelease, local, local, global, Qt::LeftButton,
                                Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(handle, &release);
        },
        Qt::QueuedConnection);
}

}  // namespace veltary
