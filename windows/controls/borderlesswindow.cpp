#include "borderlesswindow.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QWindow>

#include "startup.h"

namespace veltary {

// Watches the handles' mouse events without taking them, so their own handlers still run.
class BorderlessWindow::Drag final : public QObject {
public:
    explicit Drag(BorderlessWindow& window) : QObject(&window), window_(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick:  // a double click's second press comes as this alone
                pressed(static_cast<QWidget&>(*watched), static_cast<QMouseEvent&>(*event));
                break;
            case QEvent::MouseMove:
                moved(static_cast<QMouseEvent&>(*event));
                break;
            case QEvent::MouseButtonRelease:
                if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
                    dragging_ = false;
                break;
            default:
                break;
        }
        return false;
    }

private:
    void pressed(const QWidget& handle, const QMouseEvent& event) {
        // Event filters see the events of disabled widgets too.
        if (event.button() != Qt::LeftButton || !handle.isEnabled())
            return;
        if (onWayland()) {
            // Only the compositor may place windows there; KWin anchors its move where the
            // pointer is when asked, so it is asked at the press.
            if (QWindow* handle = window_.windowHandle())
                handle->startSystemMove();
            return;
        }
        dragging_ = true;
        pointerAtPress_ = event.globalPosition().toPoint();
        windowAtPress_ = window_.pos();
    }

    void moved(const QMouseEvent& event) {
        if (!dragging_ || !(event.buttons() & Qt::LeftButton))
            return;
        // Screen positions: the window moving under the pointer must not feed back.
        const QPoint offset = event.globalPosition().toPoint() - pointerAtPress_;
        // On X startSystemMove() needs a window manager and this Qt hands it a wrong start
        // point; a plain move works with any window manager and without one.
        window_.move(windowAtPress_ + offset);
    }

    BorderlessWindow& window_;
    bool dragging_ = false;
    QPoint pointerAtPress_;
    QPoint windowAtPress_;
};

BorderlessWindow::BorderlessWindow(int clientWidth, int clientHeight, const QString& windowText,
                                   Qt::WindowType kind)
    : QWidget(nullptr, kind | Qt::FramelessWindowHint) {
    setWindowTitle(windowText);
    setFixedSize(clientWidth, clientHeight);
    QPalette pal = palette();
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
        const auto r = static_cast<QPalette::ColorRole>(role);
        pal.setColor(QPalette::Disabled, r, pal.color(QPalette::Active, r));
    }
    setPalette(pal);
}

void BorderlessWindow::setVisible(bool visible) {
    if (visible && !isVisible()) {
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            const QRect area = screen->geometry();
            move(area.x() + (area.width() - width()) / 2,
                 area.y() + (area.height() - height()) / 2);
        }
    }
    QWidget::setVisible(visible);
}

void BorderlessWindow::dragMovesWindow(QWidget* handle) {
    if (!drag_)
        drag_ = new Drag(*this);
    handle->installEventFilter(drag_);
}

}  // namespace veltary
