#include "startup.h"

#include <QIcon>
#include <QLibraryInfo>
#include <QLoggingCategory>
#include <QStyleHints>
#include <QVersionNumber>
#include <QWindow>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "desktopsettings.h"
#include "pictures.h"
#include "xsettings.h"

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
    // Qt may try another platform first; the X display, which only Qt's X plugin says it
    // could not reach, is the one worth naming.
    const QLatin1String noConnection("could not connect to display");
    if (firstLine.startsWith(noConnection)) {
        unreachableDisplay = firstLine.mid(noConnection.size()).trimmed();
    } else if (firstComplaint.isEmpty()) {
        firstComplaint = firstLine;
    }
}

// Before the application is made: the platform starts then, and picks its theme.
QtMessageHandler prepareApplication() {
    // No desktop theme plugin: the game draws everything itself. QT_QPA_PLATFORMTHEME still counts.
    QGuiApplication::setDesktopSettingsAware(false);
    // The game takes no text, yet mutter 48 tells Qt's text input of each dialog's hidden
    // surface; QT_LOGGING_RULES still overrides.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.qpa.wayland.textinput.warning=false"));
    return qInstallMessageHandler(startUpMessages);
}

// The desktop's double-click time reaches Qt through XSETTINGS: Qt's X plugin reads it from
// Qt 6.8 on, before that only the GTK theme did.
void honourDesktopDoubleClickTime() {
    if (QLibraryInfo::version() >= QVersionNumber(6, 8))
        return;
    if (const std::optional<int> interval = desktopDoubleClickInterval())
        QGuiApplication::styleHints()->setMouseDoubleClickInterval(*interval);
}

// Qt 6.8 takes the desktop's time unchecked, now and on every change: out of bounds, Qt's own
// default (GTK's too) stands.
void boundDoubleClickTime() {
    constexpr int kQtDefaultMs = 400;
    QStyleHints* hints = QGuiApplication::styleHints();
    const auto bound = [hints] {
        const int ms = hints->mouseDoubleClickInterval();
        if (ms < kShortestDoubleClickMs || ms > kLongestDoubleClickMs)
            hints->setMouseDoubleClickInterval(kQtDefaultMs);
    };
    bound();
    QObject::connect(hints, &QStyleHints::mouseDoubleClickIntervalChanged, hints, bound);
}

}  // namespace

// Qt sees no command-line options: the game takes none.
Startup::Startup(int argc, char* argv[])
    : previousHandler_(prepareApplication()), qtArgc_(argc > 0 ? 1 : 0), app_(qtArgc_, argv) {
    qInstallMessageHandler(previousHandler_);
    honourDesktopDoubleClickTime();
    boundDoubleClickTime();
    // Names only, for the window class and the desktop entry: the game keeps no settings.
    QApplication::setApplicationName(QStringLiteral("veltary"));
    QApplication::setOrganizationName(QStringLiteral("Kvarlindo"));
    QApplication::setOrganizationDomain(QStringLiteral("example.org"));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.Veltary"));
    QApplication::setWindowIcon(QIcon(picture(Picture::icon)));
    QApplication::setQuitOnLastWindowClosed(false);
}

int Startup::exec() {
    for (const QWindow* window : QGuiApplication::topLevelWindows()) {
        if (window->isVisible()) {
            leadWithWindowsProcess(*window);
            break;
        }
    }
    const int rc = QApplication::exec();
    // On Wayland Qt's disconnect can hang: the main thread prepares a read and wakes the event
    // thread to do it; if ~QWaylandDisplay stops that thread first, the read is never cancelled,
    // libwayland's frame thread waits in wl_display_read_events() for ever and so does the join.
    // Nothing is left to save: stdio is flushed and the exit code kept.
    if (endsWithEventLoop()) {
        std::fflush(nullptr);
        std::_Exit(rc);
    }
    return rc;
}

bool onWayland() {
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

bool endsWithEventLoop() {
    return onWayland();
}

}  // namespace veltary
