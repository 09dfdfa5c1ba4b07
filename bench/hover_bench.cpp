// The hover path, offscreen: the rules' analysis alone, the main window's handlers, and a mouse
// move through Qt to the board against the same move to an empty widget. After the timings it
// checks that hovering repaints nothing and that the faces share their pictures.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <array>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "game.h"
#include "helpwindow.h"
#include "mainwindow.h"
#include "pictures.h"
#include "resultswindow.h"
#include "windowset.h"

namespace veltary {
namespace {

// White to move from (1, 8) along an empty row 8; pawn 1 on (1, 1) at the far end of
// column 1. Either walk passes six empty cells, the longest there is.
constexpr Cell kWhite{1, 8};
constexpr Cell kBlack{8, 1};
constexpr std::array<Cell, kPawnSlots + 1> kPawns = {{{0, 0},
                                                      {1, 1},
                                                      {2, 2},
                                                      {3, 3},
                                                      {4, 4},
                                                      {5, 5},
                                                      {6, 6},
                                                      {7, 7},
                                                      {2, 4},
                                                      {3, 5},
                                                      {4, 6},
                                                      {5, 2}}};
// Two points of the cell (8, 8), relative to the board: the verdict is the same for both.
constexpr std::array<QPoint, 2> kSameCell = {QPoint(370, 370), QPoint(380, 380)};
// A hand cell and an arrow cell, relative to the board.
constexpr std::array<QPoint, 2> kFlipCells = {QPoint(375, 375), QPoint(375, 325)};
// Inside pawn 1.
constexpr QPoint kOnPiece(25, 25);

void arrangeState(GameState& s) {
    s.playing = true;
    s.turn = 0;
    s.x1 = kWhite.col;
    s.y1 = kWhite.row;
    s.x2 = kBlack.col;
    s.y2 = kBlack.row;
    for (int i = 1; i <= kPawnSlots; ++i) {
        s.px[i] = kPawns[i].col;
        s.py[i] = kPawns[i].row;
    }
}

// Keeps only what the analysis reads and writes.
class BarePresentation final : public Presentation {
public:
    BarePresentation() {
        for (int i = 0; i <= kBlackRookControl; ++i)
            tags_[i] = i;
        left_[kBoardControl] = kBoardLeft;
        top_[kBoardControl] = kBoardTop;
        for (int i = 1; i <= kPawnSlots; ++i) {
            left_[i] = cellLeft(kPawns[i]);
            top_[i] = cellTop(kPawns[i]);
        }
    }
    int left(ControlId c) const override { return left_[c]; }
    int top(ControlId c) const override { return top_[c]; }
    void setLeft(ControlId c, int v) override { left_[c] = v; }
    void setTop(ControlId c, int v) override { top_[c] = v; }
    int tag(ControlId c) const override { return tags_[c]; }
    int cursor(ControlId c) const override { return cursors_[c]; }
    void setCursor(ControlId c, int shape) override { cursors_[c] = shape; }
    void setSideToMoveText(std::string_view) override {}
    void setWhitePointsText(std::string_view) override {}
    void setBlackPointsText(std::string_view) override {}
    void clearNoteText() override {}
    void resetSmallButtons() override {}
    void resetRestartButton() override {}
    void announceResult(std::string_view) override {}

private:
    std::array<int, kBlackRookControl + 1> left_{}, top_{}, tags_{}, cursors_{};
};

// Accepts mouse moves and does nothing with them.
class EmptyWidget : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void mouseMoveEvent(QMouseEvent*) override {}
};

// Counts paints of one window's widgets and pointer changes of one control.
class EventCounter : public QObject {
public:
    EventCounter(QWidget* window, QWidget* control) : window_(window), control_(control) {}
    int paints = 0;
    int cursorChanges = 0;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint && o->isWidgetType() &&
            static_cast<QWidget*>(o)->window() == window_)
            ++paints;
        if (e->type() == QEvent::CursorChange && o == control_)
            ++cursorChanges;
        return false;
    }

private:
    QWidget* window_;
    QWidget* control_;
};

struct Scene {
    WindowSet windows;
    QWidget emptyWindow{nullptr, Qt::Window | Qt::FramelessWindowHint};
    EmptyWidget* empty = new EmptyWidget(&emptyWindow);

