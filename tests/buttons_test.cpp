/*
 * Drives the main window's picture buttons with simulated mouse events and checks the state each
 * one ends in, together with the face it shows. States are numbered 1 for normal, 2 for
 * highlighted and 3 for pressed. The tests first arrange a known position where the board matters,
 * then send moves, presses and releases at fixed points; the order matters, because the result
 * depends on which control took the press and where the mouse was before. Later suites use the
 * rooks' positions, the side to move and window visibility to tell whether a click acted at all,
 * or acted twice.
 */
#include <QApplication>
#include <QScreen>
#include <QSignalSpy>
#include <QUrl>
#include <QWindow>
#include <array>
#include <ostream>
#include <set>
#include <utility>
#include <vector>

#include "pictures.h"
#include "texts.h"
#include "windowfixture.h"

namespace veltary::test {
namespace {

class ButtonsFixture : public WindowFixture {
protected:
    int restartFace() { return faceOf(controls(mainWindow()).restartButton()); }
    // Over as after its last move, nothing else changed.
    static void endGame(MainWindow& f) {
        GameState s = f.state();
        s.playing = false;
        f.game().arrange(s);
    }
};

// ---------------------------------------------------------------------------------------
// The restart button through every event and every surface around it.

enum class Start { normal, highlighted, pressedLeft, pressedRight };
enum class Event {
    hoverButton,
    pressLeft,
    pressRight,
    pressMiddle,
    releaseOverButton,
    releaseAway,
    sidePanel,
    boardWhilePlaying,
    boardAfterGame,
    label,
    frame,
    piece,
};

// One row is a single event applied to one starting state. The release events appear only with the
// pressed starts, since they need a button that is already down.
struct TransitionCase {
    const char* name;
    Start start;
    Event event;
    int state;  // the face shown is the one of the same number
};

class ButtonsTransition : public ButtonsFixture,
                          public ::testing::WithParamInterface<TransitionCase> {};

// Runs in three stages: confirm what lies under each test point, bring the restart button into the
// starting state, then send one event. State and face are compared separately, so a button that
// changes state without repainting its picture is caught.
TEST_P(ButtonsTransition, EndsInExpectedStateAndFace) {
    const TransitionCase& c = GetParam();
    MainWindow& f = mainWindow();
    // Pawn 1 on (4,4) gives the piece event something to hover, while (5,5) stays empty for the
    // board events. The assertions below pin each point to its control; without them a shifted
    // layout could let a case pass over the wrong surface.
    arrange({1, 8}, {8, 1}, {{1, {4, 4}}});
    const QPoint board = cellCentre(5, 5);
    const QPoint piece = cellCentre(4, 4);
    ASSERT_EQ(under(kSidePanel), controls(f).panel);
    ASSERT_EQ(under(kSideToMoveCaption), controls(f).sideToMoveCaption);
    ASSERT_EQ(under(kFrame), controls(f).frame);
    ASSERT_EQ(under(board), controls(f).board);
    ASSERT_EQ(under(piece), controls(f).pawns[1]);
    ASSERT_EQ(under(kRestartCentre), controls(f).restartControl);

    // Remembered because a release event must let go of the same button that the start pressed.
    // For the unpressed starts the value is not used.
    const Qt::MouseButton heldButton =
        c.start == Start::pressedRight ? Qt::RightButton : Qt::LeftButton;
    switch (c.start) {
        case Start::normal:
            break;
        case Start::highlighted:
            moveTo(f, kRestartCentre);
            break;
        case Start::pressedLeft:
        case Start::pressedRight:
            moveTo(f, kRestartCentre);
            press(f, kRestartCentre, heldButton);
            break;
    }
    const int startState = c.start == Start::normal ? 1 : c.start == Start::highlighted ? 2 : 3;
    ASSERT_EQ(stateOf(controls(f).restartButton()), startState);
    ASSERT_EQ(restartFace(), startState);

    // Differs from the centre, where the mouse already rests in the highlighted and pressed
    // starts, so hoverButton is a real change of position there too.
    const QPoint onButton = kRestartCentre + QPoint(7, 4);
    switch (c.event) {
        case Event::hoverButton:
            moveTo(f, onButton);
            break;
        // No moveTo is sent before a press, so from the normal start the press alone has to take
        // the button from 1 to 3.
        case Event::pressLeft:
            press(f, onButton, Qt::LeftButton);
            break;
        case Event::pressRight:
            press(f, onButton, Qt::RightButton);
            break;
        case Event::pressMiddle:
            press(f, onButton, Qt::MiddleButton);
            break;
        case Event::releaseOverButton:
            release(f, onButton, heldButton);
            break;
        case Event::releaseAway:
            release(f, kSideToMoveCaption, heldButton);
            break;
        case Event::sidePanel:
            moveTo(f, kSidePanel);
            break;
        case Event::boardWhilePlaying:
            moveTo(f, board);
            break;
        case Event::boardAfterGame:
            // The game must be over before the mouse moves: the same move during play clears the
            // highlight, giving 1, while here 2 is expected.
            endGame(f);
            moveTo(f, board);
            break;
        case Event::label:
            moveTo(f, kSideToMoveCaption);
            break;
        case Event::frame:
            moveTo(f, kFrame);
            break;
        case Event::piece:
            moveTo(f, piece);
            break;
    }
    EXPECT_EQ(stateOf(controls(f).restartButton()), c.state);
    EXPECT_EQ(restartFace(), c.state);
}

// Three rules show in the numbers. A highlight is cleared by the side panel or by the board during
// play, but stays over a label, the frame, a piece or the board after the game. While a button is
// held, moves leave 3 wherever they go. A release gives 2 even away from the button, so it takes a
// later move to clear it.
const TransitionCase kTransitions[] = {
    {"normal_hoverButton", Start::normal, Event::hoverButton, 2},
    {"normal_pressLeft", Start::normal, Event::pressLeft, 3},
    {"normal_pressRight", Start::normal, Event::pressRight, 3},
    {"normal_pressMiddle", Start::normal, Event::pressMiddle, 3},
    {"normal_sidePanel", Start::normal, Event::sidePanel, 1},
    {"normal_board", Start::normal, Event::boardWhilePlaying, 1},
    {"normal_label", Start::normal, Event::label, 1},
    {"highlighted_hoverButton", Start::highlighted, Event::hoverButton, 2},
    {"highlighted_pressLeft", Start::highlighted, Event::pressLeft, 3},
    {"highlighted_pressRight", Start::highlighted, Event::pressRight, 3},
    {"highlighted_pressMiddle", Start::highlighted, Event::pressMiddle, 3},
    {"highlighted_sidePanel", Start::highlighted, Event::sidePanel, 1},
    {"highlighted_boardWhilePlaying", Start::highlighted, Event::boardWhilePlaying, 1},
    {"highlighted_boardAfterGame", Start::highlighted, Event::boardAfterGame, 2},
    {"highlighted_label", Start::highlighted, Event::label, 2},
    {"highlighted_frame", Start::highlighted, Event::frame, 2},
    {"highlighted_piece", Start::highlighted, Event::piece, 2},
    {"pressedLeft_hoverButton", Start::pressedLeft, Event::hoverButton, 3},
    {"pressedLeft_secondButtonDown", Start::pressedLeft, Event::pressRight, 3},
    {"pressedLeft_dragOverSidePanel", Start::pressedLeft, Event::sidePanel, 3},
    {"pressedLeft_dragOverBoard", Start::pressedLeft, Event::boardWhilePlaying, 3},
    {"pressedLeft_releaseOverButton", Start::pressedLeft, Event::releaseOverButton, 2},
    {"pressedLeft_releaseAway", Start::pressedLeft, Event::releaseAway, 2},
    {"pressedRight_hoverButton", Start::pressedRight, Event::hoverButton, 3},
    {"pressedRight_dragOverSidePanel", Start::pressedRight, Event::sidePanel, 3},
    {"pressedRight_releaseOverButton", Start::pressedRight, Event::releaseOverButton, 2},
    {"pressedRight_releaseAway", Start::pressedRight, Event::releaseAway, 2},
};

INSTANTIATE_TEST_SUITE_P(Buttons, ButtonsTransition, ::testing::ValuesIn(kTransitions), rowName);

// ---------------------------------------------------------------------------------------
// The three small buttons behave alike, each on its own.

struct SmallButton {
    const char* name;
    PictureControl* MainControls::*control;
    PictureButton& (MainControls::*button)() const;
};

const SmallButton kSmallButtons[] = {
    {"close", &MainControls::exitControl, &MainControls::exitButton},
    {"about", &MainControls::aboutControl, &MainControls::aboutButton},
    {"help", &MainControls::helpControl, &MainControls::helpButton},
};

class ButtonsSharedHandler : public ButtonsFixture,
                             public ::testing::WithParamInterface<SmallButton> {
protected:
    // The inner parentheses are required, because a function call binds tighter than .* and the
    // accessor must be selected before it is called.
    PictureButton& button(const SmallButton& b) { return (controls(mainWindow()).*b.button)(); }
    int face(const SmallButton& b) { return faceOf(button(b)); }
    // The given button in the given state, every other one untouched.
    void expectOnly(int state) {
        const SmallButton& me = GetParam();
        EXPECT_EQ(stateOf(button(me)), state);
        EXPECT_EQ(face(me), state);
        for (const SmallButton& other : kSmallButtons) {
            // The control pointer serves as the row's identity, so the button under test is
            // skipped and the other two must still be at 1.
            if (other.control != me.control) {
                SCOPED_TRACE(other.name);
                EXPECT_EQ(stateOf(button(other)), 1);
                EXPECT_EQ(face(other), 1);
            }
        }
        EXPECT_EQ(stateOf(controls(mainWindow()).restartButton()), 1);
        EXPECT_EQ(restartFace(), 1);
    }
};

// One unbroken sequence, where each step starts from the state the last one left: 1, hover 2,
// press 3, release away 2, side panel 1. The steps can't be reordered without changing the
// expected numbers.
TEST_P(ButtonsSharedHandler, DrivesOnlyItsOwnButton) {
    const SmallButton& b = GetParam();
    PictureControl* button = controls(mainWindow()).*b.control;
    const QPoint centre = button->geometry().center();
    ASSERT_EQ(under(centre), button);

    {
        SCOPED_TRACE("start-up");
        expectOnly(1);
    }
    moveTo(mainWindow(), centre);
    {
        SCOPED_TRACE("hover");
        expectOnly(2);
    }
    press(mainWindow(), centre);
    {
        SCOPED_TRACE("press");
        expectOnly(3);
    }
    // Released over a caption, not the panel, so that the highlight is still there to check; the
    // move to the panel further down is what clears it.
    release(mainWindow(), kSideToMoveCaption);
    {
        SCOPED_TRACE("release away");
        expectOnly(2);
    }
    // A release away from the button is no click: the main window would be hidden by a close
    // click, and Help or About would be showing after theirs.
    EXPECT_TRUE(mainWindow().isVisible());
    EXPECT_TRUE(mainWindow().isEnabled());
    EXPECT_FALSE(windows->helpWindow().isVisible());
    EXPECT_FALSE(windows->aboutWindow().isVisible());
    moveTo(mainWindow(), kSidePanel);
    {
        SCOPED_TRACE("side panel");
        expectOnly(1);
    }
}

INSTANTIATE_TEST_SUITE_P(Buttons, ButtonsSharedHandler, ::testing::ValuesIn(kSmallButtons),
                         rowName);

// ---------------------------------------------------------------------------------------

using Buttons = ButtonsFixture;

TEST_F(Buttons, StartUpShowsEveryButtonNormal) {
    MainWindow& f = mainWindow();
    EXPECT_EQ(stateOf(controls(f).restartButton()), 1);
    EXPECT_EQ(restartFace(), 1);
    for (const SmallButton& b : kSmallButtons) {
        SCOPED_TRACE(b.name);
        EXPECT_EQ(stateOf((controls(f).*b.button)()), 1);
        EXPECT_EQ(faceOf((controls(f).*b.button)()), 1);
    }
}

// A quick mouse can reach "Сначала" from a small button without crossing the panel.
TEST_F(Buttons, RestartResetsSmallButtonsAndEndsHighlighted) {
    MainWindow& f = mainWindow();
    moveTo(f, controls(f).aboutControl->geometry().center());
    // Confirms that About really is highlighted, since otherwise finding it at 1 after the restart
    // click would prove nothing.
    ASSERT_EQ(stateOf(controls(f).aboutButton()), 2);
    clickAt(f, kRestartCentre);
    EXPECT_EQ(stateOf(controls(f).aboutButton()), 1);
    EXPECT_EQ(faceOf(controls(f).aboutButton()), 1);
    EXPECT_EQ(stateOf(controls(f).restartButton()), 2);
    EXPECT_EQ(restartFace(), 2);
}

TEST_F(Buttons, RightClickOnRestartPressesButDoesNotRestart) {
    MainWindow& f = mainWindow();
    arrange({1, 8}, {8, 1}, {{1, {4, 4}}, {2, {6, 2}}});
    clickAt(f, cellCentre(1, 5));  // white moves, so a restart would show
    ASSERT_EQ(f.state().toMove, Side::black);
    // Taken after white's move and before the right press, so the final comparison covers the
    // press and the release together. Black being to move makes the position differ from a fresh
    // game.
    const GameSnapshot before = snapshot();

    moveTo(f, kRestartCentre);
    press(f, kRestartCentre, Qt::RightButton);
    EXPECT_EQ(stateOf(controls(f).restartButton()), 3);
    EXPECT_EQ(restartFace(), 3);
    release(f, kRestartCentre, Qt::RightButton);
    EXPECT_EQ(stateOf(controls(f).restartButton()), 2);
    EXPECT_EQ(restartFace(), 2);

    EXPECT_EQ(snapshot(), before);
}

TEST_F(Buttons, HelpPressDraggedOffOpensNothingAndStaysHighlighted) {
    MainWindow& f = mainWindow();
    const QPoint help = controls(f).helpControl->geometry().center();
    moveTo(f, help);
    press(f, help);
    moveTo(f, kSidePanel);  // a drag: the button keeps the mouse
    EXPECT_EQ(stateOf(controls(f).helpButton()), 3);
    release(f, kSideToMoveCaption);
    EXPECT_FALSE(windows->helpWindow().isVisible());
    EXPECT_TRUE(f.isEnabled());
    EXPECT_EQ(stateOf(controls(f).helpButton()), 2);
    EXPECT_EQ(faceOf(controls(f).helpButton()), 2);

    // A small move within the caption must leave the highlight alone. The panel move after it is
    // the same one that left the button at 3 during the drag, but with no button held it now gives
    // 1.
    moveTo(f, kSideToMoveCaption + QPoint(3, 1));
    EXPECT_EQ(stateOf(controls(f).helpButton()), 2);
    moveTo(f, kSidePanel);
    EXPECT_EQ(stateOf(controls(f).helpButton()), 1);
    EXPECT_EQ(faceOf(controls(f).helpButton()), 1);
}

// The close button's click closes the main window, which ends the program's event loop.
TEST_F(Buttons, CloseEndsTheEventLoop) {
    MainWindow& f = mainWindow();
    // The spy must be connected before the event loop starts, because the signal comes while the
    // loop is ending and could not be counted afterwards.
    QSignalSpy quitting(qApp, &QCoreApplication::aboutToQuit);
    EXPECT_EQ(execStartingWith(
                  &f, [this, &f] { clickAt(f, controls(f).exitControl->geometry().center()); }),
              0);
    EXPECT_EQ(quitting.count(), 1);
    EXPECT_FALSE(f.isVisible());
}

// ---------------------------------------------------------------------------------------
// A button highlighted by a release over the board stays so while the mouse rests there: a
// click under the still mouse, moving a piece or not, is no mouse move over the board.

struct StillMouseCase {
    const char* name;
    Cell at;
    bool click;  // else a mouse move within the cell
    bool moves;  // the click moves white there
    int state;
};

class ButtonsStillMouse : public ButtonsFixture,
                          public ::testing::WithParamInterface<StillMouseCase> {};

// The drag leaves the restart button at 2 with the mouse already over the board. One further
// action then decides: a click on the spot keeps 2, whether or not white moves, while a real move
// over the board gives 1.
TEST_P(ButtonsStillMouse, HighlightStaysUntilTheMouseMovesOverTheBoard) {
    const StillMouseCase& c = GetParam();
    MainWindow& f = mainWindow();
    arrange({1, 8}, {8, 1}, {{1, {4, 4}}});
    const QPoint at = cellCentre(c.at);
    moveTo(f, kRestartCentre);
    press(f, kRestartCentre);
    moveTo(f, at);  // a drag: the button keeps the mouse
    release(f, at);
    ASSERT_EQ(stateOf(controls(f).restartButton()), 2);

    if (c.click) {
        click(f, at);
    } else {
        // Two pixels from the centre stay well inside the 50-pixel cell, so what is tested is the
        // movement itself and not a change of cell.
        moveTo(f, at + QPoint(2, 2));
    }
    EXPECT_EQ(f.state().toMove, c.moves ? Side::black : Side::white);
    EXPECT_EQ(stateOf(controls(f).restartButton()), c.state);
    EXPECT_EQ(restartFace(), c.state);
}

// White stands on (1,8). Cell (2,7) and the pawn on (4,4) share neither its row nor its column, so
// those clicks are refused and white stays to move. (1,6) is two cells along column 1 with nothing
// between, so that click passes the turn to black.
const StillMouseCase kStillMouseCases[] = {
    {"refusedClickOnTheBoard", {2, 7}, true, false, 2},
    {"refusedClickOnAPawn", {4, 4}, true, false, 2},
    {"clickMovingWhite", {1, 6}, true, true, 2},
    {"mouseMoveOverTheBoard", {2, 7}, false, false, 1},
};

INSTANTIATE_TEST_SUITE_P(Buttons, ButtonsStillMouse, ::testing::ValuesIn(kStillMouseCases),
                         rowName);

// The same still mouse with a chord: the right button held over the board while the left one
// clicks a move. Qt keeps sending the mouse to the clicked control until the last button is
// up; only then does the control now under the mouse judge it, and nothing else is judged.
struct ChordCase {
    const char* name;
    Cell target;  // white goes there from (1,8); black, on its row, may then take white
    bool capture;
};

class ButtonsChord : public ButtonsFixture, public ::testing::WithParamInterface<ChordCase> {};

// Follows two kinds of evidence through the chord: the restart button's highlight, which a judged
// move over the board would clear, and the hand pointer flags of the controls involved.
TEST_P(ButtonsChord, MoveIsJudgedOnlyOnceTheLastButtonIsUp) {
    const ChordCase& c = GetParam();
    MainWindow& f = mainWindow();
    // With a capture, pawn 2 stands on the target, so the click is received by the pawn's control
    // instead of the board's. Black starts in column 8 of the target's row, and pawn 1 on row 4 is
    // clear of rows 5 and 7, so black can reach white after the move.
    if (c.capture) {
        arrange({1, 8}, {8, c.target.row}, {{1, {4, 4}}, {2, c.target}});
    } else {
        arrange({1, 8}, {8, c.target.row}, {{1, {4, 4}}});
    }
    const QPoint at = cellCentre(c.target);
    // This first hover sets the hand pointer on the control that will be clicked. The flag must
    // survive the trip to the restart button, because its staying true is later taken as the sign
    // that this control has not judged the mouse again.
    moveTo(f, at);
    auto* clicked = dynamic_cast<PictureControl*>(under(at));
    ASSERT_EQ(clicked, c.capture ? controls(f).pawns[2] : controls(f).board);
    ASSERT_EQ(clicked->handPointer(), true);
    moveTo(f, kRestartCentre);
    press(f, kRestartCentre);
    moveTo(f, at);
    release(f, at);
    ASSERT_EQ(stateOf(controls(f).restartButton()), 2);

    // The right button goes down first and stays down, so when the left click ends one button is
    // still held and the mouse still belongs to the clicked control, although the white rook has
    // already moved to that spot.
    press(f, at, Qt::RightButton);
    click(f, at);
    ASSERT_EQ(controls(f).whiteRook->pos(), cellTopLeft(c.target));
    EXPECT_EQ(stateOf(controls(f).restartButton()), 2);
    EXPECT_EQ(restartFace(), 2);
    EXPECT_EQ(clicked->handPointer(), true) << "the clicked control judged the mouse";

    // The last button comes up here. The rook under the mouse now takes over and shows the hand,
    // since black may capture it, while the board is not judged and the restart button keeps its
    // highlight.
    release(f, at, Qt::RightButton);
    EXPECT_EQ(stateOf(controls(f).restartButton()), 2);
    EXPECT_EQ(restartFace(), 2);
    EXPECT_EQ(clicked->handPointer(), true) << "the clicked control judged the mouse";
    EXPECT_EQ(controls(f).whiteRook->handPointer(), true)
        << "the rook now under the mouse, unjudged";
    EXPECT_EQ(f.windowHandle()->cursor().shape(), Qt::PointingHandCursor);
}

const ChordCase kChordCases[] = {
    {"moveToAnEmptyCell", {1, 7}, false},
    {"capture", {1, 5}, true},
};

INSTANTIATE_TEST_SUITE_P(Buttons, ButtonsChord, ::testing::ValuesIn(kChordCases), rowName);
// ---------------------------------------------------------------------------------------
// A double click acts once on every control: its second press is a mouse-down whose release
// clicks nothing. Two clicks further apart than the double-click time act twice, the second
// judged afresh.

enum class Clicked { board, piece, restart, aboutButton, ok, link };

struct RepeatedClickCase {
    const char* name;
    Clicked control;
    bool doubleClick;  // else two clicks further apart than the double-click time
};

class RepeatedClicks : public ButtonsFixture,
                       public ::testing::WithParamInterface<RepeatedClickCase> {
protected:
    // The second click of the pair, at a point of a window, with no mouse move before it.
    void clickAgain(QWidget& window, QPoint pos) {
        if (GetParam().doubleClick) {
            nextPressPairsWithLastClick();
        } else {
            nextPressAfterDoubleClickTime();
        }
        click(window, pos);
    }
};

// Each case clicks once, checks that the first click worked, clicks again, and then works out acts
// as 1 or 2 from what is visible. The setup in between must leave a second action something to
// change, or the two outcomes would look alike.
TEST_P(RepeatedClicks, ActOnceForADoubleClickAndTwiceForTwoClicks) {
    const RepeatedClickCase& c = GetParam();
    MainWindow& f = mainWindow();
    int acts = 0;
    switch (c.control) {
        case Clicked::board:
        case Clicked::piece: {
            // White goes to (1,4), onto an empty cell or a pawn; from (8,4) black may then
            // take white by a click on the same spot.
            if (c.control == Clicked::piece) {
                // White goes up column 1 from row 8 to row 4, and black then has row 4 free from
                // column 8. Pawn 2 on (5,6) lies on neither line, so it blocks nothing.
                arrange({1, 8}, {8, 4}, {{1, {1, 4}}, {2, {5, 6}}});
            } else {
                arrange({1, 8}, {8, 4}, {{2, {5, 6}}});
            }
            const QPoint at = cellCentre(1, 4);
            clickAt(f, at);
            ASSERT_EQ(controls(f).whiteRook->pos(), cellTopLeft({1, 4}));
            ASSERT_EQ(f.state().whitePoints, c.control == Clicked::piece ? 1 : 0);
            clickAgain(f, at);
            // Black standing on (1,4) means the second click captured white. That also ends the
            // game and shows the results window, so both are checked against the same count.
            acts = controls(f).blackRook->pos() == cellTopLeft({1, 4}) ? 2 : 1;
            EXPECT_EQ(f.state().playing, acts == 1);
            EXPECT_EQ(windows->resultsWindow().isVisible(), acts == 2);
            break;
        }
        case Clicked::restart:
            // A restart puts white back on (1,8); the test takes it off again in between.
            arrange({1, 6}, {8, 1}, {});
            clickAt(f, kRestartCentre);
            ASSERT_EQ(controls(f).whiteRook->pos(), cellTopLeft({1, 8}));
            // Without this the rook would stand on (1,8) whether or not the second click
            // restarted, and a double click would be counted as two actions.
            arrange({1, 6}, {8, 1}, {});
            clickAgain(f, kRestartCentre);
            acts = controls(f).whiteRook->pos() == cellTopLeft({1, 8}) ? 2 : 1;
            EXPECT_EQ(stateOf(controls(f).restartButton()), 2);
            EXPECT_EQ(restartFace(), 2);
            break;
        case Clicked::aboutButton: {
            // The test closes About again in between, as a window manager's close would.
            const QPoint about = controls(f).aboutControl->geometry().center();
            clickAt(f, about);
            ASSERT_TRUE(windows->aboutWindow().isVisible());
            // Closing About makes it hidden again, so its visibility after the second click can
            // only come from that click. The main window must also be enabled again to take the
            // press.
            windows->aboutWindow().close();
            ASSERT_TRUE(f.isEnabled());
            clickAgain(f, about);
            acts = windows->aboutWindow().isVisible() ? 2 : 1;
            EXPECT_EQ(stateOf(controls(f).aboutButton()), 2);
            break;
        }
        case Clicked::ok: {
            // OK hides Help; the second press lands on the board beneath it, on a cell white
            // may go to.
            arrange({1, 8}, {8, 1}, {});
            InfoWindow& help = windows->helpWindow();
            help.open();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&help));
            // Converts the OK button's centre through screen coordinates into the main window's,
            // so the cell beneath is found from where Help actually opened and not assumed.
            const QPoint beneath = f.mapFromGlobal(help.mapToGlobal(kOkCentre));
            ASSERT_EQ(f.childAt(beneath), controls(f).board);
            const Cell cell = boardCell(beneath.x() - kBoardLeft, beneath.y() - kBoardTop);
            // White shares the cell's column but not its row, and black goes beside that column on
            // white's row, so neither blocks the way. For cell (4,5) white is on (4,8) and black
            // on (1,8); for (1,8) they are on (1,1) and (2,1).
            const Cell white{cell.col, cell.row == 8 ? 1 : 8};
            arrange(white, {cell.col == 1 ? 2 : 1, white.row}, {});
            clickAt(help, kOkCentre);
            ASSERT_FALSE(help.isVisible());
            ASSERT_TRUE(f.isEnabled());
            // Help is hidden by now, so the second click goes to the main window at the same spot
            // on the screen. If it counts as a click of its own, white moves to the cell.
            clickAgain(f, beneath);
            acts = controls(f).whiteRook->pos() == cellTopLeft(cell) ? 2 : 1;
            break;
        }
        case Clicked::link: {
            // The link's own clicks: the window asks for the site once a second at most.
            QSignalSpy asked(controls(f).siteLink, &TextLabel::clicked);
            const QPoint link = controls(f).siteLink->geometry().center();
            clickAt(f, link);
            clickAgain(f, link);
            acts = static_cast<int>(asked.size());
            break;
        }
    }
    EXPECT_EQ(acts, c.doubleClick ? 1 : 2);
}

const RepeatedClickCase kRepeatedClicks[] = {
    {"boardDoubleClick", Clicked::board, true},
    {"boardTwoClicks", Clicked::board, false},
    {"pieceDoubleClick", Clicked::piece, true},
    {"pieceTwoClicks", Clicked::piece, false},
    {"restartDoubleClick", Clicked::restart, true},
    {"restartTwoClicks", Clicked::restart, false},
    {"aboutButtonDoubleClick", Clicked::aboutButton, true},
    {"aboutButtonTwoClicks", Clicked::aboutButton, false},
    {"okDoubleClick", Clicked::ok, true},
    {"okTwoClicks", Clicked::ok, false},
    {"linkDoubleClick", Clicked::link, true},
    {"linkTwoClicks", Clicked::link, false},
};

INSTANTIATE_TEST_SUITE_P(Buttons, RepeatedClicks, ::testing::ValuesIn(kRepeatedClicks), rowName);

}  // namespace
}  // namespace veltary::test
