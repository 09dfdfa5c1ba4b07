/*
 * Drives a Game through start-up, restart, hover and click calls and compares its state, and what
 * it tells a FakePresentation, with hand-written tables and with a Referee. GameFixture holds the
 * view, the dice and the game; it sends each hover or click to the piece shown on the cell, or to
 * the board if there is none, as a mouse would. Most table rows start from kBase, changed by
 * Position's copying helpers and laid out by arrange, while set-up tests load RecordingDice with
 * draws that lead to known cells. The random games at the end let the referee play along from the
 * same start and compare both sides after each move. Cells are written {column, row}, with row 8
 * as chess rank 1.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "fakepresentation.h"
#include "game.h"
#include "printers.h"
#include "referee.h"
#include "rows.h"
#include "texts.h"

namespace veltary::test {
namespace {

using fakes::FakePresentation;
using fakes::RecordingDice;

// The arrays are indexed by std::size_t while slots and piece numbers are ints, so the conversion
// is made here. A negative argument would wrap to a huge index.
constexpr std::size_t at(int i) {
    return static_cast<std::size_t>(i);
}

// The last slot, 10. On kBase it holds (3,6), away from column 1 and the edge rows, so rows can
// move it to (8,5) without opening or closing another line they test.
constexpr int kLastPawn = kPawnCount - 1;
constexpr Cell kWhiteStart{1, 8};
constexpr Cell kBlackStart{8, 1};

// A position for Game::arrange, made from kBase by small changes.
struct Position {
    // The helpers below are const and return a changed copy, so they chain and leave kBase as it
    // was. A chain applies from left to right: a later call for the same slot or rook wins.
    GameState s;

    // Passing std::nullopt empties the slot, which is how an eaten pawn is represented.
    Position withPawn(int slot, std::optional<Cell> c) const {
        Position p = *this;
        p.s.pawns[at(slot)] = c;
        return p;
    }
    Position withWhite(Cell c) const {
        Position p = *this;
        p.s.whiteRook = c;
        return p;
    }
    Position withBlack(Cell c) const {
        Position p = *this;
        p.s.blackRook = c;
        return p;
    }
    Position blackToMove() const {
        Position p = *this;
        p.s.toMove = Side::black;
        return p;
    }
    Position withPoints(int white, int black) const {
        Position p = *this;
        p.s.whitePoints = white;
        p.s.blackPoints = black;
        return p;
    }
    // Clears only the playing flag. The pieces, the points and the side to move stay, so the same
    // lines remain open after the end.
    Position ended() const {
        Position p = *this;
        p.s.playing = false;
        return p;
    }
    // Empties every slot not listed. It does not fill a listed slot that is already empty;
    // withPawn afterwards can fill or move one, as in onlyPawns({1}).withPawn(1, ...).
    Position onlyPawns(std::vector<int> slots) const {
        Position p = *this;
        for (int i = 0; i < kPawnCount; ++i) {
            if (std::find(slots.begin(), slots.end(), i) == slots.end()) {
                p.s.pawns[at(i)].reset();
            }
        }
        return p;
    }
};

// Column 1 holds only slot 3 on (1,5) and slot 6 on (1,3); rows 1, 7 and 8 are empty.
const std::array<Cell, kPawnCount> kBaseCells{
    {{3, 2}, {4, 2}, {5, 2}, {1, 5}, {6, 2}, {3, 4}, {1, 3}, {4, 4}, {5, 4}, {6, 4}, {3, 6}}};

// The side to move and the points keep GameState's defaults, and the tables count on those being
// white and 0:0. Dynamic initialisation runs in order of definition within this file, so
// kBaseCells has to stand above this and the derived positions below it.
const Position kBase = [] {
    Position p;
    p.s.whiteRook = kWhiteStart;
    p.s.blackRook = kBlackStart;
    p.s.playing = true;
    for (int i = 0; i < kPawnCount; ++i) {
        p.s.pawns[at(i)] = kBaseCells[at(i)];
    }
    return p;
}();
// Both rooks stand on the empty row 8, at columns 1 and 8, so either can take the other.
const Position kBlackOnRow8 = kBase.withBlack({8, 8});
// On row 8 white is at column 1, black at 4 and a pawn at 6. White may reach columns 2 to 4, and
// everything from 5 on is hidden behind black.
const Position kBlackBetween = kBase.withBlack({4, 8}).withPawn(0, Cell{6, 8});

// Disjoint from kBase, so a restart drawing these never meets an old cell.
const std::vector<Cell> kRestartCells{{2, 7}, {3, 7}, {4, 7}, {5, 7}, {6, 7}, {7, 7},
                                      {2, 6}, {4, 6}, {5, 6}, {6, 6}, {7, 6}};

// Turns cells into the rolls that produce them: zero-based column first, then zero-based row. The
// cell (3,2) becomes 2, 1. Swapping the two pushes would transpose every loaded position.
template <class Cells>
std::vector<int> drawsFor(const Cells& cells) {
    std::vector<int> v;
    for (const Cell& c : cells) {
        v.push_back(c.col - 1);
        v.push_back(c.row - 1);
    }
    return v;
}

// Callers use an empty result to mean that nothing went wrong, so comparing it with "" prints
// every fault at once when the check fails.
std::string join(const std::vector<std::string>& v) {
    std::string s;
    for (const auto& e : v) {
        s += s.empty() ? "" : "; ";
        s += e;
    }
    return s;
}

// Must match, character for character, what the fake view writes to its log when a piece is
// placed.
std::string place(int piece, Cell c) {
    return "place " + std::to_string(piece) + " " + cellText(c);
}

const char* winText(Side s) {
    return s == Side::white ? kWhiteWinsText : kBlackWinsText;
}

// Kept free of any GoogleTest base, so that RandomGame can be created many times inside one test
// and table rows can take a plain GameFixture& in their callbacks.
class GameFixture {
public:
    // What laying the position out tells the view is no part of any test's log.
    void arrange(const Position& p) {
        // Clearing comes after laying out, so the log starts empty for the test. Only the log is
        // cleared; news and results are left to the tests that need them empty.
        game.arrange(p.s);
        view.log.clear();
    }
    void startUpOn(const std::array<Cell, kPawnCount>& cells) {
        // The rolls must be loaded before startUp, because that call draws the pawns at once. No
        // cell of kBaseCells is refused, so slot i ends on cells[i] when given that array.
        dice.load(drawsFor(cells));
        game.startUp();
    }

    // The picture the mouse is over on a cell, as the windows show it: a piece, or the board.
    std::optional<int> pieceOn(Cell c) const {
        // Searches what the view shows, not the game's state, because that is what a mouse would
        // meet. An eaten piece is shown nowhere and never matches. If two pieces shared a cell the
        // lower number would win and hide the other, which is why clashes are looked for
        // separately.
        for (int piece = 0; piece < kPieceCount; ++piece) {
            if (view.shown[at(piece)] == c) {
                return piece;
            }
        }
        return std::nullopt;
    }
    // The result depends on the picture present at the moment of the call, so a hover after a move
    // can go to a different piece than before it.
    void hover(Cell c) {
        if (const auto piece = pieceOn(c)) {
            game.hoverPiece(*piece, c);
        } else {
            game.hoverBoard(c);
        }
    }
    // Returns the game's own answer: true if the click moved a rook.
    bool click(Cell c) {
        const auto piece = pieceOn(c);
        return piece ? game.clickPiece(*piece, c) : game.clickBoard(c);
    }
    // What a hover at `c` tells the view; a click there tells it first, before anything else.
    std::vector<std::string> hoverTells(Cell c, bool overBoard) {
        // The referee is built afresh from the current state, so this has to be called before the
        // click whose log it predicts. Afterwards the turn has passed and the answer would be for
        // the other side.
        const Referee ref = refereeOf(game.state());
        const auto piece = pieceOn(c);
        if (overBoard) {
            if (!game.state().playing)
                return {};
            // With a piece on the cell the board's verdict is an arrow even when the referee
            // allows the move, since the rook gets there by a click on the piece.
            return {std::string("board ") + (!piece && ref.mayMove(c) ? "hand" : "arrow")};
        }
        // Before the first game no piece is shown yet; the white rook stands for any.
        return {"piece " + std::to_string(piece.value_or(kWhiteRook)) +
                (ref.pieceShowsHand(c) ? " hand" : " arrow")};
    }
    // Empty means the view has not been told a verdict for that target since the last
    // forgetVerdicts, which differs from having been told false.
    std::optional<bool> verdictAt(Cell c) const {
        const auto piece = pieceOn(c);
        return piece ? view.pieceVerdicts[at(*piece)] : view.boardVerdict;
    }
    // Without this a verdict left from an earlier hover could pass for the answer to the next one.
    void forgetVerdicts() {
        view.boardVerdict.reset();
        view.pieceVerdicts = {};
    }

    // The mark is view.log.size() taken earlier. No arrange may come in between, because it
    // empties the log and the mark would then lie past its end.
    std::vector<std::string> logSince(std::size_t mark) const {
        return {view.log.begin() + static_cast<std::ptrdiff_t>(mark), view.log.end()};
    }

    // The board as the view shows it; two pieces on one cell are listed in `clashes`.
    Board shownBoard(std::vector<std::string>* clashes = nullptr) const {
        Board b;
        for (int piece = 0; piece < kPieceCount; ++piece) {
            const auto& c = view.shown[at(piece)];
            if (!c) {
                continue;
            }
            // The second piece overwrites the first in the board below. As rooks have the highest
            // numbers, a rook would cover an uneaten pawn and the board alone would look right, so
            // the clash has to be noted here.
            if (b[*c] != Piece::none && clashes != nullptr) {
                clashes->push_back("two pieces on " + cellText(*c));
            }
            b[*c] = piece == kWhiteRook   ? Piece::white
                    : piece == kBlackRook ? Piece::black
                                          : Piece::pawn;
        }
        return b;
    }
    std::string clashes() const {
        std::vector<std::string> out;
        shownBoard(&out);
        return join(out);
    }

    // White on (1,8) eats black on (1,7): the game is over, black to move.
    void whiteEatsBlack() {
        // Nothing lies between (1,8) and (1,7), so the capture is the first move. The function
        // returns void because the ASSERT macros need that.
        arrange(kBase.withBlack({1, 7}));
        ASSERT_TRUE(click({1, 7}));
        ASSERT_FALSE(game.state().playing);
    }

    // The order matters: the game is constructed with the view and the dice, so both have to be
    // declared, and therefore built, before it.
    FakePresentation view;
    RecordingDice dice;
    Game game{view, dice};
};

class GameTest : public GameFixture, public ::testing::Test {};

// Several suites below are aliases of this template for the same row type. GoogleTest takes the
// suite's name from the alias used in TEST_P, so they still run and are reported as separate
// suites.
template <class Row>
class GameTableTest : public GameFixture, public ::testing::TestWithParam<Row> {};

// --- Set-up -----------------------------------------------------------------------------

TEST_F(GameTest, StartUpPreparesTheFirstGame) {
    startUpOn(kBaseCells);

    // The whole-state comparison also covers the playing flag, the side to move and the points.
    // The lines after it check that the view was told the same things.
    EXPECT_EQ(game.state(), kBase.s);
    EXPECT_EQ(view.smallButtonResets, 1);
    EXPECT_EQ(view.noteClears, 1);
    EXPECT_EQ(view.shown[kWhiteRook], kWhiteStart);
    EXPECT_EQ(view.shown[kBlackRook], kBlackStart);
    for (int i = 0; i < kPawnCount; ++i) {
        EXPECT_EQ(view.shown[at(i)], kBaseCells[at(i)]) << "pawn " << i;
    }
    EXPECT_EQ(view.sideToMove, kWhiteRookText);
    EXPECT_EQ(view.whitePoints, "Белая ладья - 0");
    EXPECT_EQ(view.blackPoints, "Черная ладья - 0");
    EXPECT_TRUE(view.results.empty());
}

// After a won game with points, a restart brings the eaten rook back and resets all but the
// restart button.
TEST_F(GameTest, RestartResetsPointsTextsAndRooksButNotTheRestartButton) {
    startUpOn(kBaseCells);
    // Start-up has already raised each counter once, so a second reset by the restart shows as 2.
    // The arranged 3:2 score makes sure there is something to reset, and black on (1,7) can be
    // eaten in one move.
    arrange(kBase.withBlack({1, 7}).withPoints(3, 2));
    ASSERT_TRUE(click({1, 7}));
    ASSERT_FALSE(game.state().playing);
    ASSERT_EQ(view.shown[kBlackRook], std::nullopt);

    // Loaded only now, just before the restart draws. These cells differ from all those in use, so
    // each slot accepts its first draw and slot i lands on kRestartCells[i].
    dice.load(drawsFor(kRestartCells));
    game.restart();

    const GameState& s = game.state();
    EXPECT_TRUE(s.playing);
    EXPECT_EQ(view.noteClears, 2);
    EXPECT_EQ(view.smallButtonResets, 2);
    EXPECT_EQ(view.restartButtonResets, kPawnCount);  // start-up only
    EXPECT_EQ(std::pair(s.whiteRook, s.blackRook), std::pair(kWhiteStart, kBlackStart));
    EXPECT_EQ(view.shown[kWhiteRook], kWhiteStart);
    EXPECT_EQ(view.shown[kBlackRook], kBlackStart);
    EXPECT_EQ(std::tuple(s.whitePoints, s.blackPoints, s.toMove), std::tuple(0, 0, Side::white));
    EXPECT_EQ(view.sideToMove, kWhiteRookText);
    EXPECT_EQ(view.whitePoints, "Белая ладья - 0");
    EXPECT_EQ(view.blackPoints, "Черная ладья - 0");
    for (int i = 0; i < kPawnCount; ++i) {
        EXPECT_EQ(s.pawns[at(i)], kRestartCells[at(i)]) << "pawn " << i;
        EXPECT_EQ(view.shown[at(i)], kRestartCells[at(i)]) << "pawn " << i;
    }
}

struct SetUpKindRow {
    const char* name;
    bool restart;
};

using SetUpOrder = GameTableTest<SetUpKindRow>;

// Rooks, then texts, then the pawns by slot; the restart button is reset after each
// start-up pawn only.
TEST_P(SetUpOrder, CallsInOrder) {
    startUpOn(kBaseCells);
    if (GetParam().restart) {
        // The same cells can be drawn again because a slot does not refuse its own old cell and
        // kBaseCells has no duplicates. One expected list then serves both kinds.
        dice.load(drawsFor(kBaseCells));
        view.log.clear();
        game.restart();
    }
    std::vector<std::string> expected{"small-buttons",
                                      "note",
                                      place(kWhiteRook, kWhiteStart),
                                      place(kBlackRook, kBlackStart),
                                      "side",
                                      "white-points",
                                      "black-points"};
    for (int i = 0; i < kPawnCount; ++i) {
        expected.push_back(place(i, kBaseCells[at(i)]));
        if (!GetParam().restart) {
            expected.push_back("restart-button");
        }
    }
    EXPECT_EQ(view.log, expected);
}

using DiceReseed = GameTableTest<SetUpKindRow>;

// The fake notes how many rolls had been made when it was last reseeded. Comparing that number
// with the count before the set-up shows that the reseed came ahead of the first draw, not merely
// that it happened.
TEST_P(DiceReseed, ReseededOnceBeforeTheDraws) {
    game.startUp();
    const int rollsBefore = dice.rolls;
    const int reseedsBefore = dice.reseeds;
    if (GetParam().restart) {
        game.restart();
    }
    // At start-up no roll may precede the reseed, hence 0. At a restart the count must still be
    // what the first set-up left; one draw made too early would raise it by at least one.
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
    std::optional<int> eatenBeforeRestart;
    // Draws placed ahead of the harmless ones. Only these can be refused; the test adds enough
    // acceptable cells for the remaining slots.
    std::vector<Cell> draws;
    int slot;
    Cell expected;
};

using PawnDraws = GameTableTest<DrawRow>;

TEST_P(PawnDraws, SlotLandsOnExpectedCell) {
    const auto& row = GetParam();
    std::vector<Cell> draws = row.draws;
    // The conditional yields a temporary vector in both cases, and binding it to a const reference
    // keeps it alive to the end of the test.
    const auto& tail =
        row.restart ? kRestartCells : std::vector<Cell>(kBaseCells.begin(), kBaseCells.end());
    draws.insert(draws.end(), tail.begin(), tail.end());
    if (row.restart) {
        // Emptying a slot stands for a pawn eaten before the restart, whose old cell should no
        // longer block a draw.
        arrange(row.eatenBeforeRestart ? kBase.withPawn(*row.eatenBeforeRestart, std::nullopt)
                                       : kBase);
    }
    dice.load(drawsFor(draws));
    row.restart ? game.restart() : game.startUp();
    EXPECT_EQ(game.state().pawns[at(row.slot)], row.expected);
}

// In StartUpRejectsTopLeft slot 0 refuses (1,1) and takes the first added cell, (3,2).
// StartUpRedrawsColumnToo loads rolls 0, 0, 6, 0: drawing both numbers again gives (7,1), while
// keeping column 1 and drawing only a row would give (1,7). For restarts, (3,6) belongs to slot 10
// and is refused for slot 0, which goes on to (2,7), unless slot 10 was emptied first.
INSTANTIATE_TEST_SUITE_P(
    SetUp, PawnDraws,
    ::testing::Values(
        DrawRow{"StartUpRejectsTopLeft", false, {}, {{1, 1}}, 0, {3, 2}},
        DrawRow{"StartUpRejectsBottomRight", false, {}, {{8, 8}}, 0, {3, 2}},
        DrawRow{"StartUpRejectsWhiteRookStart", false, {}, {{1, 8}}, 0, {3, 2}},
        DrawRow{"StartUpRejectsBlackRookStart", false, {}, {{8, 1}}, 0, {3, 2}},
        DrawRow{"StartUpRedrawsColumnToo", false, {}, {{1, 1}, {7, 1}}, 0, {7, 1}},
        DrawRow{"StartUpRejectsEarlierPawnsCell", false, {}, {{2, 2}, {2, 2}, {2, 3}}, 1, {2, 3}},
        DrawRow{"RestartAcceptsTopLeft", true, {}, {{1, 1}}, 0, {1, 1}},
        DrawRow{"RestartAcceptsBottomRight", true, {}, {{8, 8}}, 0, {8, 8}},
        DrawRow{"RestartRejectsWhiteRookStart", true, {}, {{1, 8}}, 0, {2, 7}},
        DrawRow{"RestartRejectsBlackRookStart", true, {}, {{8, 1}}, 0, {2, 7}},
        DrawRow{"RestartRejectsLaterSlotsOldCell", true, {}, {{3, 6}}, 0, {2, 7}},
        DrawRow{"RestartAcceptsOwnOldCell", true, {}, {{3, 2}}, 0, {3, 2}},
        DrawRow{"RestartAcceptsEatenSlotsOldCell", true, kLastPawn, {{3, 6}}, 0, {3, 6}},
        DrawRow{"RestartRejectsEarlierSlotsNewCell", true, {}, {{2, 2}, {2, 2}}, 1, {2, 7}}),
    rowName);

// Many random set-ups: whatever the dice say, the pawns come out on distinct allowed cells.
struct ManySeedsRow {
    const char* name;
    int restarts;
    std::vector<int> eatenBeforeRestart;
};

using ManySeeds = ::testing::TestWithParam<ManySeedsRow>;

// Faults are collected over all 200 seeds and compared once, so a failure lists every seed and
// slot concerned instead of stopping at the first.
TEST_P(ManySeeds, PawnsOnDistinctAllowedCells) {
    const auto& row = GetParam();
    std::vector<std::string> faults;
    for (unsigned seed = 1; seed <= 200; ++seed) {
        FakePresentation v;
        // The seed number is the only source of variation, so a seed named in a failure can be run
        // again by itself.
        RecordingDice d(seed);
        Game g(v, d);
        g.startUp();
        for (int r = 0; r < row.restarts; ++r) {
            // A copy is edited and arranged back, because the game gives out its state for reading
            // only. This happens before every restart, so with several restarts the same slots
            // would be emptied each time.
            GameState eaten = g.state();
            for (int slot : row.eatenBeforeRestart) {
                eaten.pawns[at(slot)].reset();
            }
            g.arrange(eaten);
            g.restart();
        }
        const GameState& s = g.state();
        std::vector<Cell> forbidden{kWhiteStart, kBlackStart};
        // The corners (1,1) and (8,8) are refused only at start-up. After any restart they are
        // valid pawn cells, and only the two rook starts stay forbidden.
        if (row.restarts == 0) {
            forbidden.insert(forbidden.end(), {{1, 1}, {8, 8}});
        }
        for (int i = 0; i < kPawnCount; ++i) {
            const std::string where = "seed " + std::to_string(seed) + " slot " + std::to_string(i);
            const auto& c = s.pawns[at(i)];
            // Skips the remaining checks for this slot, which read the cell and would have nothing
            // to read in an empty one.
            if (!c || !c->isValid()) {
                faults.push_back(where + " off the board");
                continue;
            }
            if (std::find(forbidden.begin(), forbidden.end(), *c) != forbidden.end()) {
                faults.push_back(where + " on a forbidden cell");
            }
            // Looking back at lower slots is enough to find each pair once. An empty lower slot
            // cannot equal the filled one.
            for (int j = 0; j < i; ++j) {
                if (s.pawns[at(j)] == c) {
                    faults.push_back(where + " shares with " + std::to_string(j));
                }
            }
            if (v.shown[at(i)] != c) {
                faults.push_back(where + " not shown on its cell");
            }
        }
    }
    EXPECT_EQ(join(faults), "");
}

INSTANTIATE_TEST_SUITE_P(SetUp, ManySeeds,
                         ::testing::Values(ManySeedsRow{"StartUp", 0, {}},
                                           ManySeedsRow{"OneRestart", 1, {}},
                                           ManySeedsRow{"TwoRestarts", 2, {}},
                                           ManySeedsRow{"RestartAfterEating", 1, {1, 8, 10}}),
                         rowName);

// --- Legality: hover, query and click agree ---------------------------------------------

// `byBoard`: whether the side to move's rook may go to `target` as the pieces stand. While a
// game is on, that is the board's and the piece's verdict, the query's answer and whether a
// click moves; after the end only a piece still shows it.
struct LegalityRow {
    const char* name;
    Position position;
    Cell target;
    bool byBoard;
};

using Legality = GameTableTest<LegalityRow>;

TEST_P(Legality, HoverQueryAndClickAgree) {
    const auto& row = GetParam();
    arrange(row.position);
    const GameState before = game.state();
    // An open line alone does not make a move: once the game has ended the row's byBoard may be
    // true while the query and the click must still say no.
    const bool legal = before.playing && row.byBoard;
    // Checks the table row itself first. If the referee and the row disagree, the expectations
    // below would blame the game for a wrong row, so the test stops here.
    ASSERT_EQ(refereeOf(before).mayGo(row.target), row.byBoard) << "the referee disagrees";

    // The log was emptied by arrange, so the check after this proves that asking leaves no trace
    // in the view.
    EXPECT_EQ(game.mayMoveTo(row.target), legal);
    EXPECT_EQ(view.log, std::vector<std::string>{}) << "the query told the view something";

    const auto piece = pieceOn(row.target);
    hover(row.target);
    if (piece) {
        EXPECT_EQ(view.pieceVerdicts[at(*piece)], row.byBoard) << "piece verdict";
        // The hover on the piece has just been recorded. Forgetting it lets the board's verdict be
        // read from the next call alone.
        forgetVerdicts();
        game.hoverBoard(row.target);
        // The board under a piece is never a move.
        EXPECT_EQ(view.boardVerdict, before.playing ? std::optional(false) : std::nullopt);
        EXPECT_FALSE(game.clickBoard(row.target));
    } else {
        EXPECT_EQ(view.boardVerdict, before.playing ? std::optional(row.byBoard) : std::nullopt)
            << "board verdict";
    }
    EXPECT_EQ(game.state(), before);

    // Worked out before the click, which may eat the piece and pass the turn.
    const std::vector<std::string> tells = hoverTells(row.target, !piece);
    const std::size_t mark = view.log.size();
    EXPECT_EQ(click(row.target), legal);
    if (legal) {
        EXPECT_EQ(game.state().rook(before.toMove), row.target);
        // Checks the picture as well as the state, since a move could update one and leave the
        // other behind.
        EXPECT_EQ(view.shown[at(rookOf(before.toMove))], row.target);
        EXPECT_EQ(game.state().toMove, opponent(before.toMove));
    } else {
        EXPECT_EQ(game.state(), before);
        EXPECT_EQ(logSince(mark), tells) << "a refused click told more than its verdict";
    }
}

// On kBase white stands on (1,8). Going up column 1, (1,7) and (1,6) are empty, (1,5) holds the
// first pawn and may be taken, and (1,4), (1,3) and (1,1) lie behind it. The rows with a moved
// rook also cover travel to the left and towards higher row numbers.
INSTANTIATE_TEST_SUITE_P(
    White, Legality,
    ::testing::Values(
        LegalityRow{"BoardNextToRook", kBase, {1, 7}, true},
        LegalityRow{"BoardUpToFirstPawn", kBase, {1, 6}, true},
        LegalityRow{"BoardBehindPawn", kBase, {1, 4}, false},
        LegalityRow{"BoardBehindTwoPawns", kBase, {1, 1}, false},
        LegalityRow{"BoardAlongEmptyRow", kBase, {2, 8}, true},
        LegalityRow{"BoardFarEndOfEmptyRow", kBase, {8, 8}, true},
        LegalityRow{"BoardDiagonal", kBase, {2, 7}, false},
        LegalityRow{"BoardElsewhere", kBase, {5, 5}, false},
        LegalityRow{"NearestPawnInColumn", kBase, {1, 5}, true},
        LegalityRow{"PawnBehindPawn", kBase, {1, 3}, false},
        LegalityRow{"PawnOffLine", kBase, {3, 2}, false},
        LegalityRow{"OwnRook", kBase, kWhiteStart, false},
        LegalityRow{"OtherRookOffLine", kBase, kBlackStart, false},
        LegalityRow{"OtherRookAlongEmptyRow", kBlackOnRow8, {8, 8}, true},
        LegalityRow{"OtherRookBehindPawn", kBlackOnRow8.withPawn(0, Cell{4, 8}), {8, 8}, false},
        LegalityRow{"PawnBehindOtherRook", kBlackBetween, {6, 8}, false},
        LegalityRow{"BoardBehindOtherRook", kBlackBetween, {5, 8}, false},
        LegalityRow{"BoardBeforeOtherRook", kBlackBetween, {3, 8}, true},
        LegalityRow{"PawnToTheLeft", kBase.withWhite({7, 5}), {1, 5}, true},
        LegalityRow{"BoardDownColumn", kBase.withWhite({2, 1}), {2, 8}, true}),
    rowName);

// Several rows would pass only by mistake if the wrong rook were consulted. In
// BoardInWhitesRowOnly white on (1,2) could step to (2,2), but black on (8,8) shares no line with
// it. PawnInWhitesLineOnly does the same for a pawn on (1,6).
INSTANTIATE_TEST_SUITE_P(
    Black, Legality,
    ::testing::Values(
        LegalityRow{"OtherRookAlongEmptyRow", kBlackOnRow8.blackToMove(), kWhiteStart, true},
        LegalityRow{"OtherRookOffLine", kBase.blackToMove(), kWhiteStart, false},
        LegalityRow{"TakesWhiteAlongRow", kBase.withWhite({1, 1}).blackToMove(), {1, 1}, true},
        LegalityRow{"OwnRook", kBlackOnRow8.blackToMove(), {8, 8}, false},
        LegalityRow{"BoardAlongRowOfBlack", kBlackOnRow8.blackToMove(), {2, 8}, true},
        LegalityRow{
            "BoardInWhitesRowOnly", kBlackOnRow8.withWhite({1, 2}).blackToMove(), {2, 2}, false},
        LegalityRow{"BoardUpColumn", kBlackOnRow8.blackToMove(), {8, 2}, true},
        LegalityRow{"BoardDownColumn", kBase.blackToMove(), {8, 7}, true},
        LegalityRow{
            "PawnInColumn", kBase.withPawn(kLastPawn, Cell{8, 5}).blackToMove(), {8, 5}, true},
        LegalityRow{
            "BoardBehindPawn", kBase.withPawn(kLastPawn, Cell{8, 5}).blackToMove(), {8, 6}, false},
        LegalityRow{"PawnBehindWhite",
                    kBase.withWhite({5, 1}).withPawn(0, Cell{2, 1}).blackToMove(),
                    {2, 1},
                    false},
        LegalityRow{
            "PawnInWhitesLineOnly", kBase.withPawn(0, Cell{1, 6}).blackToMove(), {1, 6}, false}),
    rowName);

// A true here means only that the line is open. On an empty cell the board then shows no verdict
// at all, on a piece the hand still appears, and in both cases the click is refused.
INSTANTIATE_TEST_SUITE_P(
    AfterTheEnd, Legality,
    ::testing::Values(LegalityRow{"BoardNextToRook", kBase.ended(), {1, 7}, true},
                      LegalityRow{"BoardBehindPawn", kBase.ended(), {1, 4}, false},
                      LegalityRow{"NearestPawn", kBase.ended(), {1, 5}, true},
                      LegalityRow{"PawnBehindPawn", kBase.ended(), {1, 3}, false},
                      LegalityRow{"OtherRookAlongEmptyRow", kBlackOnRow8.ended(), {8, 8}, true},
                      LegalityRow{"BlackPawnInColumn",
                                  kBase.withPawn(kLastPawn, Cell{8, 5}).blackToMove().ended(),
                                  {8, 5},
                                  true}),
    rowName);

struct InertBoardRow {
    const char* name;
    bool afterGameEnded;
};

using InertBoardHover = GameTableTest<InertBoardRow>;

// No game in progress: the board keeps whatever it showed, and nothing changes.
TEST_P(InertBoardHover, TellsNothing) {
    if (GetParam().afterGameEnded) {
        whiteEatsBlack();
    }
    const GameState before = game.state();
    const std::size_t mark = view.log.size();
    // One reachable and one unreachable cell, so neither a hand nor an arrow may be reported.
    game.hoverBoard({1, 6});
    game.hoverBoard({5, 5});
    EXPECT_EQ(logSince(mark), std::vector<std::string>{});
    EXPECT_EQ(game.state(), before);
}

INSTANTIATE_TEST_SUITE_P(Hover, InertBoardHover,
                         ::testing::Values(InertBoardRow{"BeforeFirstGame", false},
                                           InertBoardRow{"AfterGameEnded", true}),
                         rowName);

// --- Clicks -----------------------------------------------------------------------------

struct MoveRow {
    const char* name;
    Position position;
    Cell target;
    std::optional<int> eatenPawn;
    // What follows the hover verdict, in order: the rook is placed, the side changes, and after
    // eating the pawn is removed and the points are told. The verdict itself is added by the test.
    std::vector<std::string> log;
    std::pair<int, int> points;
    const char* pointsText;  // the mover's, told only after eating
    const char* sideAfter;
};

using Move = GameTableTest<MoveRow>;

// A board move places the rook and passes the turn; eating a pawn also removes it and
// scores one point.
TEST_P(Move, ChangesExactlyWhatTheMoveChanges) {
    const auto& row = GetParam();
    arrange(row.position);
    // The expected state is the old one with just the named changes, so comparing whole states
    // also catches any pawn, rook or flag altered by accident.
    GameState expected = game.state();
    expected.rook(expected.toMove) = row.target;
    if (row.eatenPawn) {
        expected.pawns[at(*row.eatenPawn)].reset();
    }
    // Both scores come from the row, so points given to the wrong side are noticed. Black eating
    // at 2:4 must give 2:5.
    std::tie(expected.whitePoints, expected.blackPoints) = row.points;
    expected.toMove = opponent(expected.toMove);
    const bool white = row.position.s.toMove == Side::white;
    std::vector<std::string> log = hoverTells(row.target, !pieceOn(row.target));
    log.insert(log.end(), row.log.begin(), row.log.end());

    EXPECT_TRUE(click(row.target));
    EXPECT_EQ(game.state(), expected);
    EXPECT_EQ(view.log, log);
    EXPECT_EQ(view.sideToMove, row.sideAfter);
    // For a move that eats nothing the row holds an empty text: the view is new for each test and
    // has not been told the mover's points.
    EXPECT_EQ(white ? view.whitePoints : view.blackPoints, row.pointsText);
    // The rook is placed before the eaten pawn is removed, so they share a cell for a moment. Only
    // the final picture has to be free of clashes.
    EXPECT_EQ(clashes(), "");
    EXPECT_TRUE(view.results.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Clicks, Move,
    ::testing::Values(MoveRow{"WhiteToEmpty",
                              kBase,
                              {1, 6},
                              {},
                              {place(kWhiteRook, {1, 6}), "side"},
                              {0, 0},
                              "",
                              kBlackRookText},
                      MoveRow{"WhiteAlongRow",
                              kBase,
                              {8, 8},
                              {},
                              {place(kWhiteRook, {8, 8}), "side"},
                              {0, 0},
                              "",
                              kBlackRookText},
                      MoveRow{"BlackToEmpty",
                              kBase.blackToMove(),
                              {2, 1},
                              {},
                              {place(kBlackRook, {2, 1}), "side"},
                              {0, 0},
                              "",
                              kWhiteRookText},
                      MoveRow{"BlackDownColumn",
                              kBase.blackToMove(),
                              {8, 7},
                              {},
                              {place(kBlackRook, {8, 7}), "side"},
                              {0, 0},
                              "",
                              kWhiteRookText},
                      MoveRow{"WhiteEatsPawn",
                              kBase,
                              {1, 5},
                              3,
                              {place(kWhiteRook, {1, 5}), "side", "remove 3", "white-points"},
                              {1, 0},
                              "Белая ладья - 1",
                              kBlackRookText},
                      MoveRow{"BlackEatsPawn",
                              kBase.withPawn(kLastPawn, Cell{8, 5}).withPoints(2, 4).blackToMove(),
                              {8, 5},
                              kLastPawn,
                              {place(kBlackRook, {8, 5}), "side", "remove 10", "black-points"},
                              {2, 5},
                              "Черная ладья - 5",
                              kWhiteRookText}),
    rowName);

// Clicks that must change nothing and tell nothing, though something may invite them.
struct RefusedClickRow {
    const char* name;
    // Runs in the test body on the live fixture, because the row itself is built before any
    // fixture exists.
    std::function<void(GameFixture&)> prepare;
    Cell target;
    bool onBoard;  // the board's click, even under a piece
};

using RefusedClick = GameTableTest<RefusedClickRow>;

TEST_P(RefusedClick, ChangesNothing) {
    const auto& row = GetParam();
    row.prepare(*this);
    const GameState before = game.state();
    // Taken after the preparation, which may have ended the game or left an earlier verdict on
    // show.
    const std::vector<std::string> tells = hoverTells(row.target, row.onBoard);
    const std::size_t mark = view.log.size();
    // Before the first game no piece is shown, and the white rook is used as in hoverTells, so the
    // click and its expected log name the same piece.
    const int piece = pieceOn(row.target).value_or(kWhiteRook);
    const bool moved =
        row.onBoard ? game.clickBoard(row.target) : game.clickPiece(piece, row.target);
    EXPECT_FALSE(moved);
    EXPECT_EQ(game.state(), before);
    EXPECT_EQ(logSince(mark), tells) << "a refused click told more than its verdict";
}

// Builds a preparation step from a position and an optional extra action. Both are captured by
// value, since the returned lambda outlives this call. Calling an empty std::function throws,
// hence the test before it is used.
auto in(const Position& p, std::function<void(GameFixture&)> after = {}) {
    return [p, after](GameFixture& f) {
        f.arrange(p);
        if (after) {
            after(f);
        }
    };
}

// A click is judged by the position, not by the hand last shown. In StaleHandOnPiece the hover on
// (1,5) gives a hand, but the click lands on (1,3), behind that pawn, and has to be refused.
INSTANTIATE_TEST_SUITE_P(
    Clicks, RefusedClick,
    ::testing::Values(
        RefusedClickRow{"BeforeFirstGame", [](GameFixture&) {}, {1, 7}, true},
        RefusedClickRow{"PieceBeforeFirstGame", [](GameFixture&) {}, {1, 7}, false},
        // The board still shows the hand from (1,7) when the click lands on (1,4).
        RefusedClickRow{"StaleHandOnBoard",
                        in(kBase,
                           [](GameFixture& f) {
                               f.hover({1, 7});
                           }),
                        {1, 4},
                        true},
        RefusedClickRow{"StaleHandOnPiece",
                        in(kBase,
                           [](GameFixture& f) {
                               f.hover({1, 5});
                           }),
                        {1, 3},
                        false},
        RefusedClickRow{"BoardUnderReachablePawn", in(kBase), {1, 5}, true},
        RefusedClickRow{"BoardUnderReachableRook", in(kBlackOnRow8), {8, 8}, true},
        RefusedClickRow{
            "BoardAfterGameEnded", [](GameFixture& f) { f.whiteEatsBlack(); }, {1, 6}, true},
        RefusedClickRow{"PieceShowingHandAfterGameEnded",
                        [](GameFixture& f) {
                            f.whiteEatsBlack();
                            f.hover({1, 5});  // black's verdict from its last cell, (1,7)
                            // Makes sure that a hand really is showing. Otherwise the refused
                            // click would prove nothing about the end of the game.
                            ASSERT_EQ(f.verdictAt({1, 5}), true);
                        },
                        {1, 5},
                        false}),
    rowName);

struct RookCaptureRow {
    const char* name;
    Position position;
    int victim;
    std::vector<std::string> log;
    const char* message;
    const char* sideAfter;
};

using RookCapture = GameTableTest<RookCaptureRow>;

TEST_P(RookCapture, EndsTheGame) {
    const auto& row = GetParam();
    arrange(row.position);
    const Side mover = row.position.s.toMove;
    // Read from the row, so it is the victim's cell before the move.
    const Cell victimCell = row.position.s.rook(opponent(mover));
    std::vector<std::string> log = hoverTells(victimCell, false);
    log.insert(log.end(), row.log.begin(), row.log.end());
    EXPECT_TRUE(click(victimCell));

    const GameState& s = game.state();
    EXPECT_EQ(view.log, log);
    EXPECT_EQ(view.results, std::vector<std::string>{row.message});
    EXPECT_FALSE(s.playing);
    EXPECT_EQ(view.shown[at(row.victim)], std::nullopt);
    EXPECT_EQ(view.shown[at(rookOf(mover))], victimCell);
    // The eaten rook disappears from the view but keeps its cell in the state, so both rooks are
    // recorded on one square. Code that asks who stands there must prefer the eater, as the next
    // check demands.
    EXPECT_EQ(std::pair(s.rook(mover), s.rook(opponent(mover))), std::pair(victimCell, victimCell));
    EXPECT_EQ(game.occupant(victimCell),
              mover == Side::white ? Game::Occupant::whiteRook : Game::Occupant::blackRook)
        << "the eater stands there";
    EXPECT_EQ(view.sideToMove, row.sideAfter);
    EXPECT_EQ(s.toMove, opponent(mover));

    // The eaten rook's cell is left as it was, so the winner's picture is in line with it.
    forgetVerdicts();
    game.hoverPiece(rookOf(mover), victimCell);
    EXPECT_EQ(view.pieceVerdicts[at(rookOf(mover))], true) << "the winner's picture";
    // Only the winner is still shown on this cell, so the click goes to its picture. The open line
    // reported above must not lead to a move in a finished game.
    EXPECT_FALSE(click(victimCell));
}

// Rook pictures are numbered after the eleven pawns: 11 is white and 12 is black. The result is
// announced after the removal but before the mover's points.
INSTANTIATE_TEST_SUITE_P(End, RookCapture,
                         ::testing::Values(RookCaptureRow{"WhiteEatsBlack",
                                                          kBlackOnRow8,
                                                          kBlackRook,
                                                          {place(kWhiteRook, {8, 8}), "side",
                                                           "remove 12", "results", "white-points"},
                                                          kWhiteWinsText,
                                                          kBlackRookText},
                                           RookCaptureRow{"BlackEatsWhite",
                                                          kBlackOnRow8.blackToMove(),
                                                          kWhiteRook,
                                                          {place(kBlackRook, kWhiteStart), "side",
                                                           "remove 11", "results", "black-points"},
                                                          kBlackWinsText,
                                                          kWhiteRookText}),
                         rowName);

// Only slot 3 on (1,5) is left; white reaches it up column 1, black along row 5. Points are
// before that last capture.
struct LastPawnRow {
    const char* name;
    Side toMove;
    std::pair<int, int> points;
    const char* message;
};

using LastPawn = GameTableTest<LastPawnRow>;

// The capture is counted before the scores are compared. At 5:5 the side that takes the last pawn
// wins 6:5, while at 6:4 black's capture gives 6:5 and white still wins.
TEST_P(LastPawn, HigherPointsWin) {
    const auto& row = GetParam();
    Position p =
        kBase.withBlack({8, 5}).onlyPawns({3}).withPoints(row.points.first, row.points.second);
    p.s.toMove = row.toMove;
    arrange(p);
    EXPECT_TRUE(click({1, 5}));
    EXPECT_EQ(std::pair(view.results, game.state().playing),
              std::pair(std::vector<std::string>{row.message}, false));
    EXPECT_EQ(game.state().toMove, opponent(row.toMove));  // the turn passes after the last too
}

// Each row starts with ten points in all and ends with eleven, an odd sum, so none of them can end
// level.
INSTANTIATE_TEST_SUITE_P(
    End, LastPawn,
    ::testing::Values(LastPawnRow{"BlackTakesLead", Side::black, {5, 5}, kBlackWinsText},
                      LastPawnRow{"WhiteKeepsLead", Side::black, {6, 4}, kWhiteWinsText},
                      LastPawnRow{"WhiteTakesLead", Side::white, {5, 5}, kWhiteWinsText},
                      LastPawnRow{"BlackKeepsLead", Side::white, {4, 6}, kBlackWinsText}),
    rowName);

// What a screen reader is told after each click, once: the move, what it ate, the mover's new
// points, and who moves next or the result; a refused click, and a new game.
struct NewsRow {
    const char* name;
    Position position;
    Cell target;
    const char* news;
};

using News = GameTableTest<NewsRow>;

TEST_P(News, OneSentencePerClick) {
    const auto& row = GetParam();
    arrange(row.position);
    // Emptied separately, as arrange clears only the log. Exactly one entry must then come from
    // the click.
    view.news.clear();
    click(row.target);
    EXPECT_EQ(view.news, std::vector<std::string>{row.news});
}

// Cells are spoken as chess squares: the column gives the letter and 9 minus the row gives the
// digit, so (1,6) is a3. When the game ends, the result takes the place of the sentence about who
// moves next. The LastPawn row goes from 4:6 to 5:6 and so announces black although white made the
// move.
INSTANTIATE_TEST_SUITE_P(
    Clicks, News,
    ::testing::Values(
        NewsRow{"WhiteToEmpty", kBase, {1, 6}, "Белая ладья: a3. Ходит Черная ладья."},
        NewsRow{
            "BlackToEmpty", kBase.blackToMove(), {2, 1}, "Черная ладья: b8. Ходит Белая ладья."},
        NewsRow{"WhiteEatsPawn",
                kBase,
                {1, 5},
                "Белая ладья: a4, съела пешку. Белая ладья - 1. Ходит Черная ладья."},
        NewsRow{"BlackEatsPawn",
                kBase.withPawn(kLastPawn, Cell{8, 5}).withPoints(2, 4).blackToMove(),
                {8, 5},
                "Черная ладья: h4, съела пешку. Черная ладья - 5. Ходит Белая ладья."},
        NewsRow{
            "WhiteEatsBlack",
            kBlackOnRow8,
            {8, 8},
            "Белая ладья: h1, съела черную ладью. Выиграла белая ладья, с чем я её и поздравляю!"},
        NewsRow{
            "BlackEatsWhite", kBlackOnRow8.blackToMove(), kWhiteStart,
            "Черная ладья: a1, съела белую ладью. Выиграла черная ладья, с чем я её и поздравляю!"},
        NewsRow{"LastPawn",
                kBase.withBlack({8, 5}).onlyPawns({3}).withPoints(4, 6),
                {1, 5},
                "Белая ладья: a4, съела пешку. Белая ладья - 5. Выиграла черная ладья, с чем я её "
                "и поздравляю!"},
        NewsRow{"RefusedOnBoard", kBase, {4, 7}, "нельзя пойти"},
        NewsRow{"RefusedOnPawn", kBase, {1, 3}, "нельзя пойти"},
        NewsRow{"AfterTheEnd", kBase.ended(), {1, 6}, "нельзя пойти"}),
    rowName);

TEST_F(GameTest, NewGameSaysWhoMoves) {
    startUpOn(kBaseCells);
    game.restart();
    // One announcement from the start-up and one from the restart. The second has the same words,
    // so a view that skipped repeated text would fail here.
    EXPECT_EQ(view.news, (std::vector<std::string>(2, "Новая игра. Ходит Белая ладья.")));
}

TEST_F(GameTest, EatingAPawnWithOthersLeftDoesNotEnd) {
    // Slot 6 on (1,3) is left after the capture of slot 3, the smallest case in which the game has
    // to go on.
    arrange(kBase.onlyPawns({3, 6}));
    EXPECT_TRUE(click({1, 5}));
    EXPECT_EQ(std::pair(view.results.size(), game.state().playing),
              std::pair(std::size_t{0}, true));
}

// Two separate clicks at one spot: the first moves white's rook under the still mouse, the
// second lands on the board or on the rook itself and is judged afresh for black. It must
// not put two pieces on one cell.
struct SecondClickRow {
    const char* name;
    Position position;
    Cell target;
    bool secondOnBoard;
};

using SecondClick = GameTableTest<SecondClickRow>;

TEST_P(SecondClick, NeverTwoPiecesOnOneCell) {
    const auto& row = GetParam();
    arrange(row.position);
    ASSERT_TRUE(click(row.target));
    // Confirms that the first click put the rook under the mouse, which the second click depends
    // on.
    ASSERT_EQ(view.shown[kWhiteRook], row.target);

    const auto piece = pieceOn(row.target);
    // Whether the second click moves is not checked: it may be refused or may capture, depending
    // on the row. The two checks below must hold in both cases.
    row.secondOnBoard ? game.clickBoard(row.target)
                      : game.clickPiece(piece.value_or(0), row.target);
    EXPECT_EQ(clashes(), "");
    EXPECT_TRUE(shownBoard() == refereeOf(game.state()).board) << "the view and the game differ";
}

// With slots 3 and 6 moved to column 2, column 1 is empty and white can go from (1,8) to (1,1).
// That puts it on the empty row 1, in line with black on (8,1).
const Position kBlackInColumn1Line = kBase.withPawn(3, Cell{2, 5}).withPawn(6, Cell{2, 3});

// With black in line, a second click on the rook's picture takes it and ends the game, while one
// on the board under it is refused. With black off the line both are refused.
INSTANTIATE_TEST_SUITE_P(
    Clicks, SecondClick,
    ::testing::Values(
        SecondClickRow{"BoardThenBoardBlackOffLine", kBase, {1, 6}, true},
        SecondClickRow{"BoardThenRookBlackOffLine", kBase, {1, 6}, false},
        SecondClickRow{"BoardThenBoardBlackInLine", kBlackInColumn1Line, {1, 1}, true},
        SecondClickRow{"BoardThenRookBlackInLine", kBlackInColumn1Line, {1, 1}, false},
        SecondClickRow{"PawnThenBoardBlackOffLine", kBase, {1, 5}, true},
        SecondClickRow{"PawnThenRookBlackOffLine", kBase, {1, 5}, false},
        SecondClickRow{"PawnThenBoardBlackInLine", kBase.withBlack({8, 5}), {1, 5}, true},
        SecondClickRow{"PawnThenRookBlackInLine", kBase.withBlack({8, 5}), {1, 5}, false}),
    rowName);

// --- Random games against the referee ---------------------------------------------------

Piece pieceOf(Game::Occupant o) {
    // There is no default label, so compilers that check switches over enums can point out a new
    // occupant that is not handled here.
    switch (o) {
        case Game::Occupant::whiteRook:
            return Piece::white;
        case Game::Occupant::blackRook:
            return Piece::black;
        case Game::Occupant::pawn:
            return Piece::pawn;
        case Game::Occupant::none:
            break;
    }
    return Piece::none;
}

// Adds full comparisons with a referee to the shared fixture. Both return text, empty for
// agreement, so the caller can ASSERT on them and stop at the first step that goes wrong.
class RandomGame : public GameFixture {
public:
    // For every cell: the query, the verdict shown and the occupant, as the referee has them.
    std::string sweep(const Referee& ref) {
        std::vector<std::string> wrong;
        const GameState before = game.state();
        for (int col = 1; col <= kBoardSize; ++col) {
            for (int row = 1; row <= kBoardSize; ++row) {
                const Cell c{col, row};
                if (game.mayMoveTo(c) != ref.mayMove(c)) {
                    wrong.push_back(cellText(c) + ": query");
                }
                if (pieceOf(game.occupant(c)) != ref.board[c]) {
                    wrong.push_back(cellText(c) + ": occupant");
                }
                // Each cell is judged on its own hover. A verdict left from the previous cell
                // would hide a game that had stayed silent.
                forgetVerdicts();
                hover(c);
                const bool onPiece = pieceOn(c).has_value();
                // A piece shows a verdict after the end too; the board then shows none.
                const bool shows = onPiece || !ref.over();
                const bool legal = onPiece ? ref.pieceShowsHand(c) : ref.mayMove(c);
                const std::optional<bool> shown = verdictAt(c);
                // The value is read only after the first test has shown that a verdict is present
                // exactly when one is expected.
                if (shown.has_value() != shows || (shows && *shown != legal)) {
                    wrong.push_back(cellText(c) + ": verdict");
                }
                if (onPiece) {
                    forgetVerdicts();
                    game.hoverBoard(c);
                    // A second hover on the same cell, this time through the board: false while
                    // the game is on and no verdict at all once it is over.
                    if (view.boardVerdict != (ref.over() ? std::nullopt : std::optional(false))) {
                        wrong.push_back(cellText(c) + ": board verdict under a piece");
                    }
                }
            }
        }
        // The sweep makes two or three calls for each of the 64 cells, and none of them may move a
        // piece or pass the turn.
        if (!(game.state() == before)) {
            wrong.push_back("hovering changed the game");
        }
        return join(wrong);
    }

    // Where the game and its view differ from the referee.
    std::string differences(const Referee& ref, const std::vector<std::string>& results) const {
        std::vector<std::string> d;
        const GameState& s = game.state();
        std::vector<std::string> clash;
        // The call on the left fills the clash list before the right-hand side reads it, because
        // || evaluates from left to right. A pawn hidden under a rook shows up only in that list.
        if (!(shownBoard(&clash) == ref.board) || !clash.empty()) {
            d.push_back("pieces shown " + join(clash));
        }
        if (!(s.whiteRook == ref.white) || !(s.blackRook == ref.black)) {
            d.push_back("rook cells");
        }
        // Each remaining pawn must stand where the referee has one, and the numbers must be equal.
        // With no clashes found above, that makes the two sets of pawns the same.
        int pawns = 0;
        for (const auto& p : s.pawns) {
            pawns += p ? 1 : 0;
            if (p && ref.board[*p] != Piece::pawn) {
                d.push_back("pawn kept on " + cellText(*p));
            }
        }
        if (pawns != ref.pawnsLeft()) {
            d.push_back("pawn count");
        }
        // The texts are compared as well as the numbers, so a score that changed without the view
        // being told is a fault too.
        if (s.whitePoints != ref.whitePoints || s.blackPoints != ref.blackPoints ||
            view.whitePoints != kWhitePointsPrefix + std::to_string(ref.whitePoints) ||
            view.blackPoints != kBlackPointsPrefix + std::to_string(ref.blackPoints)) {
            d.push_back("points");
        }
        if (s.toMove != ref.toMove ||
            view.sideToMove != (ref.toMove == Side::white ? kWhiteRookText : kBlackRookText)) {
            d.push_back("side to move");
        }
        // Playing and over are opposites, so equality is the fault. Comparing the whole list of
        // results also catches a result told twice or too early.
        if (s.playing == ref.over() || view.results != results) {
            d.push_back("end of game");
        }
        return join(d);
    }
};

// Plays 40 seeds of three games each. Every step sweeps the whole board, clicks one cell and
// compares the outcome, so any difference is reported at the step where it first appears.
TEST(RandomGames, GameFollowsTheRefereeAtEveryStep) {
    int games = 0;
    int moves = 0;
    for (unsigned seed = 1; seed <= 40; ++seed) {
        RandomGame f;
        // Assigned into the existing member rather than passed in, because the game was built with
        // that very object and goes on rolling it.
        f.dice = RecordingDice(seed);
        std::mt19937 rng(seed);
        // Returns an index from 0 to n - 1. n must not be 0, as n - 1 would wrap round to the
        // largest value.
        const auto pick = [&rng](std::size_t n) {
            return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng);
        };
        for (int round = 0; round < 3; ++round, ++games) {
            round == 0 ? f.game.startUp() : f.game.restart();
            // The view keeps results from game to game, while the list compared with them starts
            // empty for each game.
            f.view.results.clear();
            // Read from the game once, after the set-up. From then on the referee advances only by
            // its own play, so a wrong move in the game cannot be copied into what it is checked
            // against.
            Referee ref = refereeOf(f.game.state());
            std::vector<std::string> results;
            for (int step = 0; !ref.over(); ++step) {
                SCOPED_TRACE("seed " + std::to_string(seed) + " game " + std::to_string(round) +
                             " step " + std::to_string(step));
                // Counts clicks, refused ones included, and keeps a game that never ends from
                // hanging the test run.
                ASSERT_LT(step, 5000) << "game does not end";
                ASSERT_EQ(f.sweep(ref), "") << "cells that disagree with the referee";

                std::vector<Cell> legal;
                for (int col = 1; col <= kBoardSize; ++col) {
                    for (int row = 1; row <= kBoardSize; ++row) {
                        if (ref.mayMove({col, row})) {
                            legal.push_back({col, row});
                        }
                    }
                }
                // A running game must offer a move. The check also protects pick below from an
                // empty list.
                ASSERT_FALSE(legal.empty());
                // Mostly legal moves, so games end; the rest any cell, some by the board
                // under a piece.
                const std::size_t kind = pick(10);
                const Cell t =
                    kind < 6 ? legal[pick(legal.size())]
                             : Cell{static_cast<int>(pick(8)) + 1, static_cast<int>(pick(8)) + 1};
                const bool underPiece = kind == 9 && f.pieceOn(t).has_value();
                // The referee judges only the cell, so a board click under a piece has to be
                // excluded here even where the capture would be legal.
                const bool expected = ref.mayMove(t) && !underPiece;
                const GameState before = f.game.state();
                // Both the prediction and the mark have to be taken before the click, while the
                // old position is still in place.
                const std::vector<std::string> tells = f.hoverTells(t, underPiece || !f.pieceOn(t));
                const std::size_t mark = f.view.log.size();

                const bool moved = underPiece ? f.game.clickBoard(t) : f.click(t);
                ASSERT_EQ(moved, expected) << "click on " << cellText(t);
                if (!moved) {
                    ASSERT_EQ(f.game.state(), before);
                    ASSERT_EQ(f.logSince(mark), tells);
                    // The referee is left alone after a refused click, so both sides keep the same
                    // position and the same side to move.
                    continue;
                }
                ++moves;
                // The game moves first and the referee follows, so the comparison below sees both
                // after the same move.
                ref.play(t);
                if (ref.over()) {
                    results.push_back(winText(*ref.winner));
                }
                ASSERT_EQ(f.differences(ref, results), "") << "after moving to " << cellText(t);
            }
            SCOPED_TRACE("seed " + std::to_string(seed) + " game " + std::to_string(round) +
                         " after the end");
            ASSERT_EQ(f.sweep(ref), "");
            // Every click is refused; a piece still shows its verdict, the board shows none.
            const GameState ended = f.game.state();
            for (int col = 1; col <= kBoardSize; ++col) {
                for (int row = 1; row <= kBoardSize; ++row) {
                    const Cell c{col, row};
                    // Predicted per cell from the finished position: a verdict where a piece
                    // stands, nothing where the board is empty.
                    std::vector<std::string> tells = f.hoverTells(c, !f.pieceOn(c));
                    std::size_t mark = f.view.log.size();
                    EXPECT_FALSE(f.click(c));
                    EXPECT_EQ(f.logSince(mark), tells) << cellText(c);
                    mark = f.view.log.size();
                    // The second click goes to the board on every cell, occupied or not, and here
                    // even a verdict would be too much.
                    EXPECT_FALSE(f.game.clickBoard(c));
                    EXPECT_EQ(f.logSince(mark), std::vector<std::string>{}) << cellText(c);
                }
            }
            ASSERT_EQ(f.game.state(), ended);
        }
    }
    EXPECT_GT(moves, games * 3);  // the games were played, not ended at once
}

// --- Read-only questions for a screen reader ---------------------------------------------

TEST_F(GameTest, OccupantAndChessName) {
    // Slot 1 is kept and moved to (3,4), so a pawn stands there while (3,2), occupied on kBase, is
    // empty. The row with (3,2) fails if the old cells are still consulted.
    arrange(kBase.onlyPawns({1}).withPawn(1, Cell{3, 4}));
    using O = Game::Occupant;
    struct Row {
        Cell cell;
        O occupant;
        const char* name;
    };
    for (const Row& r :
         {Row{{1, 8}, O::whiteRook, "a1"}, Row{{8, 1}, O::blackRook, "h8"},
          Row{{3, 4}, O::pawn, "c5"}, Row{{3, 2}, O::none, "c7"}, Row{{5, 5}, O::none, "e4"},
          Row{{1, 1}, O::none, "a8"}, Row{{8, 8}, O::none, "h1"}}) {
        EXPECT_EQ(game.occupant(r.cell), r.occupant) << r.name;
        // The outer parentheses keep the comma inside the braces from splitting the macro's
        // arguments. The digit counts against the row: (3,4) is c5 and (8,8) is h1.
        EXPECT_EQ((std::string{fileLetter(r.cell), rankDigit(r.cell)}), r.name);
    }
}

}  // namespace
}  // namespace veltary::test
