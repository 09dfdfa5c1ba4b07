#pragma once

#include <QByteArray>
#include <optional>

namespace veltary {

// The integer setting `name` of an XSETTINGS property's bytes, if it holds one; damaged or
// short data holds none.
std::optional<int> xsettingsInteger(const QByteArray& data, const QByteArray& name);

// The double-click times a desktop offers, in milliseconds; others are damaged or hostile.
inline constexpr int kShortestDoubleClickMs = 100;
inline constexpr int kLongestDoubleClickMs = 2000;

// The double-click time, in milliseconds, the property's bytes set, if within those bounds.
std::optional<int> xsettingsDoubleClickInterval(const QByteArray& data);

}  // namespace veltary
