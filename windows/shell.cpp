#include "shell.h"

#include <QDesktopServices>
#include <QElapsedTimer>

namespace veltary {

namespace {
struct Shell {
    std::function<void(const QUrl&)> handler;
    bool opening = false;
    QElapsedTimer lastOpened;
};
Shell& shell() {
    static Shell s;
    return s;
}
}  // namespace

void shellOpen(const QUrl& url) {
    Shell& s = shell();
    // A flood of clicks (a reader's action repeated, a mouse hammered) starts one browser.
    if (s.opening || (s.lastOpened.isValid() && s.lastOpened.elapsed() < kShellOpenQuietMs))
        return;
    s.opening = true;
    if (s.handler) {
        s.handler(url);
    } else {
        QDesktopServices::openUrl(url);
    }
    s.opening = false;
    s.lastOpened.start();
}

void setShellOpenHandler(std::function<void(const QUrl&)> h) {
    Shell& s = shell();
    s.handler = std::move(h);
    s.lastOpened.invalidate();
}

}  // namespace veltary
