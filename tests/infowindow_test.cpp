/*
 * Drives the three information windows with simulated mouse input and checks them against the main
 * window and the game state. Tables of cases feed the parameterised suites: one for layout and the
 * OK button, one for the buttons that open a window, one for the ways a game ends. Single tests
 * then cover what lasts across opening and closing: the position, OK's highlight and the main
 * window's colours. OK is read in two ways, as the state its button holds and as the face on
 * screen; they mostly agree, but part after a window is reopened.
 */
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QWindow>
#include <initializer_list>
#include <set>
#include <utility>

#include "pictures.h"
#include "texts.h"
#include "windowfixture.h"

// Help, About and Results: their layout, how they open and close, and the ending that opens
// Results.
namespace veltary::test {
namespace {

using InfoWindowFixture = WindowFixture;

struct InfoWindowCase {
    const char* name;
    // A function rather than a reference, because the table exists before any fixture has made its
    // windows; each test calls it on its own WindowSet.
    InfoWindow& (*window)(WindowSet&);
    QString windowText;
    QRect heading;
    QString headingText;
    QRect text;
    QString textAtCreation;
    // True where moving onto the text takes the highlight off OK, as the background does.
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

class InfoWindowLayout : public InfoWindowFixture,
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
    // States and faces share one numbering: 1 normal, 2 highlighted, 3 pressed.
    EXPECT_EQ(stateOf(controls(w).okButton()), 1);

