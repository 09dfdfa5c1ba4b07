#include "startup.h"

#include <QIcon>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "pictures.h"

namespace veltary {
namespace {

// What the window system complained of while the application started: the X display it
// could not reach (empty when DISPLAY is not set), else its first complaint.
std::optional<QString> unreachableDisplay;
QString firstComplaint;

// One line naming the display and the cause, instead of Qt's advice to reinstall.
QString windowSystemFailure(const QString& fatal) {
    if (unreachableDisplay && unreachableDisplay->isEmpty())
        return QStringLiteral(
            "cannot open a window: DISPLAY is not set, so there is no X display to show the "
            "game on");
    if (unreachableDisplay)
        return QStringLiteral(
                   "cannot open a window: X display %1 cannot be reached (is its X server "
                   "running, and may this user connect to it?)")
            .arg(*unreachableDisplay);
    if (!firstComplaint.isEmpty())
        return QStringLiteral("cannot open a window: ") + firstComplaint;
    return QStringLiteral("cannot start the window system: ") + fatal;
}

// Qt aborts with a core dump when no platform starts; end plainly instead.
void startUpMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    const QString firstLine = message.section(QLatin1Char('\n'), 0, 0);
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "veltary: %s\n", qPrintable(windowSystemFailure(firstLine)));
        std::_Exit(EXIT_FAILURE);
    }
    const QLatin1String category(context.category ? context.category : "");
    if (type != QtWarningMsg || !category.startsWith(QLatin1String("qt.qpa")))
        return;
    // Qt may try another platform first; the X display is the one worth naming.
    const QLatin1String noConnection("could not connect to display");
    if (category == QLatin1String("qt.qpa.xcb") && firstLine.startsWith(noConnection)) {
        unreachableDisplay = firstLine.mid(noConnection.size()).trimmed();
    } else if (firstComplaint.isEmpty()) {
        firstComplaint = firstLine;
    }
}

}  // namespace

// Qt sees no command-line options: the game takes none.
Startup::Startup(int argc, char* argv[])
    : previousHandler_(qInstallMessageHandler(startUpMessages)),
      qtArgc_(argc > 0 ? 1 : 0),
      app_(qtArgc_, argv) {
    qInstallMessageHandler(previousHandler_);
    // Names only, for the window class and the desktop entry: the game keeps no settings.
    QApplication::setApplicationName(QStringLiteral("veltary"));
    QApplication::setOrganizationName(QStringLiteral("Kvarlindo"));
    QApplication::setOrganizationDomain(QStringLiteral("example.org"));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.Veltary"));
    QApplication::setWindowIcon(QIcon(picture(Picture::icon)));
    QApplication::setQuitOnLastWindowClosed(false);
}

int Startup::exec() {
    const int rc = QApplication::exec();
    // Qt's Wayland plugin at times deadlocks joining its event thread as it disconnects; the
    // game has nothing left to save, so the process ends here.
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        std::fflush(nullptr);
        std::_Exit(rc);
    }
    return rc;
}

}  // namespace veltary
