#include "windowset.h"

#include "aboutwindow.h"
#include "accessible.h"
#include "helpwindow.h"
#include "mainwindow.h"
#include "resultswindow.h"

namespace veltary {

WindowSet::WindowSet() {
    installAccessibility();
    mainWindow_ = std::make_unique<MainWindow>();
    gMainWindow = mainWindow_.get();
    helpWindow_ = std::make_unique<HelpWindow>();
    gHelpWindow = helpWindow_.get();
    aboutWindow_ = std::make_unique<AboutWindow>();
    gAboutWindow = aboutWindow_.get();
    resultsWindow_ = std::make_unique<ResultsWindow>();
    gResultsWindow = resultsWindow_.get();

    // Transient, not Qt, parents: the window manager keeps them above the main window (xcb
    // tells it so only for dialog kinds), and disabling the main window leaves them enabled.
    helpWindow_->setTransientFor(mainWindow_.get());
    aboutWindow_->setTransientFor(mainWindow_.get());
    resultsWindow_->setTransientFor(mainWindow_.get());
}

WindowSet::~WindowSet() {
    // Only this set's windows are forgotten; a newer set keeps its own.
    const auto forget = [](auto*& published, const auto& own) {
        if (published == own.get())
            published = nullptr;
    };
    forget(gResultsWindow, resultsWindow_);
    forget(gAboutWindow, aboutWindow_);
    forget(gHelpWindow, helpWindow_);
    forget(gMainWindow, mainWindow_);
}

}  // namespace veltary