    EXPECT_EQ(controls(w).background->geometry(), QRect(0, 0, 300, 200));
    // Equal cache keys mean both sides share the same image data, so this tells which picture is
    // in use without comparing pixels.
    EXPECT_EQ(controls(w).background->picture().cacheKey(),
              picture(Picture::infoBackground).cacheKey());
    EXPECT_EQ(controls(w).heading->geometry(), c.heading);
    EXPECT_EQ(controls(w).heading->text(), c.headingText);
    EXPECT_EQ(controls(w).textLabel->geometry(), c.text);
    EXPECT_EQ(controls(w).textLabel->text(), c.textAtCreation);
    // Fixed boxes that wrap; MainWindowLabels checks their font, colour and transparency.
    EXPECT_TRUE(controls(w).heading->wordWrap());
    EXPECT_TRUE(controls(w).textLabel->wordWrap());
    using Face = PictureButton::Face;
    EXPECT_EQ(controls(w).okButton().faceOf(Face::normal).cacheKey(),
              picture(Picture::ok1).cacheKey());
    EXPECT_EQ(controls(w).okButton().faceOf(Face::highlighted).cacheKey(),
              picture(Picture::ok2).cacheKey());
    EXPECT_EQ(controls(w).okButton().faceOf(Face::pressed).cacheKey(),
              picture(Picture::ok3).cacheKey());
    EXPECT_EQ(controls(w).okControl->geometry(), QRect(100, 140, 100, 40));
    EXPECT_EQ(okFace(w), 1);
}

// Opening disables the main window but not the information window, and centres it.
TEST_P(InfoWindowLayout, OpensCentredAboveDisabledMainWindow) {
    InfoWindow& w = window();
    w.open();
    // Showing a window is asynchronous. Its final position and the native window handle read below
    // can be relied on only once it is exposed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(mainWindow().isEnabled());
    EXPECT_TRUE(w.isEnabled());
    EXPECT_TRUE(controls(w).okControl->isEnabled());
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // QRect::center() rounds down, so both sides must round alike. On an 800 by 600 screen the
    // centre is (399, 299), and a 300 by 200 window has that centre at (250, 200): (250 + 549) / 2
    // = 399 and (200 + 399) / 2 = 299.
    EXPECT_EQ(w.geometry().center(), screen.center()) << "at " << w.x() << "," << w.y();
    // What the window manager is told once the window exists for it.
    EXPECT_EQ(w.windowHandle()->type(), Qt::Dialog);
    // The widget has no parent, so the tie to the main window exists only between the native
    // windows.
    EXPECT_EQ(w.windowHandle()->transientParent(), mainWindow().windowHandle());
}

// Only the background, and in Help the text, take the highlight off OK.
TEST_P(InfoWindowLayout, OkLosesHighlightOnlyOverItsLeaveSurfaces) {
    const InfoWindowCase& c = GetParam();
    InfoWindow& w = window();
    w.open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // These four checks prove that each point hits the control it is meant for. Otherwise the
    // hover results below could come from the wrong surface.
    ASSERT_EQ(w.childAt(kOkCentre), controls(w).okControl);
    ASSERT_EQ(w.childAt(kText), controls(w).textLabel);
    ASSERT_EQ(w.childAt(kHeading), controls(w).heading);
    ASSERT_EQ(w.childAt(kBackground), controls(w).background);

    moveTo(w, kOkCentre);
    EXPECT_EQ(stateOf(controls(w).okButton()), 2);
    EXPECT_EQ(okFace(w), 2);
    // The mouse has left OK here, yet the highlight stays: leaving the button is not enough, a
    // leave surface must be entered.
    moveTo(w, kHeading);
    EXPECT_EQ(stateOf(controls(w).okButton()), 2);
    moveTo(w, kText);
    EXPECT_EQ(stateOf(controls(w).okButton()), c.textLeavesOk ? 1 : 2);
    EXPECT_EQ(okFace(w), c.textLeavesOk ? 1 : 2);
    // In Help the text has just reset OK to 1, so it is highlighted again; without this the
    // background step would start from 1 and prove nothing.
    moveTo(w, kOkCentre + QPoint(3, 2));
    EXPECT_EQ(stateOf(controls(w).okButton()), 2);
    moveTo(w, kBackground);
    EXPECT_EQ(stateOf(controls(w).okButton()), 1);
    EXPECT_EQ(okFace(w), 1);
}

// The release, not the press, closes the window. OK goes from 3 to 2 rather than 1, since the
// mouse is still on it and has not crossed the background; AboutTwiceShowsNormalOkBothTimes builds
// on this leftover state.
TEST_P(InfoWindowLayout, OkClickHidesAndEndsHighlighted) {
    InfoWindow& w = window();
    w.open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    moveTo(w, kOkCentre);
    press(w, kOkCentre);
    EXPECT_EQ(stateOf(controls(w).okButton()), 3);
    EXPECT_EQ(okFace(w), 3);
    release(w, kOkCentre);
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(mainWindow().isEnabled());
    EXPECT_EQ(stateOf(controls(w).okButton()), 2);
    EXPECT_EQ(okFace(w), 2);
}

INSTANTIATE_TEST_SUITE_P(InfoWindow, InfoWindowLayout, ::testing::ValuesIn(kInfoWindows), rowName);

// ---------------------------------------------------------------------------------------

struct OpenCase {
    const char* name;
    // Pointers to members, so that a row can name a control and its button before any main window
    // exists.
    PictureControl* MainControls::*control;
    PictureButton& (MainControls::*button)() const;
    InfoWindow& (*window)(WindowSet&);
};

class InfoWindowOpen : public InfoWindowFixture, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(InfoWindowOpen, ButtonClickOpensItsWindowAndStaysHighlighted) {
    const OpenCase& c = GetParam();
    MainWindow& f = mainWindow();
    InfoWindow& w = openedByClick(controls(f).*c.control, c.window(*windows));
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(f.isEnabled());
    EXPECT_TRUE(w.isEnabled());
    EXPECT_EQ(okFace(w), 1);
    EXPECT_EQ(stateOf(controls(w).okButton()), 1);
    // The outer parentheses are needed because a call binds tighter than .*, which must first pick
    // the member function.
    EXPECT_EQ(stateOf((controls(f).*c.button)()), 2);
    // The casts give the braced list a single element type, without which the loop can't deduce
    // one.
    for (InfoWindow* other : {static_cast<InfoWindow*>(&windows->helpWindow()),
                              static_cast<InfoWindow*>(&windows->aboutWindow()),
                              static_cast<InfoWindow*>(&windows->resultsWindow())}) {
        if (other != &w) {
            EXPECT_FALSE(other->isVisible()) << other->windowTitle().toStdString();
        }
    }
}

// Results has no row: it is opened by the end of a game, which InfoWindowResults covers.
const OpenCase kOpenCases[] = {
    {"help", &MainControls::helpControl, &MainControls::helpButton,
     [](WindowSet& w) -> InfoWindow& { return w.helpWindow(); }},
    {"about", &MainControls::aboutControl, &MainControls::aboutButton,
     [](WindowSet& w) -> InfoWindow& { return w.aboutWindow(); }},
};

INSTANTIATE_TEST_SUITE_P(InfoWindow, InfoWindowOpen, ::testing::ValuesIn(kOpenCases), rowName);

// ---------------------------------------------------------------------------------------

using InfoWindowFlow = InfoWindowFixture;

TEST_F(InfoWindowFlow, HelpAndOkReturnTheSameGame) {
    MainWindow& f = mainWindow();
    arrange({1, 8}, {8, 1}, {{1, {4, 4}}, {2, {1, 3}}});
    // The first arrange() sets only the places, so the score is added to a copy of the state and
    // put back. A score other than zero lets the snapshots show whether it survives.
    GameState s = f.state();
    s.whitePoints = 2;
    f.game().arrange(s);
    clickAt(f, cellCentre(4, 8));  // white moves
    // Guards the refused click below. If white were still to move from (1, 8), a click on (4, 1)
    // would be off its row and column and refused anyway, and the test would pass without showing
    // that Help blocks play.
    ASSERT_EQ(f.state().toMove, Side::black);
    const GameSnapshot before = snapshot();

    openedByClick(controls(f).helpControl, windows->helpWindow());
    ASSERT_TRUE(windows->helpWindow().isVisible());
    // Black on (8, 1) has a clear row to (4, 1), so only the disabled main window keeps this click
    // from changing the game.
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
    InfoWindow& w = openedByClick(controls(f).aboutControl, windows->aboutWindow());
    EXPECT_EQ(okFace(w), 1);
    clickOk(w);
    ASSERT_FALSE(w.isVisible());
    EXPECT_EQ(stateOf(controls(w).okButton()), 2);

    openedByClick(controls(f).aboutControl, w);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(okFace(w), 1);
    EXPECT_EQ(stateOf(controls(w).okButton()), 2);
    // The state is already 2, so entering OK is no change and the face stays at 1. Crossing the
    // background brings the state back to 1, and the next entry then changes both to 2.
    moveTo(w, kOkCentre + QPoint(5, 5));
    EXPECT_EQ(okFace(w), 1);
    moveTo(w, kBackground);
    EXPECT_EQ(stateOf(controls(w).okButton()), 1);
    moveTo(w, kOkCentre);
    EXPECT_EQ(stateOf(controls(w).okButton()), 2);
    EXPECT_EQ(okFace(w), 2);
}

// Qt greys a disabled window's text; the game's main window looks the same while any
// information window holds it disabled.
TEST_F(InfoWindowFlow, DisabledMainWindowKeepsItsColours) {
    MainWindow& f = mainWindow();
    // Taken before any window opens, as the reference for every comparison in the loop.
    const QImage enabled = f.grab().toImage();
    for (InfoWindow* w : std::initializer_list<InfoWindow*>{
             &windows->helpWindow(), &windows->aboutWindow(), &windows->resultsWindow()}) {
        SCOPED_TRACE(w->windowTitle().toStdString());
        // Opened directly instead of by a click, so that Results can go through the same steps as
        // the other two.
        opened(*w);
        ASSERT_FALSE(f.isEnabled());
        EXPECT_TRUE(f.grab().toImage() == enabled);
        clickOk(*w);
        ASSERT_TRUE(f.isEnabled());
        // Checked again after closing, so a change left behind by one window isn't blamed on the
        // next.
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
    // Points before the last move, which may add one. At 5:5 black eats the last pawn, making it
    // 5:6, and black wins; at 6:4 the same move makes it 6:5, and white wins though black moved
    // last. Eating the rook wins even at 0:0 with a pawn still on the board.
    int whitePoints;
    int blackPoints;
    Cell target;
    const char* message;
};

class InfoWindowResults : public InfoWindowFixture,
                          public ::testing::WithParamInterface<EndingCase> {};

TEST_P(InfoWindowResults, AnnouncedThenGameStaysOverUntilRestart) {
    const EndingCase& c = GetParam();
    MainWindow& f = mainWindow();
    arrange(c.white, c.black, {{1, c.pawn}});
    // As the places are set first, this copy keeps them while the side to move and the points are
    // filled in.
    GameState s = f.state();
    s.toMove = c.toMove;
    s.whitePoints = c.whitePoints;
    s.blackPoints = c.blackPoints;
    f.game().arrange(s);

    clickAt(f, cellCentre(c.target));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&windows->resultsWindow()));
    EXPECT_TRUE(windows->resultsWindow().isVisible());
    EXPECT_EQ(controls(windows->resultsWindow()).textLabel->text(), utf8(c.message));
    EXPECT_FALSE(f.isEnabled());
    EXPECT_EQ(okFace(windows->resultsWindow()), 1);
    EXPECT_FALSE(f.state().playing);

