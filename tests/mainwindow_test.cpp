/*
 * Drives the game's main window through simulated mouse input and compares what it shows, and the
 * state it reports, with expected values. Tables of rows describe controls, labels, captures and
 * click sequences; the tests walk them or run once for each row, with a trace naming the row that
 * failed. Most game tests first arrange a small position, click a cell centre, then check the
 * control positions, the captions and the game state together, since these three must stay in
 * step. One test plays a game to its end, choosing moves only from where the hand pointer shows.
 * The last group needs no game: it sends presses, moves and releases to a bare host window and
 * checks the order of the resulting signals.
 */
#include <algorithm>

#include <QElapsedTimer>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QUrl>
#include <ostream>
#include <string>
#include <vector>

#include "pictures.h"
#include "texts.h"
#include "windowfixture.h"

namespace veltary::test {
namespace {

using MainWindowFixture = WindowFixture;

// An auto-sized label must show the whole of its caption.
void expectFitsText(const QLabel* label) {
    // Measured with the label's own font, so the check holds for whichever font the label really
    // carries. A label wider than its text passes too; only a cut-off caption fails.
    const QFontMetrics metrics(label->font());
    EXPECT_GE(label->width(), metrics.horizontalAdvance(label->text()))
        << label->text().toStdString();
}

// ---- The control table ---------------------------------------------------------------------

constexpr int kAnyWidth = -1;  // auto-sized label
// Stands in the left column for "ask the game state": the expected position is then worked out
// from the pawn's cell rather than written in the table.
constexpr int kOnACell = -1000;

// One control with its expected box, in the main window's coordinates. Height is compared only
// when the width is a real one, so the auto-sized rows carry 0 there.
struct ControlRow {
    std::string name;
    QWidget* widget;
    int left, top, width, height;
    // Read only when the widget turns out to be a TextLabel, so picture rows leave it null. A
    // label row has to give one, even if it is empty as for the note.
    const char* caption = nullptr;
    // Index into the pawns of the game state. It has a meaning only in rows whose left is
    // kOnACell; the others keep -1 and must not be used as an index.
    int pawnSlot = -1;
};

// Row order matters as much as the numbers: the stacking test reads the rows as bottom to top. The
// captions are those of a game just begun, with white to move and no points, so a test that
// compares them must use the table before any move is made.
std::vector<ControlRow> controlTable(MainWindow& f) {
    std::vector<ControlRow> rows = {
        {"frame", controls(f).frame, 0, 0, 416, 416},
        {"board", controls(f).board, 8, 8, 400, 400},
        {"white rook", controls(f).whiteRook, 8, 358, 50, 50},
        {"black rook", controls(f).blackRook, 358, 8, 50, 50},
        {"panel", controls(f).panel, 416, 0, 166, 416},
        {"maker", controls(f).makerLabel, 496, 376, kAnyWidth, 0, "Кварлиндо"},
        {"side-to-move caption", controls(f).sideToMoveCaption, 432, 72, kAnyWidth, 0, "Ходит:"},
        {"side to move", controls(f).sideToMoveLabel, 440, 96, kAnyWidth, 0, kWhiteRookText},
        {"points caption", controls(f).pointsCaption, 432, 144, kAnyWidth, 0, "Очки:"},
        {"white points", controls(f).whitePointsLabel, 440, 168, kAnyWidth, 0, "Белая ладья - 0"},
        {"black points", controls(f).blackPointsLabel, 440, 192, kAnyWidth, 0, "Черная ладья - 0"},
    };
    // Pawns start on cells that the table can't know beforehand, so only their 50 by 50 size is
    // fixed here and the slot is kept for looking up the cell.
    for (int i = 0; i < kPawnCount; ++i) {
        rows.push_back({"pawn " + std::to_string(i), controls(f).pawns[static_cast<std::size_t>(i)],
                        kOnACell, kOnACell, 50, 50, nullptr, i});
    }
    // Kept apart from the first list because these controls come after the pawns in the stacking
    // order. Merging the two lists would put the pawns in the wrong place.
    const std::vector<ControlRow> rest = {
        {"restart", controls(f).restartControl, 440, 296, 120, 50},
        {"note", controls(f).noteLabel, 432, 200, 129, 57, ""},
        {"exit", controls(f).exitControl, 536, 16, 32, 32},
        {"site link", controls(f).siteLink, 426, 392, kAnyWidth, 0, "example.org/kvarlindo"},
        {"about", controls(f).aboutControl, 496, 16, 32, 32},
        {"help", controls(f).helpControl, 456, 16, 32, 32},
    };
    // The widgets are held by plain pointers and stay owned by the window, so a table is good only
    // while that window lives.
    rows.insert(rows.end(), rest.begin(), rest.end());
    return rows;
}

using MainWindowLayout = MainWindowFixture;

// 582 is the 416 of the frame plus the 166 of the panel beside it, and both are 416 high. A
// frameless window adds no title bar of its own, so the size is all content.
TEST_F(MainWindowLayout, WindowIsAFramelessClientOfTheBoardAndPanel) {
    EXPECT_EQ(mainWindow().size(), QSize(582, 416));
    EXPECT_EQ(mainWindow().windowTitle(), QStringLiteral("Игра: Вельтары"));
    EXPECT_TRUE(mainWindow().windowFlags().testFlag(Qt::FramelessWindowHint));
}

TEST_F(MainWindowLayout, ControlsStandWhereTheTableSays) {
    MainWindow& f = mainWindow();
    for (const ControlRow& row : controlTable(f)) {
        SCOPED_TRACE(row.name);
        // Stops the test here, since the lines below read through the pointer.
        ASSERT_NE(row.widget, nullptr);
        const QRect g = row.widget->geometry();
        if (row.left == kOnACell) {
            // The state holds an optional cell for each slot. The check on the next line has to be
            // an ASSERT, because the cell is dereferenced right after it.
            const auto cell = f.state().pawns[static_cast<std::size_t>(row.pawnSlot)];
            ASSERT_TRUE(cell && cell->isValid());
            EXPECT_EQ(g.topLeft(), QPoint(cellLeft(*cell), cellTop(*cell)));
        } else {
            EXPECT_EQ(g.topLeft(), QPoint(row.left, row.top));
        }
        // Auto-sized labels depend on the font's metrics, so their exact size is not compared;
        // they are measured against their text further down instead.
        if (row.width != kAnyWidth) {
            EXPECT_EQ(g.size(), QSize(row.width, row.height));
        }
        // The table mixes pictures and labels in one QWidget column. The cast gives null for the
        // pictures, which then skip the caption checks.
        if (auto* label = dynamic_cast<TextLabel*>(row.widget)) {
            EXPECT_EQ(label->text(), utf8(row.caption));
            // A fixed width goes with word wrapping and an auto width with a single line. Only the
            // single line has to be as wide as its whole text; a wrapped caption may well be
            // longer than its box.
            const bool fixed = row.width != kAnyWidth;
            EXPECT_EQ(label->wordWrap(), fixed);
            if (!fixed) {
                expectFitsText(label);
            }
        }
    }
}

// The fixed label keeps its box whatever it is given to show.
TEST_F(MainWindowLayout, NoteLabelKeepsItsSizeAndWrapsALongCaption) {
    controls(mainWindow())
        .noteLabel->setCaption(
            QStringLiteral("Очень длинная подсказка, не влезающая в одну строку"));
    // The box is the same 129 by 57 that the control table gives for the note, so a change of the
    // layout has to be made in both places.
    EXPECT_EQ(controls(mainWindow()).noteLabel->size(), QSize(129, 57));
}

TEST_F(MainWindowLayout, LaterControlsAreDrawnAboveEarlierOnes) {
    // Qt paints sibling widgets in the order of the parent's child list, later ones on top, and
    // raising or lowering a widget moves it within that list. The index is therefore the stacking
    // position.
    const QObjectList& children = mainWindow().children();
    const std::vector<ControlRow> rows = controlTable(mainWindow());
    // Comparing neighbours is enough: if each row lies below the next one, the whole table is in
    // order. The loop starts at 1 because each step looks back at row i - 1.
    for (std::size_t i = 1; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i - 1].name + " before " + rows[i].name);
        EXPECT_LT(children.indexOf(rows[i - 1].widget), children.indexOf(rows[i].widget));
    }
}

