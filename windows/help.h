/*
 * An InfoForm filled with the game's help, and a global pointer.
 */
#pragma once

#include "infoform.h"

namespace veltary {

class TForm2 : public InfoForm {
public:
    TForm2();
};

extern TForm2* Form2;

}  // namespace veltary
