/*
 * Puts a result text into a reusable window, replacing the caption left by the previous
 * announcement.
 */
#include "itogi.h"

#include "accessible.h"

namespace veltary {

TForm4* Form4 = nullptr;

TForm4::TForm4()
    : InfoForm(
          {QStringLiteral("Form4"), QStringLiteral("Итоги:"), 53, 56, 57, QString(), 208, false}) {}

void TForm4::announce(const QString& text) {
    open();
    Label1->setCaption(text);
    // Comes after the caption change, so a reader finds the new text.
    accessibleWindowChanged(this);
}

}  // namespace veltary
