/*
 * An InfoForm with fixed content, reached through a global pointer.
 */
#pragma once

#include "infoform.h"

namespace veltary {

class TForm3 : public InfoForm {
public:
    TForm3();
};

extern TForm3* Form3;

}  // namespace veltary
