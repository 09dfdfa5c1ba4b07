#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <functional>
#include <map>
#include <ostream>
#include <random>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "essentials.h"
#include "fakepresentation.h"
#include "game.h"
#include "referee.h"
#include "rows.h"
#include "texts.h"

namespace veltary {

void PrintTo(const Cell& c, std::ostream* os) {
    *os << '(' << c.col << ',' << c.row << ')';
}

namespace test {
namespace {

using fakes::FakePresentation;
using fakes::RecordingDice;

constexpr int kLastPawn = kPawnSlots;

// A position is laid out through a real start-up with a scripted dice, then the rooks are
// moved and the side to move chosen.
struct Position {
    std::array<Cell, kPawnSlots> pawns;  // slot i stands on pawns[i - 1]
    Cell white{1, 8};
    Cell black{8, 1};
    int turn = 0;

    Position withPawn(int slot, Cell c) const {
        Position p = *this;
        p.pawns[slot - 1] = c;
        return p;
    }
    Position withWhite(Cell c) const {
        Position p = *this;
        p.white = c;
        return p;
    }
    Position withBlack(Cell c) const {
        Position p = *this;
        p.black = c;
        return p;
    }
    Position blackToMove() const {
        Position p = *this;
        p.turn = 1;
        return p;
    }
};

// Column 1 holds only slot 4 on (1,5) and slot 7 on (1,3); rows 1, 7 and 8 are empty.
const Position kBase{{Cell{3, 2}, Cell{4, 2}, Cell{5, 2}, Cell{1, 5}, Cell{6, 2}, Cell{3, 4},
                      Cell{1, 3}, Cell{4, 4}, Cell{5, 4}, Cell{6, 4}, Cell{3, 6}}};

// Disjoint from kBase, so a restart drawing these never meets an old cell.
const std::vector<Cell> kRestartCells{{2, 7}, {3, 7}, {4, 7}, {5, 7}, {6, 7}, {7, 7},
                                      {2, 6}, {4, 6}, {5, 6}, {6, 6}, {7, 6}};

template <class Cells>
std::vector<int> drawsFor(const Cells& cells) {
    std::vector<int> v;
    for (const Cell& c : cells) {
        v.push_back(c.col - 1);
        v.push_back(c.row - 1);
    }
    return v;
}

std::string join(const std::vector<std::string>& v) {
    std::string s;
    for (const auto& e : v) {
        s += s.empty() ? "" : " ";
        s += e;
    }
    return s;
}

class GameFixture {
public:
    void setUp(const Position& p) {
        dice.load(drawsFor(p.pawns));
        game.startUp();
        putRook(kWhiteRookControl, p.white);
        putRook(kBlackRookControl, p.black);
        game.mutableState().turn = p.turn;
    }
    // Direct, so that a prepared position leaves no trace in the log.
    void putRook(ControlId id, Cell c) {
        GameState& s = game.mutableState();
        (id == kWhiteRookControl ? s.x1 : s.x2) = c.col;
        (id == kWhiteRookControl ? s.y1 : s.y2) = c.row;
        view.controls[id].left = cellLeft(c);
        view.controls[id].top = cellTop(c);
    }
    void eat(int slot) {
        game.mutableState().px[slot] = 0;
        game.mutableState().py[slot] = 0;
        view.controls[slot].top = kParkedTop;
    }
    static int boardX(Cell c, int dx) { return (c.col - 1) * kCellSize + dx; }
    static int boardY(Cell c, int dy) { return (c.row - 1) * kCellSize + dy; }
    bool hoverBoard(Cell c, int dx = 20, int dy = 30) {
        return game.boardHovered(boardX(c, dx), boardY(c, dy));
    }
    bool clickBoard(Cell c, int dx = 20, int dy = 30) {
        return game.boardClicked(boardX(c, dx), boardY(c, dy));
    }
    Cell pawnCell(int slot) const { return {game.state().px[slot], game.state().py[slot]}; }
    Cell controlCell(ControlId id) const {
        return cellAt(view.controls[id].left, view.controls[id].top);
    }
    std::vector<std::string> logSince(std::size_t mark) const {
        return {view.log.begin() + static_cast<std::ptrdiff_t>(mark), view.log.end()};
    }

    // Lists the pieces sharing a spot on the board, read from the windows.
    std::string clashes() const {
        std::map<std::pair<int, int>, std::vector<std::string>> at;
        for (ControlId id = 1; id <= kBlackRookControl; ++id) {
            const auto& c = view.controls[id];
            if (c.top != kParkedTop) {
                at[{c.left, c.top}].push_back(std::to_string(id));
            }
        }
        std::string out;
        for (const auto& [spot, ids] : at) {
            if (ids.size() > 1) {
                out += "controls " + join(ids) + " at " + std::to_string(spot.first) + "," +
                       std::to_string(spot.second) + "; ";
            }
        }
        return out;
    }

    // Everything a click may change, cursors aside, and the count of window operations.
    std::pair<Essentials, std::size_t> snapshot() const {
        return {essentials(game.state()), view.log.size()};
    }

