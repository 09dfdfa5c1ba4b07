/*
 * Turns a reader's click into a left press and release sent to the window's native handle, through
 * a queued call on the control.
 */
#include "readerclick.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace veltary {

QStringList readerActions(bool clickable) {
    return clickable ? QStringList{QString::fromLatin1(kReaderClickAction)} : QStringList{};
}

bool isReaderClick(const QString& action) {
    return action == QLatin1StringView(kReaderClickAction);
}

void readerClick(QWidget* control, QPoint at) {
    // Queued on the control itself, the call is dropped if the control dies first; a control
    // merely hidden by then is caught inside.
    QMetaObject::invokeMethod(
        control,
        [c = QPointer<QWidget>(control), at] {
            if (c == nullptr || !c->isVisible())
                return;
            QWidget* window = c->window();
            const QPointer<QWindow> handle = window->windowHandle();
            if (handle == nullptr)
                return;
            // Both events use this one point: (5, 5) in a control at (100, 40) of the window gives
            // (105, 45).
            const QPoint inWindow = c->mapTo(window, at);
            const QPointF local(inWindow);
            const QPointF global(window->mapToGlobal(inWindow));
            QMouseEvent press(QEvent::MouseButtonPress, local, local, global, Qt::LeftButton,
                              Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(handle, &press);
            // The press may have closed the window.
            if (handle == nullptr)
                return;
            // The release names the left button but reports none held.
            QMouseEvent release(QEvent::MouseButtonRelease, local, local, global, Qt::LeftButton,
                                Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(handle, &release);
        },
        Qt::QueuedConnection);
}

}  // namespace veltary
