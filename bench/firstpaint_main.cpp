// The game as it starts, ending right after the main window's first paint.
#include "Unit1.h"
#include "firstpaint.h"
#include "startup.h"
#include "windowset.h"

int main(int argc, char* argv[]) {
    veltary::Startup startup(argc, argv);
    veltary::WindowSet windows;
    veltary::bench::QuitAfterFirstPaint quitAfterFirstPaint;
    windows.forma().installEventFilter(&quitAfterFirstPaint);
    windows.forma().show();
    return startup.exec();
}
