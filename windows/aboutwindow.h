/*
 * An information window with fixed content, so its constructor takes no arguments.
 */
#pragma once

#include "infowindow.h"

namespace veltary {

class AboutWindow : public InfoWindow {
public:
    AboutWindow();
};

}  // namespace veltary
