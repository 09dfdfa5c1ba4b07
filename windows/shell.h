#pragma once

#include <QUrl>
#include <functional>

namespace veltary {

// How long after an opening another request is dropped, in milliseconds.
inline constexpr int kShellOpenQuietMs = 1000;

// Asks the desktop to open an address in the default browser; never waits or checks. A
// request made while one is being made, or within kShellOpenQuietMs after one, is dropped.
void shellOpen(const QUrl& url);

// Tests route the request elsewhere instead of starting a browser; an empty handler restores
// the desktop's. Either way the next request is not dropped.
void setShellOpenHandler(std::function<void(const QUrl&)> handler);

}  // namespace veltary