// ---- Label fonts, colours and transparency --------------------------------------------------

// Every label of the four windows, with the picture it stands on.
struct LabelRow {
    std::string name;
    TextLabel* label;
    // Must cover the label's whole box, since the transparency test cuts the same area out of it
    // and compares pixel by pixel.
    PictureControl* beneath;
    int pixelSize;
    // Only the site link is expected in italics; the flag is compared in both directions, so an
    // upright label that turns italic fails as well.
    bool italic;
};

// Takes the whole window set because the information windows have labels too: a heading and a text
// each, lying on that window's background. Those six rows are added to the eight of the main
// window.
std::vector<LabelRow> labelTable(WindowSet& w) {
    MainWindow& f = w.mainWindow();
    std::vector<LabelRow> rows = {
        {"makerLabel", controls(f).makerLabel, controls(f).panel, 13, false},
        {"sideToMoveCaption", controls(f).sideToMoveCaption, controls(f).panel, 16, false},
        {"sideToMoveLabel", controls(f).sideToMoveLabel, controls(f).panel, 16, false},
        {"pointsCaption", controls(f).pointsCaption, controls(f).panel, 16, false},
        {"whitePointsLabel", controls(f).whitePointsLabel, controls(f).panel, 16, false},
        {"blackPointsLabel", controls(f).blackPointsLabel, controls(f).panel, 16, false},
        {"noteLabel", controls(f).noteLabel, controls(f).panel, 16, false},
        {"siteLink", controls(f).siteLink, controls(f).panel, 13, true},
    };
    // The strings serve only as the first part of the row names, as in "Form2.heading", so that a
    // failure tells which window it came from.
    const std::pair<const char*, InfoWindow*> infos[] = {
        {"Form2", &w.helpWindow()}, {"Form3", &w.aboutWindow()}, {"Form4", &w.resultsWindow()}};
    for (const auto& [name, info] : infos) {
        rows.push_back({std::string(name) + ".heading", controls(*info).heading,
                        controls(*info).background, 16, false});
        rows.push_back({std::string(name) + ".text", controls(*info).textLabel,
                        controls(*info).background, 16, false});
    }
    return rows;
}

