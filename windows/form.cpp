/*
 * Builds a frameless top-level window and places it in the middle of the primary screen each time
 * it goes from hidden to shown.
 */
#include "form.h"

#include <QGuiApplication>
#include <QScreen>

namespace veltary {

Form::Form(int clientWidth, int clientHeight, const QString& windowText)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint) {
    setWindowTitle(windowText);
    setFixedSize(clientWidth, clientHeight);
    QPalette pal = palette();
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
        const auto r = static_cast<QPalette::ColorRole>(role);
        pal.setColor(QPalette::Disabled, r, pal.color(QPalette::Active, r));
    }
    setPalette(pal);
}

void Form::setVisible(bool visible) {
    // A window already visible stays where it is. The move comes before the show, so it appears in
    // place: 300 wide on a 1920 screen starts at 810.
    if (visible && !isVisible()) {
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            const QRect area = screen->geometry();
            move(area.x() + (area.width() - width()) / 2,
                 area.y() + (area.height() - height()) / 2);
        }
    }
    QWidget::setVisible(visible);
}

}  // namespace veltary
