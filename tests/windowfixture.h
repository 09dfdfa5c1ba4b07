#pragma once

#include <gtest/gtest.h>

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>

#include "Unit1.h"
#include "autor.h"
#include "help.h"
#include "itogi.h"
#include "windowset.h"

namespace veltary::test {

// Table rows print as their names in failure messages and name their test cases. In the
// including file's own unnamed namespace, where argument-dependent lookup finds them for its
// row types.
namespace {
template <typename Row>
requires requires(const Row& r) {
    std::string(r.name);
}
void PrintTo(const Row& row, std::ostream* os) {
    *os << row.name;
}

constexpr auto rowName = [](const auto& info) { return std::string(info.param.name); };
}  // namespace

// The parts of the game a window operation must not touch.
inline auto essentials(const GameState& s) {
    return std::make_tuple(s.score1, s.score2, s.x1, s.y1, s.x2, s.y2, s.turn, s.px, s.py,
                           s.playing);
}

// A fresh set of the program's four windows with the main window shown, driven by real
// mouse events through Qt.
class WindowFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // Qt sends no move for a pointer set where it already is; a test's first hover must
        // never land where the previous test's last one did.
        QCursor::setPos(QGuiApplication::primaryScreen()->geometry().topLeft());
        windows = std::make_unique<WindowSet>();
        forma().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&forma()));
    }
    void TearDown() override { windows.reset(); }

    TForma& forma() { return windows->forma(); }

    // The centre of a board cell in the main window's client coordinates.
    static QPoint cellCentre(int col, int row) {
        return {kBoardLeft + (col - 1) * kCellSize + kCellSize / 2,
                kBoardTop + (row - 1) * kCellSize + kCellSize / 2};
    }
    // The control under a point of the main window and the point relative to it.
    QWidget* under(QPoint windowPos) { return forma().childAt(windowPos); }

    void hover(QPoint windowPos) {
        QWidget* w = under(windowPos);
        ASSERT_NE(w, nullptr);
        QTest::mouseMove(w, w->mapFrom(&forma(), windowPos));
    }
    void click(QPoint windowPos, Qt::MouseButton button = Qt::LeftButton) {
        QWidget* w = under(windowPos);
        ASSERT_NE(w, nullptr);
        QTest::mouseClick(w, button, {}, w->mapFrom(&forma(), windowPos));
    }
    // Hover first, as a player's mouse always does before a click.
    void hoverAndClick(QPoint windowPos) {
        hover(windowPos);
        click(windowPos);
    }

    // Puts the pieces where a test needs them, through the rules' own placement of controls.
    void arrange(Cell white, Cell black, std::initializer_list<std::pair<int, Cell>> pawns) {
        GameState& s = forma().rules().mutableState();
        s.x1 = white.col;
        s.y1 = white.row;
        s.x2 = black.col;
        s.y2 = black.row;
        forma().lad1->move(cellLeft(white), cellTop(white));
        forma().lad2->move(cellLeft(black), cellTop(black));
        for (int i = 1; i <= kPawnSlots; ++i) {
            s.px[i] = 0;
            s.py[i] = 0;
            forma().Image[i]->move(forma().Image[i]->x(), kParkedTop);
        }
        for (const auto& [slot, cell] : pawns) {
            s.px[slot] = cell.col;
            s.py[slot] = cell.row;
            forma().Image[slot]->move(cellLeft(cell), cellTop(cell));
        }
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
};

}  // namespace veltary::test
