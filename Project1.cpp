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

// The window system's first complaint while the application starts: the cause of a failure.
QString startUpCause;
QString startUpCauseCategory;

// Says in one line which display could not be used and why, instead of Qt's advice to
// reinstall, and ends without the core dump of Qt's abort.
QString windowSystemFailure(const QString& fatal) {
    const QLatin1String noConnection("could not connect to display");
    if (startUpCauseCategory == QLatin1String("qt.qpa.xcb") &&
        startUpCause.startsWith(noConnection)) {
        const QString display = startUpCause.mid(noConnection.size()).trimmed();
        if (display.isEmpty())
            return QStringLiteral(
                "cannot open a window: DISPLAY is not set, so there is no X "
                "display to show the game on");
        return QStringLiteral(
                   "cannot open a window: X display %1 cannot be reached (is its "
                   "X server running, and may this user connect to it?)")
            .arg(display);
    }
    if (!startUpCause.isEmpty())
        return QStringLiteral("cannot open a window: ") + startUpCause;
    return QStringLiteral("cannot start the window system: ") + fatal;
}

void startUpMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    const QString firstLine = message.section(QLatin1Char('\n'), 0, 0);
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "veltary: %s\n", qPrintable(windowSystemFailure(firstLine)));
        std::_Exit(EXIT_FAILURE);
    }
    if (type == QtWarningMsg && startUpCause.isEmpty() && context.category &&
        QLatin1String(context.category).startsWith(QLatin1String("qt.qpa"))) {
        startUpCause = firstLine;
        startUpCauseCategory = QLatin1String(context.category);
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