    clickOk(windows->resultsWindow());
    EXPECT_FALSE(windows->resultsWindow().isVisible());
    EXPECT_TRUE(f.isEnabled());
    // Closing leaves the message in place.
    EXPECT_EQ(controls(windows->resultsWindow()).textLabel->text(), utf8(c.message));

    // Taken after OK, when the main window is enabled again, so the clicks below do reach it and
    // must be refused because the game is over.
    const GameSnapshot over = snapshot();
    // For a white rook on (1, 8), as in the two endings by the last pawn, (1, 7) and (2, 8) are
    // one step away along its column and row.
    for (Cell cell : {Cell{1, 7}, c.pawn, Cell{2, 8}}) {
        clickAt(f, cellCentre(cell));
    }
    EXPECT_EQ(snapshot(), over);

    // Works only after OK, since Results holds the main window disabled until then.
    clickAt(f, kRestartCentre);
    const GameState& n = f.state();
    EXPECT_TRUE(n.playing);
    EXPECT_EQ(n.toMove, Side::white);
    EXPECT_EQ(std::make_pair(n.whitePoints, n.blackPoints), std::make_pair(0, 0));
    EXPECT_EQ(controls(f).whiteRook->pos(), cellTopLeft({1, 8}));
    EXPECT_EQ(controls(f).blackRook->pos(), cellTopLeft({8, 1}));
    EXPECT_EQ(controls(f).sideToMoveLabel->text(), utf8(kWhiteRookText));
    EXPECT_EQ(controls(f).whitePointsLabel->text(), utf8(kWhitePointsPrefix) + QLatin1Char('0'));
    EXPECT_EQ(controls(f).blackPointsLabel->text(), utf8(kBlackPointsPrefix) + QLatin1Char('0'));
    // The new pawns' places aren't fixed in advance, so the checks are on rules: on the board, off
    // both rooks' starting cells, and no two alike. A set drops duplicates, so two pawns sharing a
    // cell would leave it smaller than kPawnCount.
    std::set<std::pair<int, int>> cells;
    for (std::size_t i = 0; i < n.pawns.size(); ++i) {
        SCOPED_TRACE(i);
        // Must stop the test here, as the next lines dereference the optional.
        ASSERT_TRUE(n.pawns[i].has_value());
        const Cell cell = *n.pawns[i];
        EXPECT_TRUE(cell.isValid());
        EXPECT_NE(cell, (Cell{1, 8}));
        EXPECT_NE(cell, (Cell{8, 1}));
        // Compares the widget with the state, so a pawn placed in the rules but not moved on
        // screen is caught.
        EXPECT_EQ(controls(f).pawns[i]->pos(), cellTopLeft(cell));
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
