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
#include "shell.h"
#include "texts.h"
#include "windowfixture.h"

namespace veltary::test {
namespace {

// Fixed points of the main window, in its client coordinates.
constexpr QPoint kRestartCentre{500, 321};
constexpr QPoint kSidePanel{425, 280};
constexpr QPoint kLabelHodit{440, 80};
constexpr QPoint kFrame{3, 200};

// Points of an information window.
constexpr QPoint kBackground{280, 190};
constexpr QPoint kText{30, 60};
constexpr QPoint kHeading{25, 28};

// 1..3 for normal, highlighted and pressed: the face the button shows, 0 for none of them.
int faceOf(const PictureButton& b) {
    using Face = PictureButton::Face;
    for (Face f : {Face::normal, Face::highlighted, Face::pressed}) {
        if (b.control().picture().cacheKey() == b.faceOf(f).cacheKey())
            return static_cast<int>(f) + 1;
    }
    return 0;
}

// 1..3 for the state the button keeps.
int stateOf(const PictureButton& b) {
    return static_cast<int>(b.state()) + 1;
}

int okFace(InfoWindow& w) {
    return faceOf(w.okButton());
}

class ButtonsFixture : public WindowFixture {
protected:
    InfoWindow& openedByClick(PictureControl* button, InfoWindow& window) {
        clickAt(mainWindow(), button->geometry().center());
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        return window;
    }
    void clickOk(InfoWindow& window) {
        clickAt(window, kOkCentre);
        QCoreApplication::processEvents();
    }

