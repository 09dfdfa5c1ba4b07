/*
 * Opens the results window, sets its text, and reports the window as changed once the text is in.
 */
#include "resultswindow.h"

#include "accessible.h"

namespace veltary {

ResultsWindow::ResultsWindow()
    : InfoWindow(QStringLiteral("Form4"), QStringLiteral("Итоги:"), 53, 56, 57, QString(),
                 OkLeftBy::background) {}

void ResultsWindow::announce(const QString& text) {
    open();
    setText(text);
    accessibleWindowChanged(this);
}

}  // namespace veltary
