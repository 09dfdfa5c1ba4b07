#pragma once

#include <gtest/gtest.h>

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QStyleHints>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <array>
#include <functional>
#include <memory>
#include <ostream>

#include "aboutwindow.h"
#include "helpwindow.h"
#include "mainwindow.h"
#include "printers.h"
#include "resultswindow.h"
#include "rows.h"
#include "windowset.h"

namespace veltary::test {

// Named points of the main window, in its client coordinates.
inline constexpr QPoint kNeutral{2, 2};  // on the frame, used by no test as a target
inline constexpr QPoint kFrame{3, 200};
inline constexpr QPoint kFrameTopLeft{3, 3};
inline constexpr QPoint kFrameBottom{200, 412};
inline constexpr QPoint kFrameBetweenBoardAndPanel{411, 200};
inline constexpr QPoint kSidePanel{425, 280};        // free wood
inline constexpr QPoint kPanelAboveLabels{500, 60};  // free wood
inline constexpr QPoint kSideToMoveCaption{440, 80};
inline constexpr QPoint kRestartCentre{500, 321};
inline constexpr QPoint kHelpCentre{472, 32};

// Named points of an information window.
inline constexpr QPoint kOkCentre{150, 160};
inline constexpr QPoint kBackground{280, 190};
inline constexpr QPoint kText{30, 60};
inline constexpr QPoint kHeading{25, 28};

// 1..3 for normal, highlighted and pressed: the face the button shows, 0 for none of them.
inline int faceOf(const PictureButton& b) {
    using Face = PictureButton::Face;
    for (Face f : {Face::normal, Face::highlighted, Face::pressed}) {
        if (b.control().picture().cacheKey() == b.faceOf(f).cacheKey())
            return static_cast<int>(f) + 1;
    }
    return 0;
}

// 1..3 for the state the button keeps.
inline int stateOf(const PictureButton& b) {
    return static_cast<int>(b.state()) + 1;
}

inline int okFace(InfoWindow& w) {
    return faceOf(w.okButton());
}

inline QString utf8(const char* text) {
    return QString::fromUtf8(text);
}

// The centre and the top-left corner of a board cell, in the main window's client coordinates.
inline QPoint cellCentre(int col, int row) {
    return {kBoardLeft + (col - 1) * kCellSize + kCellSize / 2,
            kBoardTop + (row - 1) * kCellSize + kCellSize / 2};
}
inline QPoint cellCentre(Cell c) {
    return cellCentre(c.col, c.row);
}
inline QPoint cellTopLeft(Cell c) {
    return {cellLeft(c), cellTop(c)};
}

// QTest spaces presses so that they never pair: it moves its clock on by its own double-click
// time after every release. These set the clock for the next press.
inline void nextPressPairsWithLastClick() {
    QTest::lastMouseTimestamp -= QTest::mouseDoubleClickInterval;
}
inline void nextPressAfterDoubleClickTime() {
    QTest::lastMouseTimestamp += QGuiApplication::styleHints()->mouseDoubleClickInterval();
}

// What a player sees of the game on the main window and what the rules keep of it.
struct GameSnapshot {
    GameState game;
    QPoint whiteRook;
    QPoint blackRook;
    std::array<QPoint, kPawnCount> pawns{};  // by slot
    QString sideToMove;
    QString whitePoints;
    QString blackPoints;

    bool operator==(const GameSnapshot&) const = default;

