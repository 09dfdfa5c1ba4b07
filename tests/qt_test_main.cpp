#include <gtest/gtest.h>

#include <QApplication>
#include <QDesktopServices>
#include <QObject>
#include <QUrl>

namespace {

// Where the desktop's opening of a web address goes in tests: nowhere, so no browser starts.
class UrlSink final : public QObject {
    Q_OBJECT

public slots:
    void open(const QUrl&) {}
};

}  // namespace

// Widget tests drive real windows without a display.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    UrlSink sink;
    for (const char* scheme : {"http", "https"})
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &sink, "open");
    const int failed = RUN_ALL_TESTS();
    for (const char* scheme : {"http", "https"})
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    return failed;
}

#include "qt_test_main.moc"