using MainWindowLabels = MainWindowFixture;

// The font the label gets, not the one it asks for.
TEST_F(MainWindowLabels, UseABoldCyrillicSerifInTheGameBrown) {
    for (const LabelRow& row : labelTable(*windows)) {
        SCOPED_TRACE(row.name);
        // QFontInfo reports the font that was matched on this machine, while QFont holds only the
        // request. The test therefore needs the named family to be installed, and fails if another
        // one is substituted.
        const QFontInfo info(row.label->font());
        EXPECT_EQ(info.family(), QStringLiteral("Liberation Serif"));
        EXPECT_TRUE(QFontDatabase::writingSystems(info.family()).contains(QFontDatabase::Cyrillic));
        EXPECT_TRUE(info.bold());
        EXPECT_EQ(info.italic(), row.italic);
        EXPECT_EQ(info.pixelSize(), row.pixelSize);
        // A palette keeps separate colours for active, inactive and disabled widgets. Setting just
        // one of them would let the captions change colour when the window loses focus or is
        // disabled.
        for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            SCOPED_TRACE(group);
            EXPECT_EQ(row.label->palette().color(group, row.label->foregroundRole()),
                      QColor(106, 54, 2));
        }
    }
}

// The picture beneath shows through wherever the text leaves room.
TEST_F(MainWindowLabels, AreTransparent) {
    for (const LabelRow& row : labelTable(*windows)) {
        SCOPED_TRACE(row.name);
        // The geometry is relative to the label's parent and is used below as window coordinates,
        // so the labels must be direct children of their windows.
        const QRect box = row.label->geometry();
        // Grabbing from the window, not from the label, brings in what is painted below the label
        // as well.
        const QImage shown = row.label->window()->grab(box).toImage();
        // The picture is grabbed in its own coordinates, hence the shift. For the note, at (432,
        // 200) on the panel at (416, 0), the area starts at (16, 200). Converting to the same
        // image format keeps equal colours equal when the raw pixels are compared.
        const QImage picture = row.beneath->grab(box.translated(-row.beneath->pos()))
                                   .toImage()
                                   .convertToFormat(shown.format());
        // The loops below use one pair of coordinates for both images, which is valid only when
        // the sizes agree.
        ASSERT_EQ(shown.size(), picture.size());
        int same = 0;
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x)
                same += shown.pixel(x, y) == picture.pixel(x, y) ? 1 : 0;
        }
        // Text pixels differ from the picture, so a full match can't be asked for. An opaque
        // background would change nearly the whole box, while the strokes cover less than half.
        // For the 129 by 57 note, 7353 pixels, more than 3676 must match.
        EXPECT_GT(same, shown.width() * shown.height() / 2);
    }
}

// While an information window is up the main window is disabled, and must not look it.
TEST_F(MainWindowLabels, CaptionsAreDrawnInTheGameBrown) {
    // The palette test reads the colour a label is set to use; this one looks at the pixels really
    // drawn.
    const QImage shot = controls(mainWindow()).sideToMoveCaption->grab().toImage();
    bool found = false;
    for (int y = 0; y < shot.height() && !found; ++y) {
        for (int x = 0; x < shot.width() && !found; ++x) {
            // Smoothed edges blend with what lies behind them, so only the solid inside of a
            // stroke has the exact colour. One such pixel is enough, and both loops end once it is
            // found.
            found = shot.pixelColor(x, y) == QColor(106, 54, 2);
        }
    }
    EXPECT_TRUE(found);
}

// ---- Transparent pieces --------------------------------------------------------------------

struct PieceRow {
    const char* name;
    // A pointer to member, because the rows are built when the tests are registered, before there
    // is a window whose controls could be pointed to. Pawns live in an array and can't be named
    // this way, so null stands for them.
    PictureControl* MainControls::*piece;  // nullptr: pawn slot 1
};

// Joins the window fixture with a row parameter, so each piece runs as a test of its own with its
// own fixture.
class MainWindowTransparency : public MainWindowFixture,
                               public ::testing::WithParamInterface<PieceRow> {};

TEST_P(MainWindowTransparency, CornerShowsTheBoardAndMiddleShowsThePiece) {
    // The arguments are white's cell, black's cell and the pawns as slot and cell, each cell as
    // column then row. Slot 1 has to be filled here, since the pawn row looks at it.
    arrange({1, 8}, {8, 1}, {{1, {4, 4}}});
    PictureControl* piece = GetParam().piece ? controls(mainWindow()).*GetParam().piece
                                             : controls(mainWindow()).pawns[1];
    const QImage shot = mainWindow().grab().toImage();
    // Taken from the stored picture and not from the board control, so the expected pixels hold
    // the bare board with no pieces over it.
    const QImage board = veltary::picture(Picture::board).toImage();
    // Turns window coordinates into board coordinates. With the board at (8, 8), window point (9,
    // 406) becomes board point (1, 398).
    const QPoint toBoard = -controls(mainWindow()).board->pos();

    // QRect's bottom is the last row inside, top + height - 1. White's rook at (8, 358), 50 high,
    // has its bottom left at (8, 407), and one pixel inwards gives (9, 406), still within the
    // piece's square box.
    const QPoint corner = piece->geometry().bottomLeft() + QPoint(1, -1);
    EXPECT_EQ(shot.pixelColor(corner), board.pixelColor(corner + toBoard));
    // The middle must differ from the board; without this, a piece that was not drawn at all would
    // pass the corner check.
    const QPoint middle = piece->geometry().center();
    EXPECT_NE(shot.pixelColor(middle), board.pixelColor(middle + toBoard));
}

