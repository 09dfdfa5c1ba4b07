/*
 * Hands the address to QDesktopServices and drops its success result.
 */
#include "shell.h"

#include <QDesktopServices>

namespace veltary {

void shellOpen(const QUrl& url) {
    QDesktopServices::openUrl(url);
}

}  // namespace veltary
