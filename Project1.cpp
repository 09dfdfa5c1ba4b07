/*
 * Builds startup before the windows, so it is destroyed after them.
 */
#include "Unit1.h"
#include "startup.h"
#include "windowset.h"

int main(int argc, char* argv[]) {
    veltary::Startup startup(argc, argv);
    veltary::WindowSet windows;
    windows.forma().show();
    return startup.exec();
}