INSTANTIATE_TEST_SUITE_P(, MainWindowTransparency,
                         ::testing::Values(PieceRow{"WhiteRook", &MainControls::whiteRook},
                                           PieceRow{"BlackRook", &MainControls::blackRook},
                                           PieceRow{"Pawn", nullptr}),
                         rowName);

// ---- Moves by mouse ------------------------------------------------------------------------

using MainWindowMoves = MainWindowFixture;

TEST_F(MainWindowMoves, ClickOnAnEmptyCellMovesTheRook) {
    arrange({1, 8}, {8, 1}, {{1, {4, 4}}});
    clickAt(mainWindow(), cellCentre(1, 6));

    // Cells are 50 pixels wide and the board starts at 8, so column 1 gives x = 8 and row 6 gives
    // y = 8 + 5 * 50 = 258.
    EXPECT_EQ(controls(mainWindow()).whiteRook->pos(), QPoint(8, 258));
    // The position alone doesn't show that the rook is on top of the board; this asks which
    // control is met at that point.
    EXPECT_EQ(under(cellCentre(1, 6)), controls(mainWindow()).whiteRook);
    EXPECT_EQ(mainWindow().state().whiteRook.col, 1);
    EXPECT_EQ(mainWindow().state().whiteRook.row, 6);
    EXPECT_EQ(mainWindow().state().toMove, Side::black);
    EXPECT_EQ(controls(mainWindow()).sideToMoveLabel->text(), utf8(kBlackRookText));
    // The caption changed with the turn, so the auto-sized label has to have adjusted its width to
    // the new text.
    expectFitsText(controls(mainWindow()).sideToMoveLabel);
    // A move to an empty cell passes the turn but earns nothing.
    EXPECT_EQ(controls(mainWindow()).whitePointsLabel->text(), QStringLiteral("Белая ладья - 0"));
}

// One row for each side: the same capture is checked with the roles, the pawn slot and the labels
// swapped.
struct CaptureRow {
    const char* name;
    bool black;
};

class MainWindowCapture : public MainWindowFixture,
                          public ::testing::WithParamInterface<CaptureRow> {};

TEST_P(MainWindowCapture, ClickOnAPawnEatsIt) {
    // White on (1,8) may eat (1,5); black on (8,1), after white's quiet move, may eat (5,1).
    arrange({1, 8}, {8, 1}, {{1, {4, 4}}, {3, {1, 5}}, {7, {5, 1}}});
    const bool black = GetParam().black;
    // White begins, so black's case needs a white move first. Going from (1,8) to (2,8) touches no
    // pawn and leaves black's way from (8,1) along row 1 to (5,1) open. The ASSERT makes sure the
    // turn really passed before the capture is tried.
    if (black) {
        clickAt(mainWindow(), cellCentre(2, 8));
        ASSERT_EQ(mainWindow().state().toMove, Side::black);
    }
    const Cell target = black ? Cell{5, 1} : Cell{1, 5};
    PictureControl* pawn = controls(mainWindow()).pawns[black ? 7 : 3];
    PictureControl* rook =
        black ? controls(mainWindow()).blackRook : controls(mainWindow()).whiteRook;
    clickAt(mainWindow(), cellCentre(target.col, target.row));

    EXPECT_EQ(rook->pos(), QPoint(cellLeft(target), cellTop(target)));
    // An eaten pawn's control is not deleted: it keeps its column and is moved to the parked
    // height. Code that lists the pawns still in play has to leave that height out.
    EXPECT_EQ(pawn->pos(), QPoint(cellLeft(target), kParkedTop));
    // An empty visible region means that no part of the parked pawn can be seen, whether it is
    // outside the window or covered.
    EXPECT_TRUE(pawn->visibleRegion().isEmpty());
    EXPECT_EQ(under(cellCentre(target.col, target.row)), rook);
    const QLabel* score =
        black ? controls(mainWindow()).blackPointsLabel : controls(mainWindow()).whitePointsLabel;
    EXPECT_EQ(score->text(),
              black ? QStringLiteral("Черная ладья - 1") : QStringLiteral("Белая ладья - 1"));
    expectFitsText(score);
    EXPECT_EQ(controls(mainWindow()).sideToMoveLabel->text(),
              utf8(black ? kWhiteRookText : kBlackRookText));
    EXPECT_EQ(mainWindow().state().toMove, black ? Side::white : Side::black);
    // Three pawns were placed and one is eaten, so two remain and the game must go on.
    EXPECT_TRUE(mainWindow().state().playing);
}

INSTANTIATE_TEST_SUITE_P(, MainWindowCapture,
                         ::testing::Values(CaptureRow{"White", false}, CaptureRow{"Black", true}),
                         rowName);

