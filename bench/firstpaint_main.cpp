// The game as it starts, ending right after the main window's first paint.
#include "firstpaint.h"
#include "mainwindow.h"
#include "startup.h"
#include "windowset.h"

int main(int argc, char* argv[]) {
    veltary::Startup startup(argc, argv);
    veltary::WindowSet windows;
    veltary::bench::QuitAfterFirstPaint quitAfterFirstPaint;
    windows.mainWindow().installEventFilter(&quitAfterFirstPaint);
    windows.mainWindow().show();
    return startup.exec();
}
