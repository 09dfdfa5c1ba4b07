/*
 * Supplies the fixed texts and numbers of the authors' window to InfoWindow's constructor and adds
 * no behaviour.
 */
#include "aboutwindow.h"

namespace veltary {

AboutWindow::AboutWindow()
    : InfoWindow(QStringLiteral("Form3"), QStringLiteral("Об авторах:"), 93, 44, 77,
                 QStringLiteral("Программу написал Тривальд. Программа написана для сайта "
                                "Кварлиндо."),
                 OkLeftBy::background) {}

}  // namespace veltary