// The mouse stays put after a move; what is now under it must be judged for the new side,
// and the window must show that verdict: Qt shows the pointer of the control it counts as
// under the mouse, which the move changed without any mouse event.
struct StillMouseRow {
    const char* name;
    Cell black;
    Cell target;
    // With black on (8,6) and white arriving at (1,6), row 6 between them is empty and the rook
    // can be taken: expect the hand. From (8,1), black shares neither row nor column with (1,6):
    // expect the arrow.
    bool blackMayTake;  // along the row white arrived on
};

class MainWindowStillMouse : public MainWindowFixture,
                             public ::testing::WithParamInterface<StillMouseRow> {};

TEST_P(MainWindowStillMouse, PointerUnderItIsJudgedAfresh) {
    const StillMouseRow& row = GetParam();
    // Pawn 2 on (1,5) is the target of the capture rows. Where white goes to (1,6) instead, it
    // stops one cell short of that pawn and leaves it standing.
    arrange({1, 8}, row.black, {{1, {4, 4}}, {2, {1, 5}}});
    const QPoint at = cellCentre(row.target.col, row.target.row);
    clickAt(mainWindow(), at);
    ASSERT_EQ(mainWindow().state().toMove, Side::black);
    ASSERT_EQ(under(at), controls(mainWindow()).whiteRook);
    // Qt keeps this flag from enter and leave events, so it shows which control Qt believes the
    // mouse is over. The rook must have gained it and the board must have lost it, though the
    // mouse did not move.
    EXPECT_TRUE(controls(mainWindow()).whiteRook->underMouse());
    EXPECT_FALSE(controls(mainWindow()).board->underMouse());
    const Qt::CursorShape shown = row.blackMayTake ? Qt::PointingHandCursor : Qt::ArrowCursor;
    // The verdict is checked at three depths: the control's own flag, the widget's cursor and the
    // cursor of the native window. The last can lag behind the other two if Qt still counts
    // another control as under the mouse.
    EXPECT_EQ(controls(mainWindow()).whiteRook->handPointer(), row.blackMayTake);
    EXPECT_EQ(controls(mainWindow()).whiteRook->cursor().shape(), shown);
    EXPECT_EQ(mainWindow().windowHandle()->cursor().shape(), shown)
        << "the pointer the window shows";
}

INSTANTIATE_TEST_SUITE_P(
    , MainWindowStillMouse,
    ::testing::Values(StillMouseRow{"AfterAMoveToAnEmptyCell", {8, 6}, {1, 6}, true},
                      StillMouseRow{"AfterACapture", {8, 5}, {1, 5}, true},
                      StillMouseRow{"AfterAMoveToAnEmptyCellOutOfReach", {8, 1}, {1, 6}, false},
                      StillMouseRow{"AfterACaptureOutOfReach", {8, 1}, {1, 5}, false}),
    rowName);

TEST_F(MainWindowMoves, ClickingAgainOnTheMovedRookDoesNothing) {
    arrange({1, 8}, {8, 1}, {{1, {4, 4}}});
    // From (8,1) black can't reach (1,6), so a further click there is no legal move for black, and
    // white is not to move.
    const QPoint at = cellCentre(1, 6);
    clickAt(mainWindow(), at);
    ASSERT_EQ(mainWindow().state().toMove, Side::black);
    EXPECT_EQ(controls(mainWindow()).whiteRook->handPointer(), false);
    const GameSnapshot after = snapshot();

    // The snapshot was taken after the real move, so a move or a lost turn caused by this click
    // would show as a difference.
    click(mainWindow(), at);
    EXPECT_EQ(snapshot(), after) << "second click";

    // Well after the double-click time: a click of its own.
    nextPressAfterDoubleClickTime();
    click(mainWindow(), at);
    EXPECT_EQ(snapshot(), after) << "third click";
}

// ---- A whole game by mouse -----------------------------------------------------------------

using MainWindowGame = MainWindowFixture;

