#pragma once

#include <gtest/gtest.h>

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QSignalSpy>
#include <QStyleHints>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QWindow>
#include <array>
#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <vector>

#include "aboutwindow.h"
#include "helpwindow.h"
#include "mainwindow.h"
#include "printers.h"
#include "resultswindow.h"
#include "rows.h"
#include "squares.h"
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

// A window's control, found by its object name as tests and benchmarks find them.
template <class Control>
Control* controlOf(const QWidget& window, const QString& name) {
    auto* control = window.findChild<Control*>(name, Qt::FindDirectChildrenOnly);
    if (control == nullptr)
        ADD_FAILURE() << "no control named " << name.toStdString();
    return control;
}

// The picture button on a control.
inline PictureButton& buttonOf(const PictureControl* control) {
    auto* button = control->findChild<PictureButton*>(QString(), Qt::FindDirectChildrenOnly);
    if (button == nullptr)
        throw std::logic_error("no button on " + control->objectName().toStdString());
    return *button;
}

// The main window's controls, each found by its name.
struct MainControls {
    explicit MainControls(const QWidget& w)
        : frame(controlOf<PictureControl>(w, QStringLiteral("frame"))),
          board(controlOf<BoardControl>(w, QStringLiteral("board"))),
          whiteRook(controlOf<PictureControl>(w, QStringLiteral("whiteRook"))),
          blackRook(controlOf<PictureControl>(w, QStringLiteral("blackRook"))),
          panel(controlOf<PictureControl>(w, QStringLiteral("panel"))),
          makerLabel(controlOf<TextLabel>(w, QStringLiteral("makerLabel"))),
          sideToMoveCaption(controlOf<TextLabel>(w, QStringLiteral("sideToMoveCaption"))),
          sideToMoveLabel(controlOf<TextLabel>(w, QStringLiteral("sideToMoveLabel"))),
          pointsCaption(controlOf<TextLabel>(w, QStringLiteral("pointsCaption"))),
          whitePointsLabel(controlOf<TextLabel>(w, QStringLiteral("whitePointsLabel"))),
          blackPointsLabel(controlOf<TextLabel>(w, QStringLiteral("blackPointsLabel"))),
          restartControl(controlOf<PictureControl>(w, QStringLiteral("restartControl"))),
          noteLabel(controlOf<TextLabel>(w, QStringLiteral("noteLabel"))),
          exitControl(controlOf<PictureControl>(w, QStringLiteral("exitControl"))),
          siteLink(controlOf<TextLabel>(w, QStringLiteral("siteLink"))),
          aboutControl(controlOf<PictureControl>(w, QStringLiteral("aboutControl"))),
          helpControl(controlOf<PictureControl>(w, QStringLiteral("helpControl"))) {
        for (std::size_t i = 0; i < pawns.size(); ++i)
            pawns[i] = controlOf<PictureControl>(w, QStringLiteral("pawn%1").arg(i));
    }

    // Numbered as the rules number the pieces.
    PictureControl* pieceControl(int piece) const {
        if (piece == kWhiteRook)
            return whiteRook;
        if (piece == kBlackRook)
            return blackRook;
        return pawns.at(static_cast<std::size_t>(piece));
    }
    PictureButton& restartButton() const { return buttonOf(restartControl); }
    PictureButton& exitButton() const { return buttonOf(exitControl); }
    PictureButton& aboutButton() const { return buttonOf(aboutControl); }
    PictureButton& helpButton() const { return buttonOf(helpControl); }

    PictureControl* frame;
    BoardControl* board;
    PictureControl* whiteRook;
    PictureControl* blackRook;
    PictureControl* panel;
    TextLabel* makerLabel;
    TextLabel* sideToMoveCaption;
    TextLabel* sideToMoveLabel;
    TextLabel* pointsCaption;
    TextLabel* whitePointsLabel;
    TextLabel* blackPointsLabel;
    std::array<PictureControl*, kPawnCount> pawns{};
    PictureControl* restartControl;
    TextLabel* noteLabel;
    PictureControl* exitControl;
    TextLabel* siteLink;
    PictureControl* aboutControl;
    PictureControl* helpControl;
};

// An information window's controls.
struct InfoControls {
    explicit InfoControls(const QWidget& w)
        : background(controlOf<PictureControl>(w, QStringLiteral("background"))),
          heading(controlOf<TextLabel>(w, QStringLiteral("heading"))),
          textLabel(controlOf<TextLabel>(w, QStringLiteral("textLabel"))),
          okControl(controlOf<PictureControl>(w, QStringLiteral("okControl"))) {}

    PictureButton& okButton() const { return buttonOf(okControl); }

    PictureControl* background;
    TextLabel* heading;
    TextLabel* textLabel;
    PictureControl* okControl;
};

inline MainControls controls(const MainWindow& w) {
    return MainControls(w);
}
inline InfoControls controls(const InfoWindow& w) {
    return InfoControls(w);
}

// The addresses a window asked to have opened, as its spy on `siteRequested` recorded them.
inline std::vector<QUrl> askedAddresses(const QSignalSpy& spy) {
    std::vector<QUrl> urls;
    for (const QList<QVariant>& call : spy)
        urls.push_back(call.at(0).toUrl());
    return urls;
}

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
    return faceOf(controls(w).okButton());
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

inline GameSnapshot snapshotOf(const MainWindow& f, const MainControls& c) {
    GameSnapshot s;
    s.game = f.state();
    s.whiteRook = c.whiteRook->pos();
    s.blackRook = c.blackRook->pos();
    for (std::size_t i = 0; i < s.pawns.size(); ++i)
        s.pawns[i] = c.pawns[i]->pos();
    s.sideToMove = c.sideToMoveLabel->text();
    s.whitePoints = c.whitePointsLabel->text();
    s.blackPoints = c.blackPointsLabel->text();
    return s;
}
inline GameSnapshot snapshotOf(const MainWindow& f) {
    return snapshotOf(f, MainControls(f));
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
