/*
 * Shows the main window, then exits with what startup.exec() returns.
 */
#include "mainwindow.h"
#include "startup.h"
#include "windowset.h"

int main(int argc, char* argv[]) {
    veltary::Startup startup(argc, argv);
    veltary::WindowSet windows;
    windows.mainWindow().show();
    return startup.exec();
}
