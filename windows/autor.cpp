/*
 * Fills InfoForm with the fixed texts and numbers of the authors' window.
 */
#include "autor.h"

namespace veltary {

// Starts null; constructing a TForm3 does not set it.
TForm3* Form3 = nullptr;

TForm3::TForm3()
    : InfoForm({QStringLiteral("Form3"), QStringLiteral("Об авторах:"), 93, 44, 77,
                QStringLiteral("Программу написал Тривальд. Программа написана для сайта "
                               "Кварлиндо."),
                205, false}) {}

}  // namespace veltary
