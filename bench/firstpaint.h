#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

namespace veltary::bench {

// Installed on a window of a start-up benchmark build: the program ends as soon as that
// window's first frame has been painted and handed to the window system.
class QuitAfterFirstPaint : public QObject {
protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        return false;
    }
};

}  // namespace veltary::bench
