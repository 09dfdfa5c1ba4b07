#pragma once

#include "infowindow.h"

namespace veltary {

class AboutWindow : public InfoWindow {
public:
    AboutWindow();
};

extern AboutWindow* gAboutWindow;

}  // namespace veltary
