#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "Unit1.h"
#include "windowset.h"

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
    QApplication::setApplicationName(QStringLiteral("veltary"));
    QApplication::setQuitOnLastWindowClosed(false);

    veltary::WindowSet windows;
    windows.forma().show();
    return QApplication::exec();
}
