#include "shell.h"

#include <QDesktopServices>

namespace veltary {

namespace {
std::function<void(const QUrl&)>& handler() {
    static std::function<void(const QUrl&)> h;
    return h;
}
}  // namespace

void shellOpen(const QUrl& url) {
    if (handler()) {
        handler()(url);
    } else {
        QDesktopServices::openUrl(url);
    }
}

void setShellOpenHandler(std::function<void(const QUrl&)> h) {
    handler() = std::move(h);
}

}  // namespace veltary
