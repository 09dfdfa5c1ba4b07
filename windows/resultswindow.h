#pragma once

#include "infowindow.h"

namespace veltary {

class ResultsWindow : public InfoWindow {
public:
    ResultsWindow();

    // Opens the window, then shows the result; the text stays until the next announcement.
    void announce(const QString& text);
};

}  // namespace veltary