    friend void PrintTo(const GameSnapshot& s, std::ostream* os) {
        PrintTo(s.game, os);
        const auto at = [os](QPoint p) { *os << " (" << p.x() << ',' << p.y() << ')'; };
        *os << "; controls";
        at(s.whiteRook);
        at(s.blackRook);
        for (QPoint p : s.pawns)
            at(p);
        *os << "; " << s.sideToMove.toStdString() << " | " << s.whitePoints.toStdString() << " | "
            << s.blackPoints.toStdString();
    }
};

inline GameSnapshot snapshotOf(const MainWindow& f) {
    GameSnapshot s;
    s.game = f.state();
    s.whiteRook = f.whiteRook->pos();
    s.blackRook = f.blackRook->pos();
    for (std::size_t i = 0; i < s.pawns.size(); ++i)
        s.pawns[i] = f.pawns[i]->pos();
    s.sideToMove = f.sideToMoveLabel->text();
    s.whitePoints = f.whitePointsLabel->text();
    s.blackPoints = f.blackPointsLabel->text();
    return s;
}

// A fresh set of the program's four windows with the main window shown. Mouse events go
// through each window's QWindow, as the window system sends them: a press grabs the mouse for
// the control under it, and a move with a button held is a drag.
class WindowFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // Qt sends no move for a pointer set where it already is; a test's first hover must
        // never land where the previous test's last one did.
        QCursor::setPos(QGuiApplication::primaryScreen()->geometry().topLeft());
        windows = std::make_unique<WindowSet>();
        mainWindow().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&mainWindow()));
        moveTo(mainWindow(), kNeutral);
    }
    void TearDown() override {
        for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
            if (held_ & b)
                release(mainWindow(), kNeutral, b);
        }
        windows.reset();
    }

    MainWindow& mainWindow() { return windows->mainWindow(); }
    GameSnapshot snapshot() { return snapshotOf(mainWindow()); }

    // The control under a point of the main window.
    QWidget* under(QPoint windowPos) { return mainWindow().childAt(windowPos); }
    PictureControl* pictureAt(QPoint windowPos) {
        return dynamic_cast<PictureControl*>(under(windowPos));
    }

    static void moveTo(QWidget& window, QPoint pos) {
        QTest::mouseMove(window.windowHandle(), pos);
    }
    void press(QWidget& window, QPoint pos, Qt::MouseButton b = Qt::LeftButton) {
        held_ |= b;
        QTest::mousePress(window.windowHandle(), b, {}, pos);
    }
    void release(QWidget& window, QPoint pos, Qt::MouseButton b = Qt::LeftButton) {
        held_ &= ~b;
        QTest::mouseRelease(window.windowHandle(), b, {}, pos);
    }
    // A click where the mouse already is.
    void click(QWidget& window, QPoint pos, Qt::MouseButton b = Qt::LeftButton) {
        press(window, pos, b);
        release(window, pos, b);
    }
    // Moves there first, as a player's mouse always does.
    void clickAt(QWidget& window, QPoint pos, Qt::MouseButton b = Qt::LeftButton) {
        moveTo(window, pos);
        click(window, pos, b);
    }

    InfoWindow& openedByClick(PictureControl* button, InfoWindow& window) {
        clickAt(mainWindow(), button->geometry().center());
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        return window;
    }
    void clickOk(InfoWindow& window) {
        clickAt(window, kOkCentre);
        QCoreApplication::processEvents();
    }

    // Opened as the program opens it: Results by an announcement, the others by `open()`, which
    // their button's click calls.
    InfoWindow& opened(InfoWindow& window) {
        if (&window == &windows->resultsWindow()) {
            windows->resultsWindow().announce(QStringLiteral("Победила белая ладья"));
        } else {
            window.open();
        }
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        return window;
    }

    // Puts the pieces where a test needs them, through the rules; pawns are given by slot, the
    // others are eaten.
    void arrange(Cell white, Cell black, std::initializer_list<std::pair<int, Cell>> pawns) {
        GameState s = mainWindow().state();
        s.whiteRook = white;
        s.blackRook = black;
        s.pawns = {};
        for (const auto& [slot, cell] : pawns)
            s.pawns[static_cast<std::size_t>(slot)] = cell;
        mainWindow().game().arrange(s);
    }

    // Runs the event loop with `trigger` as its first event; returns the loop's exit code, or
    // 7 when the loop has not ended within five seconds.
    static int execStartingWith(QObject* context, std::function<void()> trigger) {
        QTimer::singleShot(0, context, std::move(trigger));
        QTimer giveUp;
        giveUp.setSingleShot(true);
        QObject::connect(&giveUp, &QTimer::timeout, [] { QCoreApplication::exit(7); });
        giveUp.start(5000);
        return QCoreApplication::exec();
    }

    std::unique_ptr<WindowSet> windows;

private:
    Qt::MouseButtons held_;
};

}  // namespace veltary::test
