/*
 * An InfoWindow whose constructor takes nothing and fixes the help text.
 */
#pragma once

#include "infowindow.h"

namespace veltary {

class HelpWindow : public InfoWindow {
public:
    HelpWindow();
};

}  // namespace veltary
