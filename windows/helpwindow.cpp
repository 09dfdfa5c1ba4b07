/*
 * Hands the help text and its measurements to InfoWindow, which does the rest; moves over the
 * background or the text make OK's button leave.
 */
#include "helpwindow.h"

namespace veltary {

HelpWindow::HelpWindow()
    : InfoWindow(QStringLiteral("Form2"), QStringLiteral("Помощь:"), 69, 40, 97,
                 QStringLiteral("Эта игра для двоих. Цель игры - \"съесть\" либо своего "
                                "противника, либо большее количество пешек. Движение "
                                "выполняется нажатием кнопки мыши по фигуре."),
                 OkLeftBy::backgroundAndText) {}

}  // namespace veltary