    int restartFace() { return faceOf(mainWindow().restartButton()); }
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

struct TransitionCase {
    const char* name;
    Start start;
    Event event;
    int state;  // the face shown is the one of the same number
};

class ButtonsTransition : public ButtonsFixture,
                          public ::testing::WithParamInterface<TransitionCase> {};

TEST_P(ButtonsTransition, EndsInExpectedStateAndFace) {
    const TransitionCase& c = GetParam();
    MainWindow& f = mainWindow();
    arrange({1, 8}, {8, 1}, {{1, {4, 4}}});
    const QPoint board = cellCentre(5, 5);
    const QPoint piece = cellCentre(4, 4);
    ASSERT_EQ(under(kSidePanel), f.panel);
    ASSERT_EQ(under(kLabelHodit), f.sideToMoveCaption);
    ASSERT_EQ(under(kFrame), f.frame);
    ASSERT_EQ(under(board), f.board);
    ASSERT_EQ(under(piece), f.pawns[1]);
    ASSERT_EQ(under(kRestartCentre), f.restartControl);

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
    ASSERT_EQ(stateOf(f.restartButton()), startState);
    ASSERT_EQ(restartFace(), startState);

    const QPoint onButton = kRestartCentre + QPoint(7, 4);
    switch (c.event) {
        case Event::hoverButton:
            moveTo(f, onButton);
            break;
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
            release(f, kLabelHodit, heldButton);
            break;
        case Event::sidePanel:
            moveTo(f, kSidePanel);
            break;
        case Event::boardWhilePlaying:
            moveTo(f, board);
            break;
        case Event::boardAfterGame:
            endGame(f);
            moveTo(f, board);
            break;
        case Event::label:
            moveTo(f, kLabelHodit);
            break;
        case Event::frame:
            moveTo(f, kFrame);
            break;
        case Event::piece:
            moveTo(f, piece);
            break;
    }
    EXPECT_EQ(stateOf(f.restartButton()), c.state);
    EXPECT_EQ(restartFace(), c.state);
}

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
    PictureControl* MainWindow::*control;
    PictureButton& (MainWindow::*button)();
};

const SmallButton kSmallButtons[] = {
    {"close", &MainWindow::exitControl, &MainWindow::exitButton},
    {"about", &MainWindow::aboutControl, &MainWindow::aboutButton},
    {"help", &MainWindow::helpControl, &MainWindow::helpButton},
};

class ButtonsSharedHandler : public ButtonsFixture,
                             public ::testing::WithParamInterface<SmallButton> {
protected:
    PictureButton& button(const SmallButton& b) { return (mainWindow().*b.button)(); }
    int face(const SmallButton& b) { return faceOf(button(b)); }
    // The given button in the given state, every other one untouched.
    void expectOnly(int state) {
        const SmallButton& me = GetParam();
        EXPECT_EQ(stateOf(button(me)), state);
        EXPECT_EQ(face(me), state);
        for (const SmallButton& other : kSmallButtons) {
            if (other.control != me.control) {
                SCOPED_TRACE(other.name);
                EXPECT_EQ(stateOf(button(other)), 1);
                EXPECT_EQ(face(other), 1);
            }
        }
        EXPECT_EQ(stateOf(mainWindow().restartButton()), 1);
        EXPECT_EQ(restartFace(), 1);
    }
};

TEST_P(ButtonsSharedHandler, DrivesOnlyItsOwnButton) {
    const SmallButton& b = GetParam();
    PictureControl* button = mainWindow().*b.control;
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
    release(mainWindow(), kLabelHodit);
    {
        SCOPED_TRACE("release away");
        expectOnly(2);
    }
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
    EXPECT_EQ(stateOf(f.restartButton()), 1);
    EXPECT_EQ(restartFace(), 1);
    for (const SmallButton& b : kSmallButtons) {
        SCOPED_TRACE(b.name);
        EXPECT_EQ(stateOf((f.*b.button)()), 1);
        EXPECT_EQ(faceOf((f.*b.button)()), 1);
    }
}

// A quick mouse can reach "Сначала" from a small button without crossing the panel.
TEST_F(Buttons, RestartResetsSmallButtonsAndEndsHighlighted) {
    MainWindow& f = mainWindow();
    moveTo(f, f.aboutControl->geometry().center());
    ASSERT_EQ(stateOf(f.aboutButton()), 2);
    clickAt(f, kRestartCentre);
    EXPECT_EQ(stateOf(f.aboutButton()), 1);
    EXPECT_EQ(faceOf(f.aboutButton()), 1);
    EXPECT_EQ(stateOf(f.restartButton()), 2);
    EXPECT_EQ(restartFace(), 2);
}

TEST_F(Buttons, RightClickOnRestartPressesButDoesNotRestart) {
    MainWindow& f = mainWindow();
    arrange({1, 8}, {8, 1}, {{1, {4, 4}}, {2, {6, 2}}});
    clickAt(f, cellCentre(1, 5));  // white moves, so a restart would show
    ASSERT_EQ(f.state().toMove, Side::black);
    const GameSnapshot before = snapshot();

    moveTo(f, kRestartCentre);
    press(f, kRestartCentre, Qt::RightButton);
    EXPECT_EQ(stateOf(f.restartButton()), 3);
    EXPECT_EQ(restartFace(), 3);
    release(f, kRestartCentre, Qt::RightButton);
    EXPECT_EQ(stateOf(f.restartButton()), 2);
    EXPECT_EQ(restartFace(), 2);

    EXPECT_EQ(snapshot(), before);
}

TEST_F(Buttons, HelpPressDraggedOffOpensNothingAndStaysHighlighted) {
    MainWindow& f = mainWindow();
    const QPoint help = f.helpControl->geometry().center();
    moveTo(f, help);
    press(f, help);
    moveTo(f, kSidePanel);  // a drag: the button keeps the mouse
    EXPECT_EQ(stateOf(f.helpButton()), 3);
    release(f, kLabelHodit);
    EXPECT_FALSE(windows->helpWindow().isVisible());
    EXPECT_TRUE(f.isEnabled());
    EXPECT_EQ(stateOf(f.helpButton()), 2);
    EXPECT_EQ(faceOf(f.helpButton()), 2);

    moveTo(f, kLabelHodit + QPoint(3, 1));
    EXPECT_EQ(stateOf(f.helpButton()), 2);
    moveTo(f, kSidePanel);
    EXPECT_EQ(stateOf(f.helpButton()), 1);
    EXPECT_EQ(faceOf(f.helpButton()), 1);
}

// The close button's click closes the main window, which ends the program's event loop.
TEST_F(Buttons, CloseEndsTheEventLoop) {
    MainWindow& f = mainWindow();
    QSignalSpy quitting(qApp, &QCoreApplication::aboutToQuit);
    EXPECT_EQ(execStartingWith(&f, [this, &f] { clickAt(f, f.exitControl->geometry().center()); }),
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

TEST_P(ButtonsStillMouse, HighlightStaysUntilTheMouseMovesOverTheBoard) {
    const StillMouseCase& c = GetParam();
    MainWindow& f = mainWindow();
    arrange({1, 8}, {8, 1}, {{1, {4, 4}}});
    const QPoint at = cellCentre(c.at);
    moveTo(f, kRestartCentre);
    press(f, kRestartCentre);
    moveTo(f, at);  // a drag: the button keeps the mouse
    release(f, at);
    ASSERT_EQ(stateOf(f.restartButton()), 2);

    if (c.click) {
        click(f, at);
    } else {
        moveTo(f, at + QPoint(2, 2));
    }
    EXPECT_EQ(f.state().toMove, c.moves ? Side::black : Side::white);
    EXPECT_EQ(stateOf(f.restartButton()), c.state);
    EXPECT_EQ(restartFace(), c.state);
}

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

TEST_P(ButtonsChord, MoveIsJudgedOnlyOnceTheLastButtonIsUp) {
    const ChordCase& c = GetParam();
    MainWindow& f = mainWindow();
    if (c.capture) {
        arrange({1, 8}, {8, c.target.row}, {{1, {4, 4}}, {2, c.target}});
    } else {
        arrange({1, 8}, {8, c.target.row}, {{1, {4, 4}}});
    }
    const QPoint at = cellCentre(c.target);
    moveTo(f, at);
    auto* clicked = dynamic_cast<PictureControl*>(under(at));
    ASSERT_EQ(clicked, c.capture ? f.pawns[2] : f.board);
    ASSERT_EQ(clicked->handPointer(), true);
    moveTo(f, kRestartCentre);
    press(f, kRestartCentre);
    moveTo(f, at);
    release(f, at);
    ASSERT_EQ(stateOf(f.restartButton()), 2);

    press(f, at, Qt::RightButton);
    click(f, at);
    ASSERT_EQ(f.whiteRook->pos(), cellTopLeft(c.target));
    EXPECT_EQ(stateOf(f.restartButton()), 2);
    EXPECT_EQ(restartFace(), 2);
    EXPECT_EQ(clicked->handPointer(), true) << "the clicked control judged the mouse";

    release(f, at, Qt::RightButton);
    EXPECT_EQ(stateOf(f.restartButton()), 2);
    EXPECT_EQ(restartFace(), 2);
    EXPECT_EQ(clicked->handPointer(), true) << "the clicked control judged the mouse";
    EXPECT_EQ(f.whiteRook->handPointer(), true) << "the rook now under the mouse, unjudged";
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
    void TearDown() override {
        setShellOpenHandler({});
        ButtonsFixture::TearDown();
    }

    // The second click of the pair, at a point of a window, with no mouse move before it.
    void clickAgain(QWidget& window, QPoint pos) {
        if (GetParam().doubleClick) {
            nextPressPairsWithLastClick();
        } else {
            nextPressAfterDoubleClickTime();
        }
        click(window, pos);
    }

    std::vector<QUrl> opened;
};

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
                arrange({1, 8}, {8, 4}, {{1, {1, 4}}, {2, {5, 6}}});
            } else {
                arrange({1, 8}, {8, 4}, {{2, {5, 6}}});
            }
            const QPoint at = cellCentre(1, 4);
            clickAt(f, at);
            ASSERT_EQ(f.whiteRook->pos(), cellTopLeft({1, 4}));
            ASSERT_EQ(f.state().whitePoints, c.control == Clicked::piece ? 1 : 0);
            clickAgain(f, at);
            acts = f.blackRook->pos() == cellTopLeft({1, 4}) ? 2 : 1;
            EXPECT_EQ(f.state().playing, acts == 1);
            EXPECT_EQ(windows->resultsWindow().isVisible(), acts == 2);
            break;
        }
        case Clicked::restart:
            // A restart puts white back on (1,8); the test takes it off again in between.
            arrange({1, 6}, {8, 1}, {});
            clickAt(f, kRestartCentre);
            ASSERT_EQ(f.whiteRook->pos(), cellTopLeft({1, 8}));
            arrange({1, 6}, {8, 1}, {});
            clickAgain(f, kRestartCentre);
            acts = f.whiteRook->pos() == cellTopLeft({1, 8}) ? 2 : 1;
            EXPECT_EQ(stateOf(f.restartButton()), 2);
            EXPECT_EQ(restartFace(), 2);
            break;
        case Clicked::aboutButton: {
            // The test closes About again in between, as a window manager's close would.
            const QPoint about = f.aboutControl->geometry().center();
            clickAt(f, about);
            ASSERT_TRUE(windows->aboutWindow().isVisible());
            windows->aboutWindow().close();
            ASSERT_TRUE(f.isEnabled());
            clickAgain(f, about);
            acts = windows->aboutWindow().isVisible() ? 2 : 1;
            EXPECT_EQ(stateOf(f.aboutButton()), 2);
            break;
        }
        case Clicked::ok: {
            // OK hides Help; the second press lands on the board beneath it, on a cell white
            // may go to.
            arrange({1, 8}, {8, 1}, {});
            InfoWindow& help = windows->helpWindow();
            help.open();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&help));
            const QPoint beneath = f.mapFromGlobal(help.mapToGlobal(kOkCentre));
            ASSERT_EQ(f.childAt(beneath), f.board);
            const Cell cell = boardCell(beneath.x() - kBoardLeft, beneath.y() - kBoardTop);
            const Cell white{cell.col, cell.row == 8 ? 1 : 8};
            arrange(white, {cell.col == 1 ? 2 : 1, white.row}, {});
            clickAt(help, kOkCentre);
            ASSERT_FALSE(help.isVisible());
            ASSERT_TRUE(f.isEnabled());
            clickAgain(f, beneath);
            acts = f.whiteRook->pos() == cellTopLeft(cell) ? 2 : 1;
            break;
        }
        case Clicked::link: {
            setShellOpenHandler([this](const QUrl& url) { opened.push_back(url); });
            const QPoint link = f.siteLink->geometry().center();
            clickAt(f, link);
            // The clicks are a test's microseconds apart; for the shell, as if a second.
            setShellOpenHandler([this](const QUrl& url) { opened.push_back(url); });
            clickAgain(f, link);
            acts = static_cast<int>(opened.size());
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

// ---------------------------------------------------------------------------------------
// The information windows.

struct InfoWindowCase {
    const char* name;
    InfoWindow& (*window)(WindowSet&);
    QString windowText;
    QRect heading;
    QString headingText;
    QRect text;
    QString textAtCreation;
    bool textLeavesOk;
};

const InfoWindowCase kInfoWindows[] = {
    {"help", [](WindowSet& w) -> InfoWindow& { return w.helpWindow(); }, QStringLiteral("Form2"),
     QRect(20, 20, 69, 21), QStringLiteral("Помощь:"), QRect(20, 40, 261, 97),
     QStringLiteral("Эта игра для двоих. Цель игры - \"съесть\" либо своего противника, либо "
                    "большее количество пешек. Движение выполняется нажатием кнопки мыши по "
                    "фигуре."),
     true},
    {"about", [](WindowSet& w) -> InfoWindow& { return w.aboutWindow(); }, QStringLiteral("Form3"),
     QRect(20, 20, 93, 21), QStringLiteral("Об авторах:"), QRect(20, 44, 261, 77),
     QStringLiteral("Программу написал Тривальд. Программа написана для сайта Кварлиндо."), false},
    {"results", [](WindowSet& w) -> InfoWindow& { return w.resultsWindow(); },
     QStringLiteral("Form4"), QRect(20, 20, 53, 21), QStringLiteral("Итоги:"),
     QRect(20, 56, 261, 57), QString(), false},
};

class InfoWindowLayout : public ButtonsFixture,
                         public ::testing::WithParamInterface<InfoWindowCase> {
protected:
    InfoWindow& window() { return GetParam().window(*windows); }
};

TEST_P(InfoWindowLayout, MatchesItsLayout) {
    const InfoWindowCase& c = GetParam();
    InfoWindow& w = window();
    EXPECT_EQ(w.windowTitle(), c.windowText);
    EXPECT_TRUE(w.isWindow());
    EXPECT_EQ(w.windowType(), Qt::Dialog);
    EXPECT_TRUE(w.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(w.size(), QSize(300, 200));
    EXPECT_EQ(w.parentWidget(), nullptr);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(stateOf(w.okButton()), 1);

    EXPECT_EQ(w.background->geometry(), QRect(0, 0, 300, 200));
    EXPECT_EQ(w.background->picture().cacheKey(), picture(Picture::infoBackground).cacheKey());
    EXPECT_EQ(w.heading->geometry(), c.heading);
    EXPECT_EQ(w.heading->text(), c.headingText);
    EXPECT_EQ(w.textLabel->geometry(), c.text);
    EXPECT_EQ(w.textLabel->text(), c.textAtCreation);
    // Fixed boxes that wrap; MainWindowLabels checks their font, colour and transparency.
    EXPECT_TRUE(w.heading->wordWrap());
    EXPECT_TRUE(w.textLabel->wordWrap());
    using Face = PictureButton::Face;
    EXPECT_EQ(w.okButton().faceOf(Face::normal).cacheKey(), picture(Picture::ok1).cacheKey());
    EXPECT_EQ(w.okButton().faceOf(Face::highlighted).cacheKey(), picture(Picture::ok2).cacheKey());
    EXPECT_EQ(w.okButton().faceOf(Face::pressed).cacheKey(), picture(Picture::ok3).cacheKey());
    EXPECT_EQ(w.okControl->geometry(), QRect(100, 140, 100, 40));
    EXPECT_EQ(okFace(w), 1);
}

// Opening disables the main window but not the information window, and centres it.
TEST_P(InfoWindowLayout, OpensCentredAboveDisabledMainWindow) {
    InfoWindow& w = window();
    w.open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(mainWindow().isEnabled());
    EXPECT_TRUE(w.isEnabled());
    EXPECT_TRUE(w.okControl->isEnabled());
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(w.geometry().center(), screen.center()) << "at " << w.x() << "," << w.y();
    // What the window manager is told once the window exists for it.
    EXPECT_EQ(w.windowHandle()->type(), Qt::Dialog);
    EXPECT_EQ(w.windowHandle()->transientParent(), mainWindow().windowHandle());
}

// Only the background, and in Help the text, take the highlight off OK.
TEST_P(InfoWindowLayout, OkLosesHighlightOnlyOverItsLeaveSurfaces) {
    const InfoWindowCase& c = GetParam();
    InfoWindow& w = window();
    w.open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    ASSERT_EQ(w.childAt(kOkCentre), w.okControl);
    ASSERT_EQ(w.childAt(kText), w.textLabel);
    ASSERT_EQ(w.childAt(kHeading), w.heading);
    ASSERT_EQ(w.childAt(kBackground), w.background);

    moveTo(w, kOkCentre);
    EXPECT_EQ(stateOf(w.okButton()), 2);
    EXPECT_EQ(okFace(w), 2);
    moveTo(w, kHeading);
    EXPECT_EQ(stateOf(w.okButton()), 2);
    moveTo(w, kText);
    EXPECT_EQ(stateOf(w.okButton()), c.textLeavesOk ? 1 : 2);
    EXPECT_EQ(okFace(w), c.textLeavesOk ? 1 : 2);
    moveTo(w, kOkCentre + QPoint(3, 2));
    EXPECT_EQ(stateOf(w.okButton()), 2);
    moveTo(w, kBackground);
    EXPECT_EQ(stateOf(w.okButton()), 1);
    EXPECT_EQ(okFace(w), 1);
}

TEST_P(InfoWindowLayout, OkClickHidesAndEndsHighlighted) {
    InfoWindow& w = window();
    w.open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    moveTo(w, kOkCentre);
    press(w, kOkCentre);
    EXPECT_EQ(stateOf(w.okButton()), 3);
    EXPECT_EQ(okFace(w), 3);
    release(w, kOkCentre);
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(mainWindow().isEnabled());
    EXPECT_EQ(stateOf(w.okButton()), 2);
    EXPECT_EQ(okFace(w), 2);
}

INSTANTIATE_TEST_SUITE_P(InfoWindow, InfoWindowLayout, ::testing::ValuesIn(kInfoWindows), rowName);

// ---------------------------------------------------------------------------------------

struct OpenCase {
    const char* name;
    PictureControl* MainWindow::*control;
    PictureButton& (MainWindow::*button)();
    InfoWindow& (*window)(WindowSet&);
};

class InfoWindowOpen : public ButtonsFixture, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(InfoWindowOpen, ButtonClickOpensItsWindowAndStaysHighlighted) {
    const OpenCase& c = GetParam();
    MainWindow& f = mainWindow();
    InfoWindow& w = openedByClick(f.*c.control, c.window(*windows));
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(f.isEnabled());
    EXPECT_TRUE(w.isEnabled());
    EXPECT_EQ(okFace(w), 1);
    EXPECT_EQ(stateOf(w.okButton()), 1);
    EXPECT_EQ(stateOf((f.*c.button)()), 2);
    for (InfoWindow* other : {static_cast<InfoWindow*>(&windows->helpWindow()),
                              static_cast<InfoWindow*>(&windows->aboutWindow()),
                              static_cast<InfoWindow*>(&windows->resultsWindow())}) {
        if (other != &w) {
            EXPECT_FALSE(other->isVisible()) << other->windowTitle().toStdString();
        }
    }
}

const OpenCase kOpenCases[] = {
    {"help", &MainWindow::helpControl, &MainWindow::helpButton,
     [](WindowSet& w) -> InfoWindow& { return w.helpWindow(); }},
    {"about", &MainWindow::aboutControl, &MainWindow::aboutButton,
     [](WindowSet& w) -> InfoWindow& { return w.aboutWindow(); }},
};

INSTANTIATE_TEST_SUITE_P(InfoWindow, InfoWindowOpen, ::testing::ValuesIn(kOpenCases), rowName);

// ---------------------------------------------------------------------------------------

using InfoWindowFlow = ButtonsFixture;

TEST_F(InfoWindowFlow, HelpAndOkReturnTheSameGame) {
    MainWindow& f = mainWindow();
    arrange({1, 8}, {8, 1}, {{1, {4, 4}}, {2, {1, 3}}});
    GameState s = f.state();
    s.whitePoints = 2;
    f.game().arrange(s);
    clickAt(f, cellCentre(4, 8));  // white moves
    ASSERT_EQ(f.state().toMove, Side::black);
    const GameSnapshot before = snapshot();

    openedByClick(f.helpControl, windows->helpWindow());
    ASSERT_TRUE(windows->helpWindow().isVisible());
    clickAt(f, cellCentre(4, 1));  // would be a legal black move
    EXPECT_EQ(snapshot(), before);

    clickOk(windows->helpWindow());
    EXPECT_FALSE(windows->helpWindow().isVisible());
    EXPECT_TRUE(f.isEnabled());
    EXPECT_EQ(snapshot(), before);
}

// Reopened, OK shows its normal face, but its state stays highlighted: hovering shows
// nothing until the mouse has crossed the background.
TEST_F(InfoWindowFlow, AboutTwiceShowsNormalOkBothTimes) {
    MainWindow& f = mainWindow();
    InfoWindow& w = openedByClick(f.aboutControl, windows->aboutWindow());
    EXPECT_EQ(okFace(w), 1);
    clickOk(w);
    ASSERT_FALSE(w.isVisible());
    EXPECT_EQ(stateOf(w.okButton()), 2);

    openedByClick(f.aboutControl, w);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(okFace(w), 1);
    EXPECT_EQ(stateOf(w.okButton()), 2);
    moveTo(w, kOkCentre + QPoint(5, 5));
    EXPECT_EQ(okFace(w), 1);
    moveTo(w, kBackground);
    EXPECT_EQ(stateOf(w.okButton()), 1);
    moveTo(w, kOkCentre);
    EXPECT_EQ(stateOf(w.okButton()), 2);
    EXPECT_EQ(okFace(w), 2);
}

// Qt greys a disabled window's text; the game's main window looks the same while any
// information window holds it disabled.
TEST_F(InfoWindowFlow, DisabledMainWindowKeepsItsColours) {
    MainWindow& f = mainWindow();
    const QImage enabled = f.grab().toImage();
    for (InfoWindow* w : std::initializer_list<InfoWindow*>{
             &windows->helpWindow(), &windows->aboutWindow(), &windows->resultsWindow()}) {
        SCOPED_TRACE(w->windowTitle().toStdString());
        opened(*w);
        ASSERT_FALSE(f.isEnabled());
        EXPECT_TRUE(f.grab().toImage() == enabled);
        clickOk(*w);
        ASSERT_TRUE(f.isEnabled());
        EXPECT_TRUE(f.grab().toImage() == enabled);
    }
}

// ---------------------------------------------------------------------------------------
// Every ending opens Results with its message; the game then stays over until "Сначала".

struct EndingCase {
    const char* name;
    Cell white;
    Cell black;
    Cell pawn;
    Side toMove;
    int whitePoints;
    int blackPoints;
    Cell target;
    const char* message;
};

class InfoWindowResults : public ButtonsFixture,
                          public ::testing::WithParamInterface<EndingCase> {};

TEST_P(InfoWindowResults, AnnouncedThenGameStaysOverUntilRestart) {
    const EndingCase& c = GetParam();
    MainWindow& f = mainWindow();
    arrange(c.white, c.black, {{1, c.pawn}});
    GameState s = f.state();
    s.toMove = c.toMove;
    s.whitePoints = c.whitePoints;
    s.blackPoints = c.blackPoints;
    f.game().arrange(s);

    clickAt(f, cellCentre(c.target));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&windows->resultsWindow()));
    EXPECT_TRUE(windows->resultsWindow().isVisible());
    EXPECT_EQ(windows->resultsWindow().textLabel->text(), utf8(c.message));
    EXPECT_FALSE(f.isEnabled());
    EXPECT_EQ(okFace(windows->resultsWindow()), 1);
    EXPECT_FALSE(f.state().playing);

    clickOk(windows->resultsWindow());
    EXPECT_FALSE(windows->resultsWindow().isVisible());
    EXPECT_TRUE(f.isEnabled());
    EXPECT_EQ(windows->resultsWindow().textLabel->text(), utf8(c.message));

    const GameSnapshot over = snapshot();
    for (Cell cell : {Cell{1, 7}, c.pawn, Cell{2, 8}}) {
        clickAt(f, cellCentre(cell));
    }
    EXPECT_EQ(snapshot(), over);

    clickAt(f, kRestartCentre);
    const GameState& n = f.state();
    EXPECT_TRUE(n.playing);
    EXPECT_EQ(n.toMove, Side::white);
    EXPECT_EQ(std::make_pair(n.whitePoints, n.blackPoints), std::make_pair(0, 0));
    EXPECT_EQ(f.whiteRook->pos(), cellTopLeft({1, 8}));
    EXPECT_EQ(f.blackRook->pos(), cellTopLeft({8, 1}));
    EXPECT_EQ(f.sideToMoveLabel->text(), utf8(kWhiteRookText));
    EXPECT_EQ(f.whitePointsLabel->text(), utf8(kWhitePointsPrefix) + QLatin1Char('0'));
    EXPECT_EQ(f.blackPointsLabel->text(), utf8(kBlackPointsPrefix) + QLatin1Char('0'));
    std::set<std::pair<int, int>> cells;
    for (std::size_t i = 0; i < n.pawns.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(n.pawns[i].has_value());
        const Cell cell = *n.pawns[i];
        EXPECT_TRUE(cell.isValid());
        EXPECT_NE(cell, (Cell{1, 8}));
        EXPECT_NE(cell, (Cell{8, 1}));
        EXPECT_EQ(f.pawns[i]->pos(), cellTopLeft(cell));
        cells.emplace(cell.col, cell.row);
    }
    EXPECT_EQ(cells.size(), static_cast<std::size_t>(kPawnCount));
}

const EndingCase kEndings[] = {
    {"whiteEatsBlackRook", {1, 8}, {1, 3}, {5, 5}, Side::white, 0, 0, {1, 3}, kWhiteWinsText},
    {"blackEatsLastPawnFiveSix", {1, 8}, {8, 1}, {8, 5}, Side::black, 5, 5, {8, 5}, kBlackWinsText},
    {"blackEatsLastPawnSixFive", {1, 8}, {8, 1}, {8, 5}, Side::black, 6, 4, {8, 5}, kWhiteWinsText},
};

INSTANTIATE_TEST_SUITE_P(InfoWindow, InfoWindowResults, ::testing::ValuesIn(kEndings), rowName);

}  // namespace
}  // namespace veltary::test
