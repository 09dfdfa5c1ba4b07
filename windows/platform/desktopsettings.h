#pragma once

#include <optional>

class QWindow;

namespace veltary {

// The desktop's double-click time (XSETTINGS), within the bounds of xsettings.h, read through
// Qt's X connection; none off X, where no settings manager runs, or out of bounds.
std::optional<int> desktopDoubleClickInterval();

// Gives the client leader Qt names on WINDOW (an X window) WINDOW's process id and machine, as
// GTK's leader has them: libwnck, and Orca's mouse review with it, asks the leader for the
// application's process, and its X-Resource query fails on 64-bit big-endian machines.
void leadWithWindowsProcess(const QWindow& window);

}  // namespace veltary