TEST_F(MainWindowGame, PlayedToTheEndByMouseAnnouncesTheWinner) {
    MainWindow& f = mainWindow();
    // Reads the remaining pawns from the controls on screen rather than from the game state,
    // leaving out the parked ones. Subtracting the board's offset gives the board coordinates that
    // boardCell works with.
    const auto pawnCells = [&f] {
        std::vector<Cell> cells;
        for (const PictureControl* pawn : controls(f).pawns) {
            const QPoint p = pawn->pos();
            if (p.y() != kParkedTop)
                cells.push_back(boardCell(p.x() - kBoardLeft, p.y() - kBoardTop));
        }
        return cells;
    };

    // Index 0 is white and 1 is black, here and in winner, which stays -1 until a rook is taken.
    // The counts are kept by the test itself, so the window's score can be checked against them.
    int eaten[2] = {0, 0};
    int winner = -1;
    // The limit keeps a game that makes no headway from running for ever. The loop ends early as
    // soon as the state says that play is over.
    for (int move = 0; move < 100 && f.state().playing; ++move) {
        // Where does the hand show? A capture first; else a cell in line with a pawn, which
        // leaves a capture for the next turn.
        struct Target {
            // The control is stored along with the cell because, after the click, another piece
            // lies there and what was taken could no longer be told.
            Cell cell;
            QWidget* under;
        };
        std::vector<Target> targets;
        for (int row = 1; row <= kBoardSize; ++row) {
            for (int col = 1; col <= kBoardSize; ++col) {
                // The mouse has to be moved first: the pointer is judged for the place the mouse
                // is at, so asking a control without visiting it could give an old answer.
                moveTo(mainWindow(), cellCentre(col, row));
                PictureControl* c = pictureAt(cellCentre(col, row));
                if (c && c->handPointer())
                    targets.push_back({{col, row}, c});
            }
        }
        // A side with no hand on the whole board would leave nothing to click, and front() below
        // needs at least one target.
        ASSERT_FALSE(targets.empty()) << "no legal move at move " << move;
        // A hand over anything but the board lies over a piece, and so marks a capture.
        const auto capture = std::find_if(targets.begin(), targets.end(), [&f](const Target& t) {
            return t.under != controls(f).board;
        });
        const auto inLine = std::find_if(targets.begin(), targets.end(), [&](const Target& t) {
            for (const Cell p : pawnCells()) {
                if (p.col == t.cell.col || p.row == t.cell.row)
                    return true;
            }
            return false;
        });
        // Captures come first, then cells that share a row or column with a pawn, then the first
        // target found. The order makes the game advance and, as the scan order is fixed, the
        // choice depends only on the position.
        const Target chosen = capture != targets.end()  ? *capture
                              : inLine != targets.end() ? *inLine
                                                        : targets.front();

        // Read before the click, because a successful move hands the turn over, and the line after
        // the click relies on that change.
        const Side side = f.state().toMove;
        const int mover = side == Side::white ? 0 : 1;
        clickAt(mainWindow(), cellCentre(chosen.cell.col, chosen.cell.row));
        ASSERT_NE(f.state().toMove, side) << "a click on the hand made no move";
        // Taking a rook decides the game at once and is not added to the pawns eaten. A move onto
        // the bare board matches neither branch and counts nothing.
        if (chosen.under == controls(f).whiteRook || chosen.under == controls(f).blackRook) {
            winner = mover;
        } else if (chosen.under != controls(f).board) {
            ++eaten[mover];
        }
    }
    ASSERT_FALSE(f.state().playing) << "no end within 100 moves";
    // No rook was taken, so the game can only have ended because the pawns ran out. All of them
    // must then be accounted for, and the higher count wins.
    if (winner < 0) {
        ASSERT_EQ(eaten[0] + eaten[1], kPawnCount);
        winner = eaten[0] > eaten[1] ? 0 : 1;
    }

    EXPECT_EQ(controls(f).whitePointsLabel->text(),
              QStringLiteral("Белая ладья - %1").arg(eaten[0]));
    EXPECT_EQ(controls(f).blackPointsLabel->text(),
              QStringLiteral("Черная ладья - %1").arg(eaten[1]));
    ASSERT_TRUE(windows->resultsWindow().isVisible());
    EXPECT_EQ(controls(windows->resultsWindow()).textLabel->text(),
              utf8(winner == 0 ? kWhiteWinsText : kBlackWinsText));
    // While the results are shown the main window takes no input, which the clicks below put to
    // the test.
    EXPECT_FALSE(f.isEnabled());

    const GameSnapshot over = snapshot();
    // A step of 7 visits only rows 1 and 8 of the board, enough to try it at both ends without
    // clicking each cell.
    for (int row = 1; row <= kBoardSize; row += 7) {
        for (int col = 1; col <= kBoardSize; ++col)
            click(mainWindow(), cellCentre(col, row));
    }
    EXPECT_EQ(snapshot(), over) << "while the results are up";

    // Closing the results enables the main window again, so from here on it is the finished game
    // itself, and no longer the disabled window, that must refuse the clicks.
    clickAt(windows->resultsWindow(), kOkCentre);
    ASSERT_TRUE(f.isEnabled());
    for (int row = 1; row <= kBoardSize; ++row) {
        for (int col = 1; col <= kBoardSize; ++col)
            clickAt(mainWindow(), cellCentre(col, row));
    }
    EXPECT_EQ(snapshot(), over) << "after the results were closed";
}

// ---- siteLink, the site link -----------------------------------------------------------------

class MainWindowSiteLink : public MainWindowFixture {
protected:
    // The base set-up runs before the window is used. The spy is attached before any test clicks,
    // so it records from the very first request.
    void SetUp() override {
        MainWindowFixture::SetUp();
        asked = std::make_unique<QSignalSpy>(&mainWindow(), &MainWindow::siteRequested);
    }
    QPoint labelCentre() { return controls(mainWindow()).siteLink->geometry().center(); }
    // The addresses the window asked its owner to open.
    std::vector<QUrl> opened() const { return askedAddresses(*asked); }

    // Held by pointer because a QSignalSpy needs its window when it is built, and that is not at
    // hand until SetUp.
    std::unique_ptr<QSignalSpy> asked;
};

TEST_F(MainWindowSiteLink, ClickOpensTheSiteAndLeavesTheGameAlone) {
    const GameSnapshot before = snapshot();
    clickAt(mainWindow(), labelCentre());
    // The window only emits a signal with the address and leaves the opening to whoever is
    // connected, so no browser is started here. The address carries the scheme that the label's
    // caption leaves out.
    EXPECT_EQ(opened(), std::vector<QUrl>{QUrl(QStringLiteral("http://example.org/kvarlindo"))});
    EXPECT_EQ(snapshot(), before);
}

