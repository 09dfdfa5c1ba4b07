#pragma once

#include <memory>

namespace veltary {

class MainWindow;
class HelpWindow;
class AboutWindow;
class ResultsWindow;

// The program's four windows, created in order (the main window first, so its set-up runs
// before the others exist) and published in each unit's window variable.
class WindowSet {
public:
    WindowSet();
    ~WindowSet();
    WindowSet(const WindowSet&) = delete;
    WindowSet& operator=(const WindowSet&) = delete;

    MainWindow& mainWindow() { return *mainWindow_; }
    HelpWindow& helpWindow() { return *helpWindow_; }
    AboutWindow& aboutWindow() { return *aboutWindow_; }
    ResultsWindow& resultsWindow() { return *resultsWindow_; }

private:
    std::unique_ptr<MainWindow> mainWindow_;
    std::unique_ptr<HelpWindow> helpWindow_;
    std::unique_ptr<AboutWindow> aboutWindow_;
    std::unique_ptr<ResultsWindow> resultsWindow_;
};

}  // namespace veltary
