#include "windowset.h"

#include "aboutwindow.h"
#include "accessible.h"
#include "helpwindow.h"
#include "mainwindow.h"
#include "resultswindow.h"
#include "shell.h"

namespace veltary {

WindowSet::WindowSet() {
    installAccessibility();
    mainWindow_ = std::make_unique<MainWindow>();
    helpWindow_ = std::make_unique<HelpWindow>();
    aboutWindow_ = std::make_unique<AboutWindow>();
    resultsWindow_ = std::make_unique<ResultsWindow>();
    attach(*helpWindow_);
    attach(*aboutWindow_);
    attach(*resultsWindow_);

    MainWindow* main = mainWindow_.get();
    QObject::connect(main, &MainWindow::helpRequested, helpWindow_.get(), &InfoWindow::open);
    QObject::connect(main, &MainWindow::aboutRequested, aboutWindow_.get(), &InfoWindow::open);
    QObject::connect(main, &MainWindow::resultAnnounced, resultsWindow_.get(),
                     &ResultsWindow::announce);
    QObject::connect(main, &MainWindow::siteRequested, main, &shellOpen);
}

WindowSet::~WindowSet() = default;

void WindowSet::attach(InfoWindow& window) {
    MainWindow* main = mainWindow_.get();
    // Transient, not Qt, parents: the window manager keeps them above the main window (Qt on X
    // tells it so only for dialog kinds), and disabling the main window leaves them enabled.
    window.setTransientFor(main);
    QObject::connect(&window, &InfoWindow::opened, main, [main] { main->setEnabled(false); });
    QObject::connect(&window, &InfoWindow::closing, main, [main] { main->setEnabled(true); });
}

}  // namespace veltary