    FakePresentation view;
    RecordingDice dice;
    Game game{view, dice};
};

class GameTest : public GameFixture, public ::testing::Test {};

template <class Row>
class GameTableTest : public GameFixture, public ::testing::TestWithParam<Row> {};

// --- Geometry ---------------------------------------------------------------------------

struct CellPlacementRow {
    const char* name;
    Cell cell;
    int left;
    int top;
};

class CellPlacement : public ::testing::TestWithParam<CellPlacementRow> {};

TEST_P(CellPlacement, PieceStandsOnItsCell) {
    const auto& row = GetParam();
    EXPECT_EQ(std::pair(cellLeft(row.cell), cellTop(row.cell)), std::pair(row.left, row.top));
}

INSTANTIATE_TEST_SUITE_P(Geometry, CellPlacement,
                         ::testing::Values(CellPlacementRow{"TopLeft", {1, 1}, 8, 8},
                                           CellPlacementRow{"BottomRight", {8, 8}, 358, 358},
                                           CellPlacementRow{"WhiteRookStart", {1, 8}, 8, 358},
                                           CellPlacementRow{"BlackRookStart", {8, 1}, 358, 8},
                                           CellPlacementRow{"Inner", {4, 5}, 158, 208}),
                         rowName);

// The mouse position relative to the control under it, mapped to the analysed cell.
struct PixelRow {
    const char* name;
    ControlId control;
    int x;
    int y;
    Cell expected;
};

using PixelToCell = GameTableTest<PixelRow>;

TEST_P(PixelToCell, AnalysisTargetsCell) {
    const auto& row = GetParam();
    setUp(kBase);
    if (row.control == kBoardControl) {
        game.boardHovered(row.x, row.y);
    } else {
        game.hoverPiece(row.control, row.x, row.y);
    }
    EXPECT_EQ((Cell{game.state().mx, game.state().my}), row.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Geometry, PixelToCell,
    ::testing::Values(PixelRow{"BoardOrigin", kBoardControl, 0, 0, {1, 1}},
                      PixelRow{"BoardLastPixelOfFirstCell", kBoardControl, 49, 49, {1, 1}},
                      PixelRow{"BoardFirstPixelOfSecondCell", kBoardControl, 50, 50, {2, 2}},
                      PixelRow{"BoardLastPixel", kBoardControl, 399, 399, {8, 8}},
                      PixelRow{"BoardColumnAndRowApart", kBoardControl, 399, 120, {8, 3}},
                      PixelRow{"WhiteRookOrigin", kWhiteRookControl, 0, 0, {1, 8}},
                      PixelRow{"WhiteRookFarCorner", kWhiteRookControl, 49, 49, {1, 8}},
                      PixelRow{"PawnOrigin", 4, 0, 0, {1, 5}},
                      PixelRow{"PawnPastRightEdge", 4, 50, 10, {2, 5}},
                      PixelRow{"InnerPawnRowApart", 9, 30, 49, {5, 4}}),
    rowName);

// --- Set-up -----------------------------------------------------------------------------

TEST_F(GameTest, StartUpPreparesTheFirstGame) {
    dice.load(drawsFor(kBase.pawns));
    game.startUp();
    const GameState& s = game.state();

    EXPECT_TRUE(s.playing);
    EXPECT_EQ(view.smallButtonResets, 1);
    EXPECT_TRUE(view.noteCleared);
    EXPECT_EQ((Cell{s.x1, s.y1}), (Cell{1, 8}));
    EXPECT_EQ((Cell{s.x2, s.y2}), (Cell{8, 1}));
    EXPECT_EQ(
        std::pair(view.controls[kWhiteRookControl].left, view.controls[kWhiteRookControl].top),
        std::pair(8, 358));
    EXPECT_EQ(
        std::pair(view.controls[kBlackRookControl].left, view.controls[kBlackRookControl].top),
        std::pair(358, 8));
    EXPECT_EQ(std::pair(s.whitePoints, s.blackPoints), std::pair(0, 0));
    EXPECT_EQ(s.turn, 0);
    EXPECT_EQ(view.sideToMove, kWhiteRookText);
    EXPECT_EQ(view.whitePoints, "Белая ладья - 0");
    EXPECT_EQ(view.blackPoints, "Черная ладья - 0");
    EXPECT_TRUE(view.results.empty());
    for (int i = 1; i <= kPawnSlots; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(pawnCell(i), kBase.pawns[i - 1]);
        EXPECT_EQ(controlCell(i), kBase.pawns[i - 1]);
    }
}

TEST_F(GameTest, RestartResetsScoresLabelsAndRooksButNotTheRestartButton) {
    setUp(kBase.withBlack({1, 7}));
    game.clickPiece(kBlackRookControl, 5, 5);  // white eats the black rook: game over
    ASSERT_FALSE(game.state().playing);
    game.mutableState().whitePoints = 3;
    view.noteCleared = false;

    dice.load(drawsFor(kRestartCells));
    game.restart();

    const GameState& s = game.state();
    EXPECT_TRUE(s.playing);
    EXPECT_TRUE(view.noteCleared);
    EXPECT_EQ(view.smallButtonResets, 2);
    EXPECT_EQ(view.restartButtonResets, kPawnSlots);  // start-up only
    EXPECT_EQ(
        std::pair(view.controls[kWhiteRookControl].left, view.controls[kWhiteRookControl].top),
        std::pair(8, 358));
    EXPECT_EQ(
        std::pair(view.controls[kBlackRookControl].left, view.controls[kBlackRookControl].top),
        std::pair(358, 8));
    EXPECT_EQ((Cell{s.x2, s.y2}), (Cell{8, 1}));
    EXPECT_EQ(std::pair(s.whitePoints, s.turn), std::pair(0, 0));
    EXPECT_EQ(view.sideToMove, kWhiteRookText);
    EXPECT_EQ(view.whitePoints, "Белая ладья - 0");
    EXPECT_EQ(view.blackPoints, "Черная ладья - 0");
}

struct SetUpKindRow {
    const char* name;
    bool restart;
};

using SetUpOrder = GameTableTest<SetUpKindRow>;

// Placing sets left before top; the restart button is reset after each start-up pawn only.
TEST_P(SetUpOrder, PiecesPlacedInOrder) {
    dice.load(drawsFor(kBase.pawns));
    game.startUp();
    if (GetParam().restart) {
        dice.load(drawsFor(kRestartCells));
        view.log.clear();
        game.restart();
    }
    std::vector<std::string> expected{"L12", "T12", "L13", "T13"};
    for (int i = 1; i <= kPawnSlots; ++i) {
        expected.push_back("L" + std::to_string(i));
        expected.push_back("T" + std::to_string(i));
        if (!GetParam().restart) {
            expected.push_back("restart-button");
        }
    }
    std::vector<std::string> placing;
    for (const auto& e : view.log) {
        if (e[0] == 'L' || e[0] == 'T' || e == "restart-button") {
            placing.push_back(e);
        }
    }
    EXPECT_EQ(placing, expected);
}

using DiceReseed = GameTableTest<SetUpKindRow>;

TEST_P(DiceReseed, ReseededOnceBeforeTheDraws) {
    game.startUp();
    const int rollsBefore = dice.rolls;
    const int reseedsBefore = dice.reseeds;
    if (GetParam().restart) {
        game.restart();
    }
    const int expectedRolls = GetParam().restart ? rollsBefore : 0;
    const int expectedReseeds = GetParam().restart ? reseedsBefore + 1 : 1;
    EXPECT_EQ(std::pair(dice.reseeds, dice.rollsAtLastReseed),
              std::pair(expectedReseeds, expectedRolls));
}

const auto kSetUpKinds =
    ::testing::Values(SetUpKindRow{"StartUp", false}, SetUpKindRow{"Restart", true});
INSTANTIATE_TEST_SUITE_P(SetUp, SetUpOrder, kSetUpKinds, rowName);
INSTANTIATE_TEST_SUITE_P(SetUp, DiceReseed, kSetUpKinds, rowName);

// Which draws a pawn slot rejects. Restart rows restart from kBase, so later slots still
// hold kBase's cells while early ones are drawn.
struct DrawRow {
    const char* name;
    bool restart;
    int eatenBeforeRestart;  // 0: none
    std::vector<Cell> draws;
    int slot;
    Cell expected;
};

using PawnDraws = GameTableTest<DrawRow>;

TEST_P(PawnDraws, SlotLandsOnExpectedCell) {
    const auto& row = GetParam();
    std::vector<Cell> draws = row.draws;
    const auto& tail =
        row.restart ? kRestartCells : std::vector<Cell>(kBase.pawns.begin(), kBase.pawns.end());
    draws.insert(draws.end(), tail.begin(), tail.end());
    if (row.restart) {
        setUp(kBase);
        if (row.eatenBeforeRestart != 0) {
            eat(row.eatenBeforeRestart);
        }
    }
    dice.load(drawsFor(draws));
    row.restart ? game.restart() : game.startUp();
    EXPECT_EQ(pawnCell(row.slot), row.expected);
}

INSTANTIATE_TEST_SUITE_P(
    SetUp, PawnDraws,
    ::testing::Values(
        DrawRow{"StartUpRejectsTopLeft", false, 0, {{1, 1}}, 1, {3, 2}},
        DrawRow{"StartUpRejectsBottomRight", false, 0, {{8, 8}}, 1, {3, 2}},
        DrawRow{"StartUpRejectsWhiteRookStart", false, 0, {{1, 8}}, 1, {3, 2}},
        DrawRow{"StartUpRejectsBlackRookStart", false, 0, {{8, 1}}, 1, {3, 2}},
        DrawRow{"StartUpRedrawsColumnToo", false, 0, {{1, 1}, {7, 1}}, 1, {7, 1}},
        DrawRow{"StartUpRejectsEarlierPawnsCell", false, 0, {{2, 2}, {2, 2}, {2, 3}}, 2, {2, 3}},
        DrawRow{"RestartAcceptsTopLeft", true, 0, {{1, 1}}, 1, {1, 1}},
        DrawRow{"RestartAcceptsBottomRight", true, 0, {{8, 8}}, 1, {8, 8}},
        DrawRow{"RestartRejectsWhiteRookStart", true, 0, {{1, 8}}, 1, {2, 7}},
        DrawRow{"RestartRejectsBlackRookStart", true, 0, {{8, 1}}, 1, {2, 7}},
        DrawRow{"RestartRejectsLaterSlotsOldCell", true, 0, {{3, 6}}, 1, {2, 7}},
        DrawRow{"RestartAcceptsOwnOldCell", true, 0, {{3, 2}}, 1, {3, 2}},
        DrawRow{"RestartAcceptsEatenSlotsOldCell", true, kLastPawn, {{3, 6}}, 1, {3, 6}},
        DrawRow{"RestartRejectsEarlierSlotsNewCell", true, 0, {{2, 2}, {2, 2}}, 2, {2, 7}}),
    rowName);

TEST_F(GameTest, SetUpKeepsTheLastHoverAnalysis) {
    setUp(kBase);
    game.hoverPiece(7, 10, 10);  // pawn (1,3) behind (1,5)
    const GameState before = game.state();
    ASSERT_EQ(std::pair(before.hoverPawns, before.hoverRooks), std::pair(2, 0));
    game.restart();
    const GameState& s = game.state();
    EXPECT_EQ((std::array{s.mx, s.my, s.hoverPawns, s.hoverRooks}),
              (std::array{before.mx, before.my, before.hoverPawns, before.hoverRooks}));
}

// Many random set-ups: whatever the dice say, the pawns come out on distinct free cells.
struct ManySeedsRow {
    const char* name;
    int restarts;
    std::vector<int> eatenBeforeRestart;
};

using ManySeeds = GameTableTest<ManySeedsRow>;

TEST_P(ManySeeds, PawnsOnDistinctAllowedCells) {
    const auto& row = GetParam();
    std::vector<std::string> faults;
    for (unsigned seed = 1; seed <= 200; ++seed) {
        FakePresentation v;
        RecordingDice d(seed);
        Game g(v, d);
        g.startUp();
        for (int r = 0; r < row.restarts; ++r) {
            for (int slot : row.eatenBeforeRestart) {
                g.mutableState().px[slot] = g.mutableState().py[slot] = 0;
                v.controls[slot].top = kParkedTop;
            }
            g.restart();
        }
        const GameState& s = g.state();
        const std::string at = "seed " + std::to_string(seed) + " slot ";
        std::vector<Cell> forbidden{{1, 8}, {8, 1}, {s.x1, s.y1}, {s.x2, s.y2}};
        if (row.restarts == 0) {
            forbidden.insert(forbidden.end(), {{1, 1}, {8, 8}});
        }
        for (int i = 1; i <= kPawnSlots; ++i) {
            const Cell c{s.px[i], s.py[i]};
            if (!c.isValid()) {
                faults.push_back(at + std::to_string(i) + " off the board");
            }
            for (const Cell& f : forbidden) {
                if (c == f) {
                    faults.push_back(at + std::to_string(i) + " on a forbidden cell");
                }
            }
            for (int j = 1; j < i; ++j) {
                if (c == Cell{s.px[j], s.py[j]}) {
                    faults.push_back(at + std::to_string(i) + " shares with " + std::to_string(j));
                }
            }
            if (v.controls[i].left != cellLeft(c) || v.controls[i].top != cellTop(c)) {
                faults.push_back(at + std::to_string(i) + " control not on its cell");
            }
        }
    }
    EXPECT_EQ(join(faults), "");
}

INSTANTIATE_TEST_SUITE_P(SetUp, ManySeeds,
                         ::testing::Values(ManySeedsRow{"StartUp", 0, {}},
                                           ManySeedsRow{"OneRestart", 1, {}},
                                           ManySeedsRow{"TwoRestarts", 2, {}},
                                           ManySeedsRow{"RestartAfterEating", 1, {2, 9, 11}}),
                         rowName);

// --- Hover analysis ---------------------------------------------------------------------

std::string verdict(int cursor, int pawns, int rooks) {
    const std::string shape = cursor == kHandPointer    ? "hand"
                              : cursor == kArrowPointer ? "arrow"
                                                        : "cursor " + std::to_string(cursor);
    return shape + " pawns " + std::to_string(pawns) + " rooks " + std::to_string(rooks);
}

struct HoverRow {
    const char* name;
    Position position;
    ControlId control;  // kBoardControl probes the board at cell; a piece is probed where it stands
    Cell cell;
    std::string expected;
};

using Hover = GameTableTest<HoverRow>;

TEST_P(Hover, Verdict) {
    const auto& row = GetParam();
    setUp(row.position);
    if (row.control == kBoardControl) {
        hoverBoard(row.cell);
    } else {
        game.hoverPiece(row.control, 20, 30);
    }
    const GameState& s = game.state();
    EXPECT_EQ(verdict(view.controls[row.control].cursor, s.hoverPawns, s.hoverRooks), row.expected);
}

const Position kBlackOnRow8 = kBase.withBlack({8, 8});
const Position kBlackBetween = kBase.withBlack({4, 8}).withPawn(1, {6, 8});

INSTANTIATE_TEST_SUITE_P(
    White, Hover,
    ::testing::Values(
        HoverRow{"BoardNextToRook", kBase, kBoardControl, {1, 7}, "hand pawns 0 rooks 0"},
        HoverRow{"BoardUpToFirstPawn", kBase, kBoardControl, {1, 6}, "hand pawns 0 rooks 0"},
        HoverRow{"BoardBehindPawn", kBase, kBoardControl, {1, 4}, "arrow pawns 1 rooks 0"},
        HoverRow{"BoardBehindTwoPawns", kBase, kBoardControl, {1, 1}, "arrow pawns 2 rooks 0"},
        HoverRow{"BoardAlongEmptyRow", kBase, kBoardControl, {2, 8}, "hand pawns 0 rooks 0"},
        HoverRow{"BoardFarEndOfEmptyRow", kBase, kBoardControl, {8, 8}, "hand pawns 0 rooks 0"},
        HoverRow{"BoardDiagonal", kBase, kBoardControl, {2, 7}, "arrow pawns 0 rooks 0"},
        HoverRow{"BoardElsewhere", kBase, kBoardControl, {5, 5}, "arrow pawns 0 rooks 0"},
        HoverRow{"NearestPawnInColumn", kBase, 4, {}, "hand pawns 1 rooks 0"},
        HoverRow{"PawnBehindPawn", kBase, 7, {}, "arrow pawns 2 rooks 0"},
        HoverRow{"PawnOffLine", kBase, 1, {}, "arrow pawns 1 rooks 0"},
        HoverRow{"OwnRook", kBase, kWhiteRookControl, {}, "arrow pawns 0 rooks 1"},
        HoverRow{"OtherRookOffLine", kBase, kBlackRookControl, {}, "arrow pawns 0 rooks 1"},
        HoverRow{
            "OtherRookAlongEmptyRow", kBlackOnRow8, kBlackRookControl, {}, "hand pawns 0 rooks 1"},
        HoverRow{"OtherRookBehindPawn",
                 kBlackOnRow8.withPawn(1, {4, 8}),
                 kBlackRookControl,
                 {},
                 "arrow pawns 1 rooks 1"},
        HoverRow{"PawnBehindOtherRook", kBlackBetween, 1, {}, "arrow pawns 1 rooks 1"},
        HoverRow{
            "BoardBehindOtherRook", kBlackBetween, kBoardControl, {5, 8}, "arrow pawns 0 rooks 1"},
        HoverRow{
            "BoardBeforeOtherRook", kBlackBetween, kBoardControl, {3, 8}, "hand pawns 0 rooks 0"},
        HoverRow{"PawnToTheLeft", kBase.withWhite({7, 5}), 4, {}, "hand pawns 1 rooks 0"},
        HoverRow{"BoardDownColumn",
                 kBase.withWhite({2, 1}),
                 kBoardControl,
                 {2, 8},
                 "hand pawns 0 rooks 0"}),
    rowName);

INSTANTIATE_TEST_SUITE_P(
    Black, Hover,
    ::testing::Values(
        HoverRow{"OtherRookAlongEmptyRow",
                 kBlackOnRow8.blackToMove(),
                 kWhiteRookControl,
                 {},
                 "hand pawns 0 rooks 1"},
        HoverRow{"OtherRookOffLine",
                 kBase.blackToMove(),
                 kWhiteRookControl,
                 {},
                 "arrow pawns 0 rooks 1"},
        HoverRow{
            "OwnRook", kBlackOnRow8.blackToMove(), kBlackRookControl, {}, "arrow pawns 0 rooks 1"},
        HoverRow{"BoardAlongRowOfBlack",
                 kBlackOnRow8.blackToMove(),
                 kBoardControl,
                 {2, 8},
                 "hand pawns 0 rooks 0"},
        HoverRow{"BoardAlongRowOfWhiteOnly",
                 kBlackOnRow8.withWhite({1, 2}).blackToMove(),
                 kBoardControl,
                 {4, 2},
                 "arrow pawns 0 rooks 0"},
        HoverRow{"BoardUpColumn",
                 kBlackOnRow8.blackToMove(),
                 kBoardControl,
                 {8, 2},
                 "hand pawns 0 rooks 0"},
        HoverRow{"PawnInColumn",
                 kBase.withPawn(kLastPawn, {8, 5}).blackToMove(),
                 kLastPawn,
                 {},
                 "hand pawns 1 rooks 0"},
        HoverRow{"BoardBehindPawn",
                 kBase.withPawn(kLastPawn, {8, 5}).blackToMove(),
                 kBoardControl,
                 {8, 6},
                 "arrow pawns 1 rooks 0"},
        HoverRow{"PawnBehindWhite",
                 kBase.withWhite({5, 1}).withPawn(1, {2, 1}).blackToMove(),
                 1,
                 {},
                 "arrow pawns 1 rooks 1"},
        HoverRow{"PawnInWhitesLineOnly",
                 kBase.withPawn(1, {1, 6}).blackToMove(),
                 1,
                 {},
                 "arrow pawns 1 rooks 0"}),
    rowName);

struct InertHoverRow {
    const char* name;
    bool afterGameEnded;
};

void whiteEatsBlack(GameFixture& f) {
    f.setUp(kBase.withBlack({1, 7}));
    f.game.clickPiece(kBlackRookControl, 5, 5);
}

using InertBoardHover = GameTableTest<InertHoverRow>;

// The board keeps whatever cursor it had once no game is in progress.
TEST_P(InertBoardHover, DoesNothing) {
    if (GetParam().afterGameEnded) {
        whiteEatsBlack(*this);
    }
    view.controls[kBoardControl].cursor = kHandPointer;
    const GameState before = game.state();
    const bool handled = hoverBoard({1, 7});
    EXPECT_EQ((std::tuple{handled, view.controls[kBoardControl].cursor, game.state().mx,
                          game.state().my}),
              (std::tuple{false, kHandPointer, before.mx, before.my}));
}

INSTANTIATE_TEST_SUITE_P(Hover, InertBoardHover,
                         ::testing::Values(InertHoverRow{"BeforeFirstGame", false},
                                           InertHoverRow{"AfterGameEnded", true}),
                         rowName);

// --- Clicks -----------------------------------------------------------------------------

struct PawnCaptureRow {
    const char* name;
    Position position;
    int slot;  // the pawn eaten
    int x, y;  // where on the pawn the click lands
    std::pair<int, int> scores;
    const char* whitePoints;
    const char* blackPoints;
    const char* sideAfter;
};

using PawnCapture = GameTableTest<PawnCaptureRow>;

TEST_P(PawnCapture, MovesTheRookParksThePawnAndScores) {
    const auto& row = GetParam();
    setUp(row.position);
    const bool white = row.position.turn == 0;
    const ControlId mover = white ? kWhiteRookControl : kBlackRookControl;
    const Cell target = pawnCell(row.slot);
    const int pawnLeft = view.controls[row.slot].left;
    const std::size_t mark = view.log.size();
    EXPECT_TRUE(game.clickPiece(row.slot, row.x, row.y));

    const GameState& s = game.state();
    EXPECT_EQ(std::pair(view.controls[mover].left, view.controls[mover].top),
              std::pair(cellLeft(target), cellTop(target)));
    EXPECT_EQ((white ? Cell{s.x1, s.y1} : Cell{s.x2, s.y2}), target);
    EXPECT_EQ(std::pair(view.controls[row.slot].left, view.controls[row.slot].top),
              std::pair(pawnLeft, kParkedTop));
    EXPECT_EQ(pawnCell(row.slot), (Cell{0, 0}));
    EXPECT_EQ(std::pair(s.whitePoints, s.blackPoints), row.scores);
    EXPECT_EQ(view.whitePoints, row.whitePoints);
    EXPECT_EQ(view.blackPoints, row.blackPoints);
    EXPECT_EQ(view.sideToMove, row.sideAfter);
    EXPECT_EQ(s.turn, 1 - row.position.turn);
    EXPECT_TRUE(s.playing);
    const std::string id = std::to_string(mover);
    EXPECT_EQ(logSince(mark),
              (std::vector<std::string>{"L" + id, "T" + id, "side", "T" + std::to_string(row.slot),
                                        white ? "white-points" : "black-points"}));
}

INSTANTIATE_TEST_SUITE_P(
    Clicks, PawnCapture,
    ::testing::Values(PawnCaptureRow{"White",
                                     kBase,
                                     4,
                                     10,
                                     10,
                                     {1, 0},
                                     "Белая ладья - 1",
                                     "Черная ладья - 0",
                                     kBlackRookText},  // (1,5), nothing between
                      PawnCaptureRow{"Black",
                                     kBase.withPawn(kLastPawn, {8, 5}).blackToMove(),
                                     kLastPawn,
                                     49,
                                     0,
                                     {0, 1},
                                     "Белая ладья - 0",
                                     "Черная ладья - 1",
                                     kWhiteRookText}),
    rowName);

struct BoardMoveRow {
    const char* name;
    Position position;
    Cell target;
    ControlId mover;
    const char* sideAfter;
};

using BoardMove = GameTableTest<BoardMoveRow>;

// A board move only moves the rook (left, then top) and passes the turn.
TEST_P(BoardMove, MovesAndPassesTurn) {
    const auto& row = GetParam();
    setUp(row.position);
    const std::size_t mark = view.log.size();
    EXPECT_TRUE(clickBoard(row.target));

    const std::string id = std::to_string(row.mover);
    EXPECT_EQ(logSince(mark), (std::vector<std::string>{"L" + id, "T" + id, "side"}));
    EXPECT_EQ(controlCell(row.mover), row.target);
    EXPECT_EQ(view.sideToMove, row.sideAfter);
    EXPECT_EQ(game.state().turn, 1 - row.position.turn);
    EXPECT_TRUE(game.state().playing);
}

INSTANTIATE_TEST_SUITE_P(
    Clicks, BoardMove,
    ::testing::Values(
        BoardMoveRow{"White", kBase, {1, 6}, kWhiteRookControl, kBlackRookText},
        BoardMoveRow{"WhiteAlongRow", kBase, {8, 8}, kWhiteRookControl, kBlackRookText},
        BoardMoveRow{"Black", kBase.blackToMove(), {2, 1}, kBlackRookControl, kWhiteRookText},
        BoardMoveRow{
            "BlackDownColumn", kBase.blackToMove(), {8, 7}, kBlackRookControl, kWhiteRookText}),
    rowName);

struct NoOpClickRow {
    const char* name;
    std::function<void(GameFixture&)> prepare;  // may leave a stale verdict behind
    ControlId control;
    Cell cell;  // for the board
};

using NoOpClick = GameTableTest<NoOpClickRow>;

TEST_P(NoOpClick, ChangesNothing) {
    const auto& row = GetParam();
    row.prepare(*this);
    const auto before = snapshot();
    const bool moved =
        row.control == kBoardControl ? clickBoard(row.cell) : game.clickPiece(row.control, 20, 30);
    EXPECT_FALSE(moved);
    EXPECT_EQ(snapshot(), before);
}

auto inBase(void (*after)(GameFixture&) = nullptr) {
    return [after](GameFixture& f) {
        f.setUp(kBase);
        if (after != nullptr) {
            after(f);
        }
    };
}

INSTANTIATE_TEST_SUITE_P(
    Clicks, NoOpClick,
    ::testing::Values(
        NoOpClickRow{"BoardBehindPawn", inBase(), kBoardControl, {1, 4}},
        NoOpClickRow{"BoardDiagonal", inBase(), kBoardControl, {2, 7}},
        NoOpClickRow{"PawnBehindPawn", inBase(), 7, {}},
        NoOpClickRow{"PawnOffLine", inBase(), 1, {}},
        NoOpClickRow{"OwnRook", inBase(), kWhiteRookControl, {}},
        NoOpClickRow{"OtherRookOffLine", inBase(), kBlackRookControl, {}},
        NoOpClickRow{"BoardBeforeFirstGame", [](GameFixture&) {}, kBoardControl, {1, 7}},
        // The board still shows the hand from (1,7) when the click lands on (1,4).
        NoOpClickRow{"StaleHandOnBoard",
                     inBase([](GameFixture& f) {
                         f.hoverBoard({1, 7});
                     }),
                     kBoardControl,
                     {1, 4}},
        NoOpClickRow{"StaleHandOnPawn",
                     inBase([](GameFixture& f) { f.view.controls[7].cursor = kHandPointer; }),
                     7,
                     {}},
        NoOpClickRow{"BoardAfterGameEnded", whiteEatsBlack, kBoardControl, {1, 6}},
        NoOpClickRow{"PieceShowingHandAfterGameEnded",
                     [](GameFixture& f) {
                         whiteEatsBlack(f);
                         f.game.hoverPiece(4, 20, 30);  // (1,5), clear of (1,7)
                         ASSERT_EQ(f.view.controls[4].cursor, kHandPointer);
                     },
                     4,
                     {}}),
    rowName);

struct RookCaptureRow {
    const char* name;
    Position position;
    ControlId victim;
    const char* message;
    const char* sideAfter;
};

using RookCapture = GameTableTest<RookCaptureRow>;

TEST_P(RookCapture, EndsTheGame) {
    const auto& row = GetParam();
    setUp(row.position);
    const ControlId mover = row.victim == kBlackRookControl ? kWhiteRookControl : kBlackRookControl;
    const Cell victimCell = controlCell(row.victim);
    const int victimLeft = view.controls[row.victim].left;
    EXPECT_TRUE(game.clickPiece(row.victim, 20, 30));

    const GameState& s = game.state();
    EXPECT_EQ(view.results, std::vector<std::string>{row.message});
    EXPECT_FALSE(s.playing);
    EXPECT_EQ(std::pair(view.controls[row.victim].left, view.controls[row.victim].top),
              std::pair(victimLeft, kParkedTop));
    EXPECT_EQ(controlCell(mover), victimCell);
    const Cell victimVars = row.victim == kBlackRookControl ? Cell{s.x2, s.y2} : Cell{s.x1, s.y1};
    EXPECT_EQ(victimVars,
              row.victim == kBlackRookControl ? row.position.black : row.position.white);
    EXPECT_EQ(view.sideToMove, row.sideAfter);
    EXPECT_EQ(s.turn, 1 - row.position.turn);
}

INSTANTIATE_TEST_SUITE_P(
    Clicks, RookCapture,
    ::testing::Values(RookCaptureRow{"WhiteEatsBlack", kBlackOnRow8, kBlackRookControl,
                                     kWhiteWinsText, kBlackRookText},
                      RookCaptureRow{"BlackEatsWhite", kBlackOnRow8.blackToMove(),
                                     kWhiteRookControl, kBlackWinsText, kWhiteRookText}),
    rowName);

// Ten pawns gone; the mover eats slot 4, the last one. Scores are before that capture.
struct LastPawnRow {
    const char* name;
    int turn;
    int whitePoints;
    int blackPoints;
    const char* message;
};

using LastPawn = GameTableTest<LastPawnRow>;

TEST_P(LastPawn, HigherScoreWins) {
    const auto& row = GetParam();
    // Black stands on row 5 to reach (1,5); white reaches it up column 1.
    setUp(kBase.withBlack({8, 5}));
    for (int i = 1; i <= kPawnSlots; ++i) {
        if (i != 4) {
            eat(i);
        }
    }
    GameState& s = game.mutableState();
    s.turn = row.turn;
    s.whitePoints = row.whitePoints;
    s.blackPoints = row.blackPoints;
    game.clickPiece(4, 20, 30);
    EXPECT_EQ((std::pair{view.results, game.state().playing}),
              (std::pair{std::vector<std::string>{row.message}, false}));
}

INSTANTIATE_TEST_SUITE_P(Clicks, LastPawn,
                         ::testing::Values(LastPawnRow{"BlackTakesLead", 1, 5, 5, kBlackWinsText},
                                           LastPawnRow{"WhiteKeepsLead", 1, 6, 4, kWhiteWinsText},
                                           LastPawnRow{"WhiteTakesLead", 0, 5, 5, kWhiteWinsText},
                                           LastPawnRow{"BlackKeepsLead", 0, 4, 6, kBlackWinsText}),
                         rowName);

TEST_F(GameTest, EatingAPawnWithOthersLeftDoesNotEnd) {
    setUp(kBase);
    for (int i = 1; i <= kPawnSlots; ++i) {
        if (i != 4 && i != 7) {
            eat(i);
        }
    }
    game.clickPiece(4, 20, 30);
    EXPECT_EQ((std::pair{view.results.size(), game.state().playing}), (std::pair{0UL, true}));
}

// Two separate clicks at one spot: the first moves white's rook under the still mouse, the
// second lands on the board or on the rook itself and is judged afresh for black. It must
// not put two pieces on one cell.
struct SecondClickRow {
    const char* name;
    Position position;
    ControlId first;  // kBoardControl or the pawn eaten by the first click
    Cell target;
    ControlId second;  // kBoardControl or kWhiteRookControl
};

using SecondClick = GameTableTest<SecondClickRow>;

TEST_P(SecondClick, NeverTwoPiecesOnOneCell) {
    const auto& row = GetParam();
    setUp(row.position);
    constexpr int dx = 17;
    constexpr int dy = 33;
    if (row.first == kBoardControl) {
        ASSERT_TRUE(hoverBoard(row.target, dx, dy));
        ASSERT_EQ(view.controls[kBoardControl].cursor, kHandPointer);
        clickBoard(row.target, dx, dy);
    } else {
        game.hoverPiece(row.first, dx, dy);
        game.clickPiece(row.first, dx, dy);
    }
    ASSERT_EQ(controlCell(kWhiteRookControl), row.target);

    if (row.second == kBoardControl) {
        clickBoard(row.target, dx, dy);
    } else {
        game.clickPiece(kWhiteRookControl, dx, dy);
    }
    EXPECT_EQ(clashes(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Clicks, SecondClick,
    ::testing::Values(
        SecondClickRow{"BoardThenBoardBlackOffLine", kBase, kBoardControl, {1, 6}, kBoardControl},
        SecondClickRow{
            "BoardThenRookBlackOffLine", kBase, kBoardControl, {1, 6}, kWhiteRookControl},
        SecondClickRow{"BoardThenBoardBlackInLine",
                       kBase.withPawn(4, {2, 5}).withPawn(7, {2, 3}),
                       kBoardControl,
                       {1, 1},
                       kBoardControl},
        SecondClickRow{"BoardThenRookBlackInLine",
                       kBase.withPawn(4, {2, 5}).withPawn(7, {2, 3}),
                       kBoardControl,
                       {1, 1},
                       kWhiteRookControl},
        SecondClickRow{"PawnThenBoardBlackOffLine", kBase, 4, {1, 5}, kBoardControl},
        SecondClickRow{"PawnThenRookBlackOffLine", kBase, 4, {1, 5}, kWhiteRookControl},
        SecondClickRow{
            "PawnThenBoardBlackInLine", kBase.withBlack({8, 5}), 4, {1, 5}, kBoardControl},
        SecondClickRow{
            "PawnThenRookBlackInLine", kBase.withBlack({8, 5}), 4, {1, 5}, kWhiteRookControl}),
    rowName);

// --- Random games against an independent referee ----------------------------------------

// Follows a game from where the pieces stand, by the tests' own rook rule.
struct Referee {
    std::array<Cell, kBlackRookControl + 1> cell{};  // by control id
    std::array<bool, kBlackRookControl + 1> gone{};
    int turn = 0;
    std::array<int, 2> score{};
    bool over = false;
    std::vector<std::string> results;

    explicit Referee(const FakePresentation& v) {
        for (ControlId id = 1; id <= kBlackRookControl; ++id) {
            cell[id] = cellAt(v.controls[id].left, v.controls[id].top);
        }
    }
    ControlId mover() const { return turn == 0 ? kWhiteRookControl : kBlackRookControl; }
    ControlId occupant(Cell c) const {
        for (ControlId id = 1; id <= kBlackRookControl; ++id) {
            if (!gone[id] && cell[id] == c) {
                return id;
            }
        }
        return kBoardControl;
    }
    Board board() const {
        Board b;
        for (ControlId id = 1; id <= kBlackRookControl; ++id) {
            if (!gone[id]) {
                b[cell[id]] = id == kWhiteRookControl   ? Piece::white
                              : id == kBlackRookControl ? Piece::black
                                                        : Piece::pawn;
            }
        }
        return b;
    }
    bool legal(Cell t) const { return rookMayGo(board(), cell[mover()], t); }
    void play(Cell t) {
        const ControlId victim = occupant(t);
        cell[mover()] = t;
        if (victim != kBoardControl) {
            gone[victim] = true;
            if (victim <= kPawnSlots) {
                ++score[turn];
            } else {
                over = true;
                results.push_back(turn == 0 ? kWhiteWinsText : kBlackWinsText);
            }
        }
        bool pawnsLeft = false;
        for (int i = 1; i <= kPawnSlots; ++i) {
            pawnsLeft = pawnsLeft || !gone[i];
        }
        if (!over && !pawnsLeft) {
            over = true;
            results.push_back(score[0] > score[1] ? kWhiteWinsText : kBlackWinsText);
        }
        turn = 1 - turn;
    }
};

// Differences between the referee's expectation and the game, read from the windows.
std::string differences(const Referee& ref, const FakePresentation& v, const GameState& s) {
    std::vector<std::string> d;
    for (ControlId id = 1; id <= kBlackRookControl; ++id) {
        const auto& c = v.controls[id];
        const Cell at = ref.cell[id];
        const int left = squareLeft(at);
        const int top = ref.gone[id] ? kParkedTop : squareTop(at);
        if (c.left != left || c.top != top) {
            d.push_back("control " + std::to_string(id) + " misplaced");
        }
    }
    if (Cell{s.x1, s.y1} != ref.cell[kWhiteRookControl] ||
        Cell{s.x2, s.y2} != ref.cell[kBlackRookControl]) {
        d.push_back("rook variables");
    }
    if (s.whitePoints != ref.score[0] || s.blackPoints != ref.score[1]) {
        d.push_back("scores");
    }
    if (s.turn != ref.turn || v.sideToMove != (ref.turn == 0 ? kWhiteRookText : kBlackRookText)) {
        d.push_back("side to move");
    }
    if (s.playing == ref.over || v.results != ref.results) {
        d.push_back("end of game");
    }
    if (v.whitePoints != kWhitePointsPrefix + std::to_string(ref.score[0]) ||
        v.blackPoints != kBlackPointsPrefix + std::to_string(ref.score[1])) {
        d.push_back("points texts");
    }
    return join(d);
}

TEST(RandomGames, HandShowsExactlyTheLegalMoves) {
    FakePresentation view;
    RecordingDice dice(20240611);
    Game game(view, dice);
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> pixel(0, 49);
    int games = 0;
    int moves = 0;
    for (; games < 30; ++games) {
        if (games == 0) {
            game.startUp();
        } else {
            view.results.clear();  // the referee judges one game at a time
            game.restart();
        }
        Referee ref(view);
        for (int move = 0; !ref.over; ++move, ++moves) {
            SCOPED_TRACE("game " + std::to_string(games) + " move " + std::to_string(move));
            ASSERT_LT(move, 1000) << "game does not end";
            std::vector<Cell> legal;
            std::vector<std::string> wrong;
            for (int col = 1; col <= 8; ++col) {
                for (int row = 1; row <= 8; ++row) {
                    const Cell c{col, row};
                    const ControlId id = ref.occupant(c);
                    const int x = pixel(rng);
                    const int y = pixel(rng);
                    if (id == kBoardControl) {
                        game.boardHovered((col - 1) * 50 + x, (row - 1) * 50 + y);
                    } else {
                        game.hoverPiece(id, x, y);
                    }
                    const bool hand = view.controls[id].cursor == kHandPointer;
                    if (hand != ref.legal(c)) {
                        wrong.push_back(std::to_string(col) + "," + std::to_string(row));
                    }
                    if (ref.legal(c)) {
                        legal.push_back(c);
                    }
                }
            }
            ASSERT_EQ(join(wrong), "") << "cells whose hand disagrees with the referee";
            ASSERT_FALSE(legal.empty());

            const Cell t =
                legal[std::uniform_int_distribution<std::size_t>(0, legal.size() - 1)(rng)];
            const ControlId id = ref.occupant(t);
            if (id == kBoardControl) {
                game.boardClicked((t.col - 1) * 50 + pixel(rng), (t.row - 1) * 50 + pixel(rng));
            } else {
                game.clickPiece(id, pixel(rng), pixel(rng));
            }
            ref.play(t);
            ASSERT_EQ(differences(ref, view, game.state()), "");
        }
        ASSERT_FALSE(game.boardHovered(100, 100));
    }
    EXPECT_GT(moves, games);  // the games were played, not ended at once
}

// --- Read-only questions for a screen reader ---------------------------------------------

// Every field, so a query that writes anything at all shows.
auto allOf(const GameState& s) {
    return std::tuple(s.whitePoints, s.blackPoints, s.x1, s.y1, s.x2, s.y2, s.mx, s.my, s.turn,
                      s.hoverPawns, s.hoverRooks, s.px, s.py, s.playing);
}

struct QueryRow {
    const char* name;
    Cell white;
    Cell black;
    std::vector<Cell> pawns;  // slots 1, 2, ...; the rest eaten
    int turn;
    bool playing;
    Cell cell;
    bool reachable;
};

// Positions laid out directly, each piece's control on its cell, after an earlier analysis
// elsewhere left its scratch values and pointers.
class MoveQuery : public ::testing::TestWithParam<QueryRow> {
protected:
    void arrange(const QueryRow& r) {
        GameState& s = game.mutableState();
        s = GameState{};
        s.x1 = r.white.col;
        s.y1 = r.white.row;
        s.x2 = r.black.col;
        s.y2 = r.black.row;
        s.turn = r.turn;
        s.playing = r.playing;
        s.mx = 4;
        s.my = 6;
        s.hoverPawns = 3;
        s.hoverRooks = 1;
        put(kWhiteRookControl, r.white);
        put(kBlackRookControl, r.black);
        for (int i = 1; i <= kPawnSlots; ++i) {
            const std::size_t k = static_cast<std::size_t>(i - 1);
            const Cell c = k < r.pawns.size() ? r.pawns[k] : Cell{};
            s.px[i] = c.col;
            s.py[i] = c.row;
            if (c.isValid()) {
                put(i, c);
            } else {
                view.controls[i].top = kParkedTop;
            }
        }
        for (auto& control : view.controls) {
            control.cursor = kHandPointer;
        }
    }
    void put(ControlId id, Cell c) {
        view.controls[id].left = cellLeft(c);
        view.controls[id].top = cellTop(c);
    }
    // The control a player's mouse would be over on the cell.
    ControlId controlOn(Cell c) const {
        for (ControlId id = 1; id <= kBlackRookControl; ++id) {
            if (view.controls[id].left == cellLeft(c) && view.controls[id].top == cellTop(c)) {
                return id;
            }
        }
        return kBoardControl;
    }

    FakePresentation view;
    RecordingDice dice;
    Game game{view, dice};
};

TEST_P(MoveQuery, AnswersAsThePointerWithoutTouchingAnything) {
    const QueryRow& row = GetParam();
    arrange(row);
    const auto before = allOf(game.state());
    std::vector<int> cursors;
    for (const auto& c : view.controls) {
        cursors.push_back(c.cursor);
    }

    EXPECT_EQ(game.mayMoveTo(row.cell), row.reachable);
    EXPECT_EQ(allOf(game.state()), before);
    EXPECT_TRUE(view.log.empty());
    for (std::size_t id = 0; id < view.controls.size(); ++id) {
        EXPECT_EQ(view.controls[id].cursor, cursors[id]) << "control " << id;
    }

    // After the game the pieces still show verdicts that a click refuses; there the query
    // follows the click.
    if (row.playing) {
        const ControlId id = controlOn(row.cell);
        if (id == kBoardControl) {
            game.boardHovered((row.cell.col - 1) * kCellSize + 20,
                              (row.cell.row - 1) * kCellSize + 30);
        } else {
            game.hoverPiece(id, 20, 30);
        }
        EXPECT_EQ(view.controls[id].cursor == kHandPointer, row.reachable) << "pointer disagrees";
    }
}

// White on (1,8), black on (8,1); column 1 holds pawns on (1,5) and (1,3), row 8 is empty.
const std::vector<Cell> kQueryPawns{{1, 5}, {1, 3}, {3, 2}, {4, 4}, {6, 6}};

INSTANTIATE_TEST_SUITE_P(
    Query, MoveQuery,
    ::testing::Values(
        QueryRow{"EmptyNextToRook", {1, 8}, {8, 1}, kQueryPawns, 0, true, {1, 7}, true},
        QueryRow{"EmptyUpToPawn", {1, 8}, {8, 1}, kQueryPawns, 0, true, {1, 6}, true},
        QueryRow{"EmptyBehindPawn", {1, 8}, {8, 1}, kQueryPawns, 0, true, {1, 4}, false},
        QueryRow{"NearestPawn", {1, 8}, {8, 1}, kQueryPawns, 0, true, {1, 5}, true},
        QueryRow{"PawnBehindPawn", {1, 8}, {8, 1}, kQueryPawns, 0, true, {1, 3}, false},
        QueryRow{"FarEndOfEmptyRow", {1, 8}, {8, 1}, kQueryPawns, 0, true, {8, 8}, true},
        QueryRow{"Diagonal", {1, 8}, {8, 1}, kQueryPawns, 0, true, {2, 7}, false},
        QueryRow{"OffRowAndColumn", {1, 8}, {8, 1}, kQueryPawns, 0, true, {5, 5}, false},
        QueryRow{"PawnOffLine", {1, 8}, {8, 1}, kQueryPawns, 0, true, {4, 4}, false},
        QueryRow{"OwnRook", {1, 8}, {8, 1}, kQueryPawns, 0, true, {1, 8}, false},
        QueryRow{"OtherRookOffLine", {1, 8}, {8, 1}, kQueryPawns, 0, true, {8, 1}, false},
        QueryRow{"OtherRookAlongEmptyRow", {1, 8}, {8, 8}, kQueryPawns, 0, true, {8, 8}, true},
        QueryRow{"OtherRookBehindPawn", {1, 8}, {8, 8}, {{4, 8}}, 0, true, {8, 8}, false},
        QueryRow{"PawnBehindOtherRook", {1, 8}, {4, 8}, {{6, 8}}, 0, true, {6, 8}, false},
        QueryRow{"EmptyBehindOtherRook", {1, 8}, {4, 8}, {{6, 8}}, 0, true, {5, 8}, false},
        QueryRow{"EmptyBeforeOtherRook", {1, 8}, {4, 8}, {{6, 8}}, 0, true, {3, 8}, true},
        QueryRow{"BlackDownColumn", {1, 8}, {8, 1}, kQueryPawns, 1, true, {8, 7}, true},
        QueryRow{"BlackOwnRook", {1, 8}, {8, 1}, kQueryPawns, 1, true, {8, 1}, false},
        QueryRow{"BlackTakesWhite", {1, 1}, {8, 1}, kQueryPawns, 1, true, {1, 1}, true},
        QueryRow{"BlackPawnInWhitesLineOnly", {1, 8}, {8, 1}, kQueryPawns, 1, true, {1, 5}, false},
        QueryRow{"GameOver", {1, 8}, {8, 1}, kQueryPawns, 0, false, {1, 7}, false},
        QueryRow{"GameOverNextPawn", {1, 8}, {8, 1}, kQueryPawns, 0, false, {1, 5}, false}),
    rowName);

TEST(CellQuery, OccupantAndChessName) {
    FakePresentation view;
    RecordingDice dice;
    Game game(view, dice);
    GameState& s = game.mutableState();
    s.x1 = 1;
    s.y1 = 8;
    s.x2 = 8;
    s.y2 = 1;
    s.px[2] = 3;  // slot 1 eaten, so (0,0)
    s.py[2] = 4;
    using O = Game::Occupant;
    struct Row {
        Cell cell;
        O occupant;
        const char* name;
    };
    for (const Row& r : {Row{{1, 8}, O::whiteRook, "a1"}, Row{{8, 1}, O::blackRook, "h8"},
                         Row{{3, 4}, O::pawn, "c5"}, Row{{5, 5}, O::none, "e4"},
                         Row{{1, 1}, O::none, "a8"}, Row{{8, 8}, O::none, "h1"}}) {
        EXPECT_EQ(game.occupant(r.cell), r.occupant) << r.name;
        EXPECT_EQ((std::string{fileLetter(r.cell), rankDigit(r.cell)}), r.name);
    }
}

}  // namespace
}  // namespace test
}  // namespace veltary
