#pragma once

#include <QApplication>

namespace veltary {

// The application as the game runs it: no command-line options, the names the desktop knows
// it by, its icon, and one plain line with exit code 1 when no window can be opened.
class Startup {
public:
    Startup(int argc, char* argv[]);
    Startup(const Startup&) = delete;
    Startup& operator=(const Startup&) = delete;

    // Runs the event loop; returns its exit code.
    int exec();

private:
    // Watches Qt's messages while the application is made: that is when the platform starts.
    QtMessageHandler previousHandler_;
    int qtArgc_;
    QApplication app_;
};

// Whether the game runs as a Wayland client: the one test of the window system.
bool onWayland();

// Whether the process ends with the event loop, its windows left as they are (on Wayland).
bool endsWithEventLoop();

}  // namespace veltary
