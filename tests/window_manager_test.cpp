#include <QApplication>
#include <QSignalSpy>
#include <QWindow>
#include <ostream>
#include <string>
#include <vector>

#include "windowfixture.h"

// What the window manager asks of the windows: close requests and moving the borderless main
// window by its wood. The information windows' kind is checked with their layout.

namespace veltary::test {
namespace {

enum class CloseRoute { okClick, windowSystem, widget };

class WmFixture : public WindowFixture {
protected:
    // The window system's close goes through the platform window, as a WM_DELETE_WINDOW does.
    void requestClose(QWidget& w, CloseRoute route) {
        if (route == CloseRoute::okClick) {
            clickAt(w, kOkCentre);
        } else if (route == CloseRoute::windowSystem) {
            w.windowHandle()->close();
        } else {
            w.close();
        }
    }

    // Drags run in screen coordinates, wherever the window stands by now.
    void moveToGlobal(QWidget& window, QPoint global) {
        moveTo(window, window.mapFromGlobal(global));
    }
    void releaseAtGlobal(QWidget& window, QPoint global, Qt::MouseButton b) {
        release(window, window.mapFromGlobal(global), b);
    }
};

// The three information windows.

struct InfoRow {
    const char* name;
    InfoWindow& (*window)(WindowSet&);
};

const InfoRow kInfoWindows[] = {
    {"help", [](WindowSet& w) -> InfoWindow& { return w.helpWindow(); }},
    {"about", [](WindowSet& w) -> InfoWindow& { return w.aboutWindow(); }},
    {"results", [](WindowSet& w) -> InfoWindow& { return w.resultsWindow(); }},
};

// ---------------------------------------------------------------------------------------
// A close request does what a click on OK does: hide the window, give the game back untouched
// and leave OK highlighted, as its mouse-up does.

struct CloseRow {
    const char* name;
    InfoWindow& (*window)(WindowSet&);
    CloseRoute route;
};

const CloseRow kCloseRows[] = {
    {"help_by_ok", kInfoWindows[0].window, CloseRoute::okClick},
    {"help_by_window_manager", kInfoWindows[0].window, CloseRoute::windowSystem},
    {"about_by_window_manager", kInfoWindows[1].window, CloseRoute::windowSystem},
    {"results_by_window_manager", kInfoWindows[2].window, CloseRoute::windowSystem},
    {"help_by_close", kInfoWindows[0].window, CloseRoute::widget},
    {"results_by_close", kInfoWindows[2].window, CloseRoute::widget},
};

class InfoWindowClose : public WmFixture, public ::testing::WithParamInterface<CloseRow> {};

TEST_P(InfoWindowClose, ActsAsOk) {
    const CloseRow& row = GetParam();
    MainWindow& f = mainWindow();
    arrange({1, 8}, {8, 1}, {{1, {4, 4}}});
    InfoWindow& w = opened(row.window(*windows));
    const GameSnapshot before = snapshot();
    ASSERT_FALSE(f.isEnabled());

    requestClose(w, row.route);
    QCoreApplication::processEvents();
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(f.isEnabled());
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(controls(w).okButton().state(), PictureButton::Face::highlighted);
    EXPECT_EQ(controls(w).okControl->picture().cacheKey(),
              controls(w).okButton().faceOf(PictureButton::Face::highlighted).cacheKey());
    EXPECT_EQ(snapshot(), before);

    // The main window takes the mouse again.
    clickAt(f, cellCentre(1, 5));
    EXPECT_EQ(f.state().whiteRook.row, 5) << "a legal move after the close was not taken";
}

INSTANTIATE_TEST_SUITE_P(InfoWindow, InfoWindowClose, ::testing::ValuesIn(kCloseRows), rowName);

// A late close request to a hidden window must not give the main window back while another
// information window is open. Only a window shown before has an X window to be asked.
TEST_F(WmFixture, CloseOfAHiddenInfoWindowLeavesTheOpenOneInCharge) {
    MainWindow& f = mainWindow();
    requestClose(opened(windows->aboutWindow()), CloseRoute::okClick);
    ASSERT_FALSE(windows->aboutWindow().isVisible());
    opened(windows->helpWindow());
    for (CloseRoute route : {CloseRoute::windowSystem, CloseRoute::widget}) {
        requestClose(windows->aboutWindow(), route);
        QCoreApplication::processEvents();
        EXPECT_FALSE(f.isEnabled());
        EXPECT_TRUE(windows->helpWindow().isVisible());
        EXPECT_FALSE(windows->aboutWindow().isVisible());
    }
}

// The window manager's close on the main window ends the program, as its close button does;
// while an information window is open the disabled main window refuses it, as it refuses
// clicks, and takes it again once that window's OK has closed it.
struct MainCloseRow {
    const char* name;
    InfoWindow& (*open)(WindowSet&);  // nullptr: none
    CloseRoute infoClose;
};

const MainCloseRow kMainCloseRows[] = {
    {"playing", nullptr, CloseRoute::okClick},
    {"help_open", kInfoWindows[0].window, CloseRoute::okClick},
    {"about_open", kInfoWindows[1].window, CloseRoute::windowSystem},
    {"results_open", kInfoWindows[2].window, CloseRoute::okClick},
};

class MainWindowClose : public WmFixture, public ::testing::WithParamInterface<MainCloseRow> {};

TEST_P(MainWindowClose, ByTheWindowManagerEndsTheEventLoopUnlessDisabled) {
    const MainCloseRow& row = GetParam();
    MainWindow& f = mainWindow();
    QSignalSpy quitting(qApp, &QCoreApplication::aboutToQuit);
    if (row.open != nullptr) {
        InfoWindow& info = opened(row.open(*windows));
        f.windowHandle()->close();
        QCoreApplication::processEvents();
        EXPECT_EQ(quitting.count(), 0) << "the disabled main window took the close";
        EXPECT_TRUE(f.isVisible());
        EXPECT_TRUE(info.isVisible());
        EXPECT_FALSE(f.isEnabled());
        requestClose(info, row.infoClose);
        QCoreApplication::processEvents();
        ASSERT_FALSE(info.isVisible());
        ASSERT_TRUE(f.isEnabled());
    }
    EXPECT_EQ(execStartingWith(&f, [&f] { f.windowHandle()->close(); }), 0);
    EXPECT_EQ(quitting.count(), 1);
}

INSTANTIATE_TEST_SUITE_P(MainWindow, MainWindowClose, ::testing::ValuesIn(kMainCloseRows), rowName);

// ---------------------------------------------------------------------------------------
// The borderless main window moves when its wood is dragged, and only then.

struct DragRow {
    const char* name;
    QPoint start;               // in the main window
    std::vector<QPoint> steps;  // pointer offsets from the press, on the screen
    bool moves;                 // the window follows the last step
    Qt::MouseButton button = Qt::LeftButton;
    bool helpOpen = false;
    bool afterClick = false;  // the press is the second of a double click
};

const DragRow kDragRows[] = {
    {"frame_top_left", kFrameTopLeft, {{40, 25}}, true},
    {"frame_bottom", kFrameBottom, {{-30, -20}}, true},
    {"frame_between_board_and_panel", kFrameBetweenBoardAndPanel, {{15, 0}}, true},
    {"panel_free_wood", kSidePanel, {{-60, 35}}, true},
    {"panel_above_the_labels", kPanelAboveLabels, {{5, 70}}, true},
    {"panel_follows_several_moves", kSidePanel, {{10, 0}, {25, 14}, {-40, 90}}, true},
    {"panel_back_where_it_started", kSidePanel, {{30, 30}, {0, 0}}, true},
    {"panel_press_release", kSidePanel, {}, false},
    {"panel_second_press_of_a_double_click",
     kSidePanel,
     {{-45, 25}},
     true,
     Qt::LeftButton,
     false,
     true},
    {"frame_second_press_of_a_double_click",
     kFrameTopLeft,
     {{45, 25}},
     true,
     Qt::LeftButton,
     false,
     true},
    {"panel_right_button", kSidePanel, {{50, 20}}, false, Qt::RightButton},
    {"panel_while_help_is_open", kSidePanel, {{50, 20}}, false, Qt::LeftButton, true},
    {"frame_while_help_is_open", kFrameTopLeft, {{50, 20}}, false, Qt::LeftButton, true},
    {"board", cellCentre(1, 1), {{-30, 0}}, false},
    {"rook", cellCentre(1, 8), {{-30, 0}}, false},
    {"label", kSideToMoveCaption, {{30, 30}}, false},
    {"help_button", kHelpCentre, {{30, 30}}, false},
    {"restart_button", kRestartCentre, {{30, 30}}, false},
};

class MainWindowDrag : public WmFixture, public ::testing::WithParamInterface<DragRow> {};

TEST_P(MainWindowDrag, MovesWithThePointerOnlyFromTheWood) {
    const DragRow& row = GetParam();
    MainWindow& f = mainWindow();
    arrange({1, 8}, {8, 1}, {{1, {4, 4}}});
    if (row.helpOpen) {
        opened(windows->helpWindow());
    }
    const GameSnapshot game = snapshot();
    const QPoint from = f.pos();
    const QPoint pressedAt = f.mapToGlobal(row.start);

    if (row.afterClick) {
        clickAt(f, row.start);
        ASSERT_EQ(f.pos(), from);
        nextPressPairsWithLastClick();
    } else {
        moveTo(f, row.start);
    }
    press(f, row.start, row.button);
    for (QPoint step : row.steps) {
        moveToGlobal(f, pressedAt + step);
        if (row.moves) {
            EXPECT_EQ(f.pos(), from + step) << "after the step to " << step.x() << "," << step.y();
        }
    }
    const QPoint last = row.steps.empty() ? QPoint() : row.steps.back();
    releaseAtGlobal(f, pressedAt + last, row.button);

    EXPECT_EQ(f.pos(), row.moves ? from + last : from);
    EXPECT_EQ(snapshot(), game);
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(windows->helpWindow().isVisible(), row.helpOpen);
    EXPECT_FALSE(windows->aboutWindow().isVisible());
}

INSTANTIATE_TEST_SUITE_P(MainWindow, MainWindowDrag, ::testing::ValuesIn(kDragRows), rowName);

// Moved, the window still plays: the pointer lands on the same cells relative to the window.
TEST_F(WmFixture, MovedWindowStillTakesMoves) {
    MainWindow& f = mainWindow();
    arrange({1, 8}, {8, 1}, {{1, {4, 4}}});
    const QPoint from = f.pos();
    const QPoint pressedAt = f.mapToGlobal(QPoint(425, 280));
    moveTo(f, QPoint(425, 280));
    press(f, QPoint(425, 280));
    moveToGlobal(f, pressedAt + QPoint(-70, 40));
    releaseAtGlobal(f, pressedAt + QPoint(-70, 40), Qt::LeftButton);
    ASSERT_EQ(f.pos(), from + QPoint(-70, 40));

    clickAt(f, cellCentre(1, 5));
    EXPECT_EQ(f.state().whiteRook.col, 1);
    EXPECT_EQ(f.state().whiteRook.row, 5);
    EXPECT_EQ(f.state().toMove, Side::black);
}

}  // namespace
}  // namespace veltary::test
