// The hover path, offscreen: the rules' analysis alone, the main window's handlers, and a mouse
// move through Qt to the board against the same move to an empty widget.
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
#include "mainwindow.h"
#include "windowset.h"

namespace veltary {
namespace {

// White to move from (1, 8) along an empty row 8; pawn 0 on (1, 1) at the far end of
// column 1. Either walk passes six empty cells, the longest there is.
constexpr Cell kWhite{1, 8};
constexpr Cell kBlack{8, 1};
constexpr std::array<Cell, kPawnCount> kPawns = {
    {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}, {2, 4}, {3, 5}, {4, 6}, {5, 2}}};
// Two points of the cell (8, 8), relative to the board: the verdict is the same for both.
constexpr std::array<QPoint, 2> kSameCell = {QPoint(370, 370), QPoint(380, 380)};
// Inside pawn 0.
constexpr QPoint kOnPiece(25, 25);

GameState position() {
    GameState s;
    s.playing = true;
    s.toMove = Side::white;
    s.whiteRook = kWhite;
    s.blackRook = kBlack;
    for (std::size_t i = 0; i < kPawns.size(); ++i)
        s.pawns[i] = kPawns[i];
    return s;
}

// The cell under a point of a piece's picture, as the main window works it out.
Cell cellUnderPiece(Cell piece, QPoint pos) {
    return boardCell(cellLeft(piece) - kBoardLeft + pos.x(), cellTop(piece) - kBoardTop + pos.y());
}

// Keeps only the verdicts, the one thing a hover shows.
class BarePresentation final : public Presentation {
public:
    void placePiece(int, Cell) override {}
    void removePiece(int) override {}
    void showBoardVerdict(bool legal) override { board_ = legal; }
    void showPieceVerdict(int piece, bool legal) override {
        pieces_[static_cast<std::size_t>(piece)] = legal;
    }
    void showSideToMove(std::string_view) override {}
    void showWhitePoints(std::string_view) override {}
    void showBlackPoints(std::string_view) override {}
    void clearNote() override {}
    void resetSmallButtons() override {}
    void resetRestartButton() override {}
    void openResults(std::string_view) override {}
    void tellNews(std::string_view) override {}

private:
    bool board_ = false;
    std::array<bool, kPieceCount> pieces_{};
};

// Accepts mouse moves and does nothing with them.
class EmptyWidget : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void mouseMoveEvent(QMouseEvent*) override {}
};

struct Scene {
    WindowSet windows;
    QWidget emptyWindow{nullptr, Qt::Window | Qt::FramelessWindowHint};
    EmptyWidget* empty = new EmptyWidget(&emptyWindow);

    Scene() {
        MainWindow& f = windows.mainWindow();
        f.game().arrange(position());
        f.show();
        emptyWindow.setFixedSize(f.size());
        empty->setGeometry(f.findChild<QWidget*>(QStringLiteral("board"))->geometry());
        empty->setMouseTracking(true);
        emptyWindow.show();
        exposed = QTest::qWaitForWindowExposed(&f) && QTest::qWaitForWindowExposed(&emptyWindow);
    }
    bool exposed = false;
};

Scene* scene = nullptr;

// A control of the main window, by its object name.
PictureControl* control(const char* name) {
    return scene->windows.mainWindow().findChild<PictureControl*>(QLatin1String(name));
}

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
    game.arrange(position());
    int i = 0;
    for (auto _ : state) {
        const QPoint p = kSameCell[i++ & 1];
        game.hoverBoard(boardCell(p.x(), p.y()));
        benchmark::ClobberMemory();
    }
}

void BM_RulesHoverPiece(benchmark::State& state) {
    BarePresentation view;
    ClockDice dice;
    Game game(view, dice);
    game.arrange(position());
    QPoint pos = kOnPiece;
    for (auto _ : state) {
        benchmark::DoNotOptimize(pos);
        game.hoverPiece(0, cellUnderPiece(kPawns[0], pos));
        benchmark::ClobberMemory();
    }
}

void BM_WindowHoverCell(benchmark::State& state) {
    // The board's move, to the listener the main window connected.
    PictureControl* board = control("board");
    int i = 0;
    for (auto _ : state) {
        emit board->moved(kSameCell[i++ & 1]);
        benchmark::ClobberMemory();
    }
}

void BM_WindowHoverPiece(benchmark::State& state) {
    PictureControl* pawn = control("pawn0");
    for (auto _ : state) {
        emit pawn->moved(kOnPiece);
        benchmark::ClobberMemory();
    }
}

template <void (*Move)(QWidget*, QPoint)>
void BM_Move(benchmark::State& state, bool board) {
    QWidget* target = board ? static_cast<QWidget*>(control("board")) : scene->empty;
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