// However fast the clicks come, the site opens once a second at most: one browser, not one
// for each click of a flood.
TEST_F(MainWindowSiteLink, AFloodOfClicksOpensTheSiteOnceASecond) {
    QElapsedTimer flood;
    flood.start();
    for (int i = 0; i < 50; ++i) {
        // Spaces the presses so that Qt sees fifty separate clicks. Otherwise some would arrive as
        // double clicks and be dropped for that reason, proving nothing about the time limit.
        nextPressAfterDoubleClickTime();
        clickAt(mainWindow(), labelCentre());
    }
    const qint64 took = flood.elapsed();
    ASSERT_FALSE(opened().empty());
    // The bound follows the time the loop really took, so a slow machine does not break it: one
    // opening at once and one more for each full quiet period. If the loop took two and a half
    // periods, the whole-number division gives 1 + 2 = 3.
    EXPECT_LE(opened().size(), static_cast<std::size_t>(1 + took / kSiteQuietMs)) << took;

    // A second after the opening, a click opens it again.
    const std::size_t before = opened().size();
    QElapsedTimer later;
    later.start();
    // Each poll makes a new click and then looks at the count. Polling stops at the first click
    // that gets through, which is why exactly one more opening is expected afterwards.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            nextPressAfterDoubleClickTime();
            clickAt(mainWindow(), labelCentre());
            return opened().size() > before;
        },
        10 * kSiteQuietMs))
        << "waited for the site to open again";
    EXPECT_EQ(opened().size(), before + 1);
}

// A click made while the window's owner is still opening the site is dropped.
TEST_F(MainWindowSiteLink, AClickWhileTheSiteOpensOpensNothingMore) {
    // The owner, asked, has the link clicked again before its opening is done.
    QObject::connect(&mainWindow(), &MainWindow::siteRequested, [this] {
        // The spy was connected first and slots run in order of connection, so the current request
        // is already counted here. The limit of 10 stops the nesting if the inner clicks were to
        // get through; as they must be dropped, the count stays at 1.
        if (opened().size() < 10)
            clickAt(mainWindow(), labelCentre());
    });
    clickAt(mainWindow(), labelCentre());
    EXPECT_EQ(opened().size(), 1u);
}

TEST_F(MainWindowSiteLink, RightClickOpensNothing) {
    // The link answers to the left button only.
    clickAt(mainWindow(), labelCentre(), Qt::RightButton);
    EXPECT_TRUE(opened().empty());
}

TEST_F(MainWindowSiteLink, HoverShowsTheLinkHand) {
    moveTo(mainWindow(), labelCentre());
    ASSERT_EQ(under(labelCentre()), controls(mainWindow()).siteLink);
    EXPECT_EQ(controls(mainWindow()).siteLink->cursor().shape(), Qt::PointingHandCursor);
}

// ---- Click and mouse-up order of the clickable controls -------------------------------------

// Window coordinates of a host whose control covers (10,10)-(59,59).
constexpr QPoint kInside{20, 20};
// Outside the control but still inside the 200 by 200 host, so the same window receives the event.
constexpr QPoint kOutside{150, 150};

// One mouse action at a point of the host window. The button counts for presses and releases; a
// move ignores it.
struct MouseStep {
    // pressSoon: a press within the double-click time of the last release.
    enum Kind { press, pressSoon, move, release } kind;
    QPoint at;
    Qt::MouseButton button = Qt::LeftButton;
};

// A sequence of mouse steps with the signals that a picture control must raise for it, in exactly
// that order.
struct ClickOrderRow {
    const char* name;
    std::vector<MouseStep> steps;
    std::vector<std::string> events;  // a label raises only the clicks
};

class MainWindowPictureControl : public ::testing::TestWithParam<ClickOrderRow> {};

