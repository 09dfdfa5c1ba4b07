#pragma once

#include <QUrl>
#include <functional>

namespace veltary {

// Asks the desktop to open an address in the default browser; never waits or checks.
void shellOpen(const QUrl& url);

// Tests route the request elsewhere instead of starting a browser; an empty handler restores
// the desktop's.
void setShellOpenHandler(std::function<void(const QUrl&)> handler);

}  // namespace veltary
