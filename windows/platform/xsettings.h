#pragma once

#include <QByteArray>
#include <optional>

namespace veltary {

// The integer setting `name` of an XSETTINGS property's bytes, if it holds one; damaged or
// short data holds none.
std::optional<int> xsettingsInteger(const QByteArray& data, const QByteArray& name);

}  // namespace veltary
