#pragma once

#include "infoform.h"

namespace veltary {

class TForm4 : public InfoForm {
public:
    TForm4();

    // Opens the window, then shows the result; the text stays until the next announcement.
    void announce(const QString& text);
};

extern TForm4* Form4;

}  // namespace veltary
