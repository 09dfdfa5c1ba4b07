#pragma once

#include <optional>

namespace veltary {

// The desktop's double-click time (XSETTINGS), within the bounds of xsettings.h, read through
// Qt's X connection; none off X, where no settings manager runs, or out of bounds.
std::optional<int> desktopDoubleClickInterval();

}  // namespace veltary
