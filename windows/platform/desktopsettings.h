#pragma once

#include <QByteArray>
#include <optional>

namespace veltary {

// The integer setting `name` of the desktop's settings manager (XSETTINGS), read through Qt's
// X connection; none off X or where no settings manager runs.
std::optional<int> desktopIntegerSetting(const QByteArray& name);

}  // namespace veltary
