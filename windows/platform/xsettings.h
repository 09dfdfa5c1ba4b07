#pragma once

#include <QByteArray>
#include <optional>

namespace veltary {

// The integer setting `name` of an XSETTINGS property's bytes, if it holds one; damaged or
// short data holds none.
std::optional<int> xsettingsInteger(const QByteArray& data, const QByteArray& name);

// The integer setting `name` of the desktop's settings manager, read through Qt's X
// connection; none off X or where no settings manager runs.
std::optional<int> desktopIntegerSetting(const QByteArray& name);

}  // namespace veltary