    Scene() {
        MainWindow& f = windows.mainWindow();
        arrangeState(f.rules().mutableState());
        f.whiteRook->move(cellLeft(kWhite), cellTop(kWhite));
        f.blackRook->move(cellLeft(kBlack), cellTop(kBlack));
        for (int i = 1; i <= kPawnSlots; ++i)
            f.pawns[i]->move(cellLeft(kPawns[i]), cellTop(kPawns[i]));
        f.show();
        emptyWindow.setFixedSize(f.size());
        empty->setGeometry(f.board->geometry());
        empty->setMouseTracking(true);
        emptyWindow.show();
        exposed = QTest::qWaitForWindowExposed(&f) && QTest::qWaitForWindowExposed(&emptyWindow);
    }
    bool exposed = false;
};

Scene* scene = nullptr;

void sendMove(QWidget* w, QPoint pos) {
    QMouseEvent e(QEvent::MouseMove, pos, w->mapToGlobal(pos), Qt::NoButton, Qt::NoButton,
                  Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

// The whole way a window system's move takes: window, widget under the mouse, enter and leave.
int timestamp = 0;
void systemMove(QWidget* w, QPoint pos) {
    QWidget* window = w->window();
    const QPoint local = w->mapTo(window, pos);
    qt_handleMouseEvent(window->windowHandle(), local, window->mapToGlobal(local), Qt::NoButton,
                        Qt::NoButton, QEvent::MouseMove, Qt::NoModifier, ++timestamp);
}

void BM_RulesHoverCell(benchmark::State& state) {
    BarePresentation view;
    ClockDice dice;
    Game game(view, dice);
    arrangeState(game.mutableState());
    int i = 0;
    for (auto _ : state) {
        const QPoint p = kSameCell[i++ & 1];
        benchmark::DoNotOptimize(game.boardHovered(p.x(), p.y()));
    }
}

void BM_RulesHoverPiece(benchmark::State& state) {
    BarePresentation view;
    ClockDice dice;
    Game game(view, dice);
    arrangeState(game.mutableState());
    for (auto _ : state) {
        game.hoverPiece(1, kOnPiece.x(), kOnPiece.y());
        benchmark::ClobberMemory();
    }
}

void BM_WindowHoverCell(benchmark::State& state) {
    MainWindow& f = scene->windows.mainWindow();
    int i = 0;
    for (auto _ : state) {
        f.boardHovered(kSameCell[i++ & 1]);
        benchmark::ClobberMemory();
    }
}

void BM_WindowHoverPiece(benchmark::State& state) {
    MainWindow& f = scene->windows.mainWindow();
    for (auto _ : state) {
        f.pieceHovered(f.pawns[1], kOnPiece);
        benchmark::ClobberMemory();
    }
}

template <void (*Move)(QWidget*, QPoint)>
void BM_Move(benchmark::State& state, bool board) {
    QWidget* target =
        board ? static_cast<QWidget*>(scene->windows.mainWindow().board) : scene->empty;
    int i = 0;
    for (auto _ : state)
        Move(target, kSameCell[i++ & 1]);
    QCoreApplication::processEvents();
}

// Google Benchmark 1.8 replaced the flag error_occurred with the enum skipped.
template <typename Run>
bool noTiming(const Run& run) {
    if constexpr (requires { run.skipped; })
        return run.skipped != decltype(run.skipped){};
    else
        return run.error_occurred;
}

// One benchmark's CPU time per call, for the ratios printed at the end.
class RecordingReporter : public benchmark::ConsoleReporter {
public:
    RecordingReporter() : ConsoleReporter(OO_Tabular) {}

    std::map<std::string, double> ns;

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (noTiming(run))
                continue;
            std::string name = run.run_name.str();
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median")
                continue;
            ns[name] = run.GetAdjustedCPUTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

struct Counts {
    int paints;
    int cursorChanges;
};

// Moves the mouse to and fro between two board points n times through the window system.
Counts countWhileMoving(std::array<QPoint, 2> points, int n) {
    MainWindow& f = scene->windows.mainWindow();
    systemMove(f.board, points[1]);
    QCoreApplication::processEvents();
    EventCounter counter(&f, f.board);
    qApp->installEventFilter(&counter);
    for (int i = 0; i < n; ++i) {
        systemMove(f.board, points[i & 1]);
        QCoreApplication::processEvents();
    }
    qApp->removeEventFilter(&counter);
    return {counter.paints, counter.cursorChanges};
}

bool picturesShared() {
    const MainWindow& f = scene->windows.mainWindow();
    const auto same = [](const PictureControl* c, Picture p) {
        return c->picture().cacheKey() == picture(p).cacheKey();
    };
    bool ok = same(f.board, Picture::board) && same(f.whiteRook, Picture::whiteRook) &&
              same(f.a1, Picture::restart1) && same(f.b2, Picture::close2) &&
              same(f.restartControl, Picture::restart1) && same(f.exitControl, Picture::close1) &&
              same(scene->windows.helpWindow().a1, Picture::ok1) &&
              same(scene->windows.resultsWindow().okControl, Picture::ok1);
    for (int i = 1; i <= kPawnSlots; ++i)
        ok = ok && same(f.pawns[i], Picture::pawn);
    return ok;
}

int report(const RecordingReporter& r) {
    bool met = true;
    const auto get = [&](const std::string& name) {
        const auto it = r.ns.find(name);
        return it == r.ns.end() ? 0.0 : it->second;
    };
    std::printf("\n");
    for (const char* name :
         {"RulesHoverCell", "RulesHoverPiece", "WindowHoverCell", "WindowHoverPiece"}) {
        const double t = get(name);
        if (t == 0.0)
            continue;
        const bool ok = t <= 100.0;
        met = met && ok;
        std::printf("%-18s %7.1f ns a call          (target <= 100 ns)  %s\n", name, t,
                    ok ? "met" : "MISSED");
    }
    for (const char* way : {"SendEvent", "WindowSystem"}) {
        const double board = get(std::string("Move") + way + "/board");
        const double empty = get(std::string("Move") + way + "/empty");
        if (board == 0.0 || empty == 0.0)
            continue;
        const double ratio = board / empty;
        const bool ok = ratio <= 1.5;
        met = met && ok;
        std::printf("move %-13s board / empty = %.0f / %.0f ns = %.2f (target <= 1.5)  %s\n", way,
                    board, empty, ratio, ok ? "met" : "MISSED");
    }

    constexpr int kMoves = 1000;
    const Counts same = countWhileMoving(kSameCell, kMoves);
    const bool quiet = same.paints == 0 && same.cursorChanges == 0;
    met = met && quiet;
    std::printf("%d moves within one cell: %d paints, %d pointer changes (target 0, 0)  %s\n",
                kMoves, same.paints, same.cursorChanges, quiet ? "met" : "MISSED");
    const Counts flips = countWhileMoving(kFlipCells, kMoves);
    const bool flipQuiet = flips.paints == 0 && flips.cursorChanges == kMoves;
    met = met && flipQuiet;
    std::printf(
        "%d moves between a hand and an arrow cell: %d paints, %d pointer changes "
        "(target 0, %d)  %s\n",
        kMoves, flips.paints, flips.cursorChanges, kMoves, flipQuiet ? "met" : "MISSED");
    const bool shared = picturesShared();
    met = met && shared;
    std::printf("face holders share the decoded pictures: %s\n", shared ? "yes" : "NO");
    return met ? 0 : 1;
}

}  // namespace
}  // namespace veltary

int main(int argc, char** argv) {
    using namespace veltary;
    benchmark::Initialize(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    Scene s;
    if (!s.exposed) {
        std::fprintf(stderr, "veltary_bench: the windows were never shown\n");
        return 1;
    }
    scene = &s;

    benchmark::RegisterBenchmark("RulesHoverCell", BM_RulesHoverCell);
    benchmark::RegisterBenchmark("RulesHoverPiece", BM_RulesHoverPiece);
    benchmark::RegisterBenchmark("WindowHoverCell", BM_WindowHoverCell);
    benchmark::RegisterBenchmark("WindowHoverPiece", BM_WindowHoverPiece);
    benchmark::RegisterBenchmark("MoveSendEvent/board", BM_Move<sendMove>, true);
    benchmark::RegisterBenchmark("MoveSendEvent/empty", BM_Move<sendMove>, false);
    benchmark::RegisterBenchmark("MoveWindowSystem/board", BM_Move<systemMove>, true);
    benchmark::RegisterBenchmark("MoveWindowSystem/empty", BM_Move<systemMove>, false);

    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const int status = report(reporter);
    scene = nullptr;
    return status;
}
