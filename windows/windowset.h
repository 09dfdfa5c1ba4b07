#pragma once

#include <memory>

namespace veltary {

class MainWindow;
class HelpWindow;
class AboutWindow;
class ResultsWindow;
class InfoWindow;

// The program's four windows and how they meet: the main window first, so its set-up runs
// before the others exist; it asks for Help, About and Results, and stays disabled while one
// of them shows.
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
    void attach(InfoWindow& window);

    std::unique_ptr<MainWindow> mainWindow_;
    std::unique_ptr<HelpWindow> helpWindow_;
    std::unique_ptr<AboutWindow> aboutWindow_;
    std::unique_ptr<ResultsWindow> resultsWindow_;
};

}  // namespace veltary
