/*
 * Gives InfoForm the wording and measurements of the help window and leaves all behaviour to it;
 * the global pointer starts null.
 */
#include "help.h"

namespace veltary {

TForm2* Form2 = nullptr;

TForm2::TForm2()
    : InfoForm({QStringLiteral("Form2"), QStringLiteral("Помощь:"), 69, 40, 97,
                QStringLiteral("Эта игра для двоих. Цель игры - \"съесть\" либо своего "
                               "противника, либо большее количество пешек. Движение "
                               "выполняется нажатием кнопки мыши по фигуре."),
                208, true}) {}

}  // namespace veltary
