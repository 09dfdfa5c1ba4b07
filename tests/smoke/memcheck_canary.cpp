// Starts Qt on the X display as the game does and leaks one object from its own code, called by
// Qt's event loop: memcheck_test.py expects memcheck to report that leak, and nothing else,
// through the same suppressions as the game.
#include <QApplication>
#include <QTimer>
#include <QWidget>

namespace {

[[gnu::noinline]] void canaryLeak() {
    auto* lost = new QObject;
    lost->setObjectName(QStringLiteral("canary"));
}

}  // namespace

int main(int argc, char* argv[]) {
    int qtArgc = argc > 0 ? 1 : 0;
    QApplication app(qtArgc, argv);
    QWidget window;
    window.resize(100, 100);
    window.show();
    QTimer::singleShot(0, [] {
        canaryLeak();
        QCoreApplication::quit();
    });
    return QApplication::exec();
}
