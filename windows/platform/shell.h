#pragma once

#include <QUrl>

namespace veltary {

// Asks the desktop to open an address in the default browser; never waits or checks.
void shellOpen(const QUrl& url);

}  // namespace veltary
