// The least a Qt Widgets program of the game's shape costs: one frameless 582 x 416 window
// with a 400 x 400 JPEG decoded by libjpeg and a few serif labels, and three hidden 300 x 200
// windows. The start-up benchmark measures the game against it.
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPixmap>
#include <array>
#include <memory>

#include "jpegdecoder.h"

#ifdef VELTARY_QUIT_AFTER_FIRST_PAINT
#include "firstpaint.h"
#endif

int main(int argc, char* argv[]) {
    int qtArgc = argc > 0 ? 1 : 0;
    // As the game: no desktop theme plugin.
    QGuiApplication::setDesktopSettingsAware(false);
    QApplication app(qtArgc, argv);
    QApplication::setQuitOnLastWindowClosed(false);

    QWidget window(nullptr, Qt::Window | Qt::FramelessWindowHint);
    window.setWindowTitle(QStringLiteral("floor"));
    window.setFixedSize(582, 416);

    QFile file(QStringLiteral(":/floor/board.jpg"));
    if (!file.open(QIODevice::ReadOnly))
        return 1;
    auto* board = new QLabel(&window);
    board->setGeometry(8, 8, 400, 400);
    board->setPixmap(QPixmap::fromImage(veltary::decodeJpeg(file.readAll())));

    QFont font(QStringLiteral("Times New Roman"));
    font.setPixelSize(16);
    font.setBold(true);
    const std::array<const char*, 6> captions = {
        "Ходит:", "Белая ладья", "Очки:", "Белая ладья - 0", "Черная ладья - 0", "Кварлиндо"};
    int top = 72;
    for (const char* caption : captions) {
        auto* label = new QLabel(QString::fromUtf8(caption), &window);
        label->setFont(font);
        label->move(432, top);
        top += 24;
    }

    std::array<std::unique_ptr<QWidget>, 3> hidden;
    for (auto& w : hidden) {
        w = std::make_unique<QWidget>(nullptr, Qt::Window | Qt::FramelessWindowHint);
        w->setFixedSize(300, 200);
    }

#ifdef VELTARY_QUIT_AFTER_FIRST_PAINT
    veltary::bench::QuitAfterFirstPaint quitAfterFirstPaint;
    window.installEventFilter(&quitAfterFirstPaint);
#endif
    window.show();
    return QApplication::exec();
}