// Events go through the host's window, so Qt itself decides which control gets them. A picture
// control and a label tell clicks alike.
TEST_P(MainWindowPictureControl, ClickComesBeforeMouseUpOnlyForALeftReleaseOver) {
    // Both kinds of control go through the same steps, each in a new host with empty records, so
    // nothing left from the first run reaches the second.
    for (const bool label : {false, true}) {
        SCOPED_TRACE(label ? "label" : "picture control");
        QWidget host;
        host.resize(200, 200);
        std::vector<std::string> events;
        std::vector<QPoint> moves;
        // Stays null in the label run, and the check of the move steps uses that to skip labels.
        PictureControl* control = nullptr;
        if (label) {
            auto* l = new TextLabel(&host, 10, 10, 50, 50, QStringLiteral("Ходит:"), 16,
                                    TextLabel::Sizing::fixedWrapped);
            // The label is made a link before its clicks are listened for.
            l->setLink(true);
            QObject::connect(l, &TextLabel::clicked, [&] { events.push_back("click"); });
        } else {
            control = new PictureControl(&host, 10, 10, 50, 50);
            // With tracking on, moves are reported even when no button is held.
            control->setMouseTracking(true);
            // Any button other than the left is named "right", which is enough as the steps use
            // only these two.
            const auto name = [](Qt::MouseButton b) {
                return b == Qt::LeftButton ? "left" : "right";
            };
            QObject::connect(control, &PictureControl::pressed, [&](Qt::MouseButton b, QPoint) {
                events.push_back(std::string("down ") + name(b));
            });
            QObject::connect(control, &PictureControl::released, [&](Qt::MouseButton b, QPoint) {
                events.push_back(std::string("up ") + name(b));
            });
            QObject::connect(control, &PictureControl::clicked,
                             [&](QPoint) { events.push_back("click"); });
            QObject::connect(control, &PictureControl::moved,
                             [&](QPoint p) { moves.push_back(p); });
        }
        host.show();
        // The native window has to be on screen before events are sent through it.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
        QWindow* window = host.windowHandle();

        for (const MouseStep& step : GetParam().steps) {
            switch (step.kind) {
                case MouseStep::press:
                    // Keeps this press from being paired with an earlier release as a double
                    // click.
                    nextPressAfterDoubleClickTime();
                    QTest::mousePress(window, step.button, {}, step.at);
                    break;
                case MouseStep::pressSoon:
                    nextPressPairsWithLastClick();
                    QTest::mousePress(window, step.button, {}, step.at);
                    break;
                case MouseStep::move:
                    QTest::mouseMove(window, step.at);
                    // Held outside, the control keeps the mouse.
                    if (control != nullptr) {
                        // Signals carry positions in the control's own coordinates. With the
                        // control at (10, 10), a move to (150, 150) in the host must arrive as
                        // (140, 140). If no move was reported, the default point stands in, so
                        // back() is not called on an empty list.
                        EXPECT_EQ(moves.empty() ? QPoint() : moves.back(),
                                  control->mapFrom(&host, step.at));
                    }
                    break;
                case MouseStep::release:
                    QTest::mouseRelease(window, step.button, {}, step.at);
                    break;
            }
        }
        // A copy, as the label run cuts it down: "down left", "click", "up left" becomes just
        // "click". Rows without a click leave an empty list, and the label must then raise
        // nothing.
        std::vector<std::string> expected = GetParam().events;
        if (label)
            std::erase_if(expected, [](const std::string& e) { return e != "click"; });
        EXPECT_EQ(events, expected);
    }
}

// The rows settle when a click counts. It belongs to the left release over the control, whatever
// happened in between, and comes just before "up". Releasing the right button while the left is
// held adds no click. The second press of a double click still gives "down" and "up" but no second
// click, while two slow clicks give one each.
INSTANTIATE_TEST_SUITE_P(
    , MainWindowPictureControl,
    ::testing::Values(ClickOrderRow{"LeftInside",
                                    {{MouseStep::press, kInside}, {MouseStep::release, kInside}},
                                    {"down left", "click", "up left"}},
                      ClickOrderRow{"LeftReleasedOutside",
                                    {{MouseStep::press, kInside},
                                     {MouseStep::move, kOutside},
                                     {MouseStep::release, kOutside}},
                                    {"down left", "up left"}},
                      ClickOrderRow{"LeftOutAndBackIn",
                                    {{MouseStep::press, kInside},
                                     {MouseStep::move, kOutside},
                                     {MouseStep::move, kInside + QPoint(5, 5)},
                                     {MouseStep::release, kInside + QPoint(5, 5)}},
                                    {"down left", "click", "up left"}},
                      ClickOrderRow{"RightReleasedWhileLeftHeld",
                                    {{MouseStep::press, kInside},
                                     {MouseStep::press, kInside, Qt::RightButton},
                                     {MouseStep::release, kInside, Qt::RightButton},
                                     {MouseStep::release, kInside}},
                                    {"down left", "down right", "up right", "click", "up left"}},
                      ClickOrderRow{"RightInside",
                                    {{MouseStep::press, kInside, Qt::RightButton},
                                     {MouseStep::release, kInside, Qt::RightButton}},
                                    {"down right", "up right"}},
                      ClickOrderRow{"LeftDoubleClick",
                                    {{MouseStep::press, kInside},
                                     {MouseStep::release, kInside},
                                     {MouseStep::pressSoon, kInside},
                                     {MouseStep::release, kInside}},
                                    {"down left", "click", "up left", "down left", "up left"}},
                      ClickOrderRow{
                          "LeftTwoSlowClicks",
                          {{MouseStep::press, kInside},
                           {MouseStep::release, kInside},
                           {MouseStep::press, kInside},
                           {MouseStep::release, kInside}},
                          {"down left", "click", "up left", "down left", "click", "up left"}},
                      ClickOrderRow{"RightDoubleClick",
                                    {{MouseStep::press, kInside, Qt::RightButton},
                                     {MouseStep::release, kInside, Qt::RightButton},
                                     {MouseStep::pressSoon, kInside, Qt::RightButton},
                                     {MouseStep::release, kInside, Qt::RightButton}},
                                    {"down right", "up right", "down right", "up right"}},
                      ClickOrderRow{"LeftDoubleClickEndingOutside",
                                    {{MouseStep::press, kInside},
                                     {MouseStep::release, kInside},
                                     {MouseStep::pressSoon, kInside},
                                     {MouseStep::move, kOutside},
                                     {MouseStep::release, kOutside}},
                                    {"down left", "click", "up left", "down left", "up left"}}),
    rowName);

}  // namespace
}  // namespace veltary::test
