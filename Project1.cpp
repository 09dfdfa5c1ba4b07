#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "Unit1.h"
#include "pictures.h"
#include "windowset.h"

#ifdef VELTARY_QUIT_AFTER_FIRST_PAINT
#include "firstpaint.h"
#endif

namespace {

// Qt aborts with a core dump when it cannot reach a display; say so plainly instead.
void startUpMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "veltary: cannot start the window system: %s\n",
                     qPrintable(message.section(QLatin1Char('\n'), 0, 0)));
        std::_Exit(EXIT_FAILURE);
    }
}

}  // namespace

int main(int argc, char* argv[]) {
    const QtMessageHandler previous = qInstallMessageHandler(startUpMessages);
    // Qt sees no command-line options: the game takes none.
    int qtArgc = argc > 0 ? 1 : 0;
    QApplication app(qtArgc, argv);
    qInstallMessageHandler(previous);
    // Names only, for the window class and the desktop entry: the game keeps no settings.
    QApplication::setApplicationName(QStringLiteral("veltary"));
    QApplication::setOrganizationName(QStringLiteral("Kvarlindo"));
    QApplication::setOrganizationDomain(QStringLiteral("example.org"));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.Veltary"));
    QApplication::setWindowIcon(veltary::picture(veltary::Picture::icon));
    QApplication::setQuitOnLastWindowClosed(false);

    veltary::WindowSet windows;
#ifdef VELTARY_QUIT_AFTER_FIRST_PAINT
    veltary::bench::QuitAfterFirstPaint quitAfterFirstPaint;
    windows.forma().installEventFilter(&quitAfterFirstPaint);
#endif
    windows.forma().show();
    return QApplication::exec();
}
