#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#include <QAccessible>
#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "referee.h"
#include "texts.h"
#include "windowfixture.h"

namespace veltary::test {
namespace {

// Offscreen there is no assistive technology; the platform is told one is listening.
void setAssistiveTechnology(bool on) {
    QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(on);
}

struct Seen {
    QAccessible::Event type;
    QObject* object;
    QAccessible::Id id;
    std::string message;  // an announcement's
};
std::vector<Seen> seen;

// Only what identifies the source: objects may be half destroyed when their events come.
void recordEvent(QAccessibleEvent* event) {
    seen.push_back(
        {event->type(), event->object(), event->object() == nullptr ? event->uniqueId() : 0, {}});
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    if (event->type() == QAccessible::Announcement)
        seen.back().message =
            static_cast<QAccessibleAnnouncementEvent*>(event)->message().toStdString();
#endif
}

QAccessibleInterface* of(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
}

std::vector<QAccessibleInterface*> childrenOf(QAccessibleInterface* iface) {
    std::vector<QAccessibleInterface*> children;
    for (int i = 0; i < iface->childCount(); ++i)
        children.push_back(iface->child(i));
    return children;
}

// "role name" lines of an object's children, as a reader lists them.
std::vector<std::string> listing(QAccessibleInterface* iface) {
    std::vector<std::string> lines;
    for (QAccessibleInterface* child : childrenOf(iface)) {
        const char* role = child->role() == QAccessible::PushButton   ? "button"
                           : child->role() == QAccessible::StaticText ? "label"
                           : child->role() == QAccessible::Link       ? "link"
                           : child->role() == QAccessible::Table      ? "table"
                                                                      : "other";
        lines.push_back(std::string(role) + " " + child->text(QAccessible::Name).toStdString());
    }
    return lines;
}

void collect(QAccessibleInterface* iface, std::vector<QAccessibleInterface*>& all) {
    all.push_back(iface);
    for (QAccessibleInterface* child : childrenOf(iface))
        collect(child, all);
}

std::string coordinateOf(Cell c) {
    return {fileLetter(c), rankDigit(c)};
}

// What stands on each cell, read from the piece controls a player sees, keyed by chess name.
std::map<std::string, std::string> boardFromControls(const MainWindow& f) {
    std::map<std::string, std::string> board;
    for (int col = 1; col <= kBoardSize; ++col) {
        for (int row = 1; row <= kBoardSize; ++row)
            board[coordinateOf({col, row})] = "";
    }
    for (int piece = 0; piece < kPieceCount; ++piece) {
        const PictureControl* control = controls(f).pieceControl(piece);
        if (control->y() == kParkedTop)
            continue;
        const Cell c = boardCell(control->x() - kBoardLeft, control->y() - kBoardTop);
        board[coordinateOf(c)] = piece == kWhiteRook   ? kCellWhiteRookText
                                 : piece == kBlackRook ? kCellBlackRookText
                                                       : kCellPawnText;
    }
    return board;
}

// A cell's name: where, what stands there, then the verdict: "a4, белая ладья, нельзя пойти".
std::string nameOf(const std::string& coordinate, const std::string& piece, bool reachable) {
    return (piece.empty() ? coordinate : coordinate + ", " + piece) + ", " +
           (reachable ? kCellReachableText : kCellUnreachableText);
}
// The name's parts: what stands where, and the verdict.
std::pair<std::string, std::string> splitName(const QString& name) {
    const std::string n = name.toStdString();
    const std::size_t comma = n.rfind(", ");
    return {n.substr(0, comma), n.substr(comma + 2)};
}

using CellNames = std::vector<QString>;
// The cells, by what now stands where, whose occupant or whose verdict differs between two
// readings.
struct CellChanges {
    std::set<std::string> moved;
    std::set<std::string> rejudged;
};
CellChanges changesBetween(const CellNames& before, const CellNames& after) {
    CellChanges changes;
    for (std::size_t i = 0; i < after.size(); ++i) {
        const auto [was, wasVerdict] = splitName(before[i]);
        const auto [is, isVerdict] = splitName(after[i]);
        if (is != was)
            changes.moved.insert(is);
        if (isVerdict != wasVerdict)
            changes.rejudged.insert(is);
    }
    return changes;
}

class Accessibility : public WindowFixture {
protected:
    void SetUp() override {
        setAssistiveTechnology(true);
        previousHandler_ = QAccessible::installUpdateHandler(recordEvent);
        seen.clear();
        WindowFixture::SetUp();
    }
    void TearDown() override {
        WindowFixture::TearDown();
        QAccessible::installUpdateHandler(previousHandler_);
        setAssistiveTechnology(false);
    }

    QAccessibleInterface* board() { return of(controls(mainWindow()).board); }
    QAccessibleInterface* cell(Cell c) {
        return board()->tableInterface()->cellAt(c.row - 1, c.col - 1);
    }
    QRect screenRect(Cell c) {
        return {mainWindow().mapToGlobal(cellTopLeft(c)), QSize(kCellSize, kCellSize)};
    }
    // Names of all cells, top row first.
    CellNames cellNames() {
        CellNames names;
        for (QAccessibleInterface* c : childrenOf(board()))
            names.push_back(c->text(QAccessible::Name));
        return names;
    }
    // The names of the sources of the events of one type seen so far.
    std::set<std::string> changed(QAccessible::Event type) {
        std::set<std::string> names;
        for (const Seen& s : seen) {
            if (s.type != type)
                continue;
            QAccessibleInterface* iface =
                s.object != nullptr ? of(s.object) : QAccessible::accessibleInterface(s.id);
            names.insert(iface != nullptr ? iface->text(QAccessible::Name).toStdString() : "?");
        }
        return names;
    }
    // Puts the side to move on, keeping the pieces where they are.
    void setSideToMove(Side side) {
        GameState s = mainWindow().state();
        s.toMove = side;
        mainWindow().game().arrange(s);
    }

private:
    QAccessible::UpdateHandler previousHandler_ = nullptr;
};

TEST_F(Accessibility, MainWindowListsWhatAPlayerSees) {
    QAccessibleInterface* window = of(&mainWindow());
    EXPECT_EQ(window->role(), QAccessible::Window);
    EXPECT_EQ(window->text(QAccessible::Name), QStringLiteral("Игра: Вельтары"));
    EXPECT_EQ(listing(window), (std::vector<std::string>{
                                   "table Доска",
                                   "button Помощь",
                                   "button Об авторах",
                                   "button Выход",
                                   "label Ходит:",
                                   "label Белая ладья",
                                   "label Очки:",
                                   "label Белая ладья - 0",
                                   "label Черная ладья - 0",
                                   "button Сначала",
                                   "label Кварлиндо",
                                   "link example.org/kvarlindo",
                               }));
    const std::vector<QAccessibleInterface*> children = childrenOf(window);
    for (std::size_t i = 0; i < children.size(); ++i) {
        QAccessibleInterface* child = children[i];
        SCOPED_TRACE(child->text(QAccessible::Name).toStdString());
        EXPECT_EQ(child->parent(), window);
        EXPECT_EQ(window->indexOfChild(child), static_cast<int>(i));
        EXPECT_TRUE(
            QRect(mainWindow().mapToGlobal(QPoint()), mainWindow().size()).contains(child->rect()));
        EXPECT_FALSE(child->state().invisible);
    }
}

// Pieces, wood, backgrounds and eaten pawns are nowhere in the tree, and every leaf has a name.
TEST_F(Accessibility, HiddenControlsAreNotExposed) {
    MainWindow& f = mainWindow();
    arrange({1, 8}, {8, 1}, {{0, {1, 5}}, {1, {4, 4}}});  // slots 2..10 eaten
    std::set<QObject*> unseen{controls(f).frame, controls(f).panel, controls(f).whiteRook,
                              controls(f).blackRook};
    for (PictureControl* pawn : controls(f).pawns)
        unseen.insert(pawn);
    const std::vector<InfoWindow*> infos{&windows->helpWindow(), &windows->aboutWindow(),
                                         &windows->resultsWindow()};
    for (InfoWindow* info : infos)
        unseen.insert(controls(*info).background);
    std::vector<QAccessibleInterface*> all;
    collect(of(&f), all);
    for (InfoWindow* info : infos)
        collect(of(info), all);
    int cells = 0;
    for (QAccessibleInterface* iface : all) {
        EXPECT_FALSE(unseen.contains(iface->object())) << iface->object();
        if (iface->childCount() == 0) {
            EXPECT_FALSE(iface->text(QAccessible::Name).isEmpty())
                << "unnamed leaf of role " << iface->role();
        }
        cells += iface->role() == QAccessible::Cell ? 1 : 0;
    }
    EXPECT_EQ(cells, 64);
    // A piece's picture, should a reader come upon one, says it is not shown.
    EXPECT_TRUE(of(controls(f).pawns[5])->state().invisible);
    EXPECT_TRUE(of(controls(f).whiteRook)->state().invisible);
    EXPECT_EQ(std::ranges::count_if(
                  cellNames(), [](const QString& n) { return n.contains(utf8(kCellPawnText)); }),
              2);
}

TEST_F(Accessibility, BoardIsATableOfCellsNamedInChessCoordinates) {
    MainWindow& f = mainWindow();
    QAccessibleInterface* table = board();
    ASSERT_EQ(table->role(), QAccessible::Table);
    ASSERT_NE(table->tableInterface(), nullptr);
    EXPECT_EQ(table->tableInterface()->rowCount(), 8);
    EXPECT_EQ(table->tableInterface()->columnCount(), 8);
    ASSERT_EQ(table->childCount(), 64);

    EXPECT_EQ(cell({1, 8})->text(QAccessible::Name),
              QStringLiteral("a1, белая ладья, нельзя пойти"));
    EXPECT_EQ(cell({8, 1})->text(QAccessible::Name),
              QStringLiteral("h8, черная ладья, нельзя пойти"));

    const std::map<std::string, std::string> expected = boardFromControls(f);
    const Referee judge = refereeOf(f.state());
    std::set<std::string> names;
    for (int col = 1; col <= kBoardSize; ++col) {
        for (int row = 1; row <= kBoardSize; ++row) {
            const Cell c{col, row};
            const std::string coordinate = coordinateOf(c);
            SCOPED_TRACE(coordinate);
            QAccessibleInterface* iface = cell(c);
            ASSERT_NE(iface, nullptr);
            EXPECT_EQ(iface->role(), QAccessible::Cell);
            EXPECT_EQ(iface->text(QAccessible::Name).toStdString(),
                      nameOf(coordinate, expected.at(coordinate), judge.mayMove(c)));
            EXPECT_EQ(iface->rect(), screenRect(c));
            EXPECT_EQ(table->childAt(iface->rect().center().x(), iface->rect().center().y()),
                      iface);
            EXPECT_EQ(iface->parent(), table);
            EXPECT_EQ(table->indexOfChild(iface), (row - 1) * 8 + col - 1);
            ASSERT_NE(iface->tableCellInterface(), nullptr);
            EXPECT_EQ(iface->tableCellInterface()->rowIndex(), row - 1);
            EXPECT_EQ(iface->tableCellInterface()->columnIndex(), col - 1);
            names.insert(iface->text(QAccessible::Name).toStdString());
        }
    }
    EXPECT_EQ(names.size(), 64u);
    // The cells' edges follow the mouse's own pixel-to-cell rule.
    const QRect corner = screenRect({1, 8});
    EXPECT_EQ(table->childAt(corner.right(), corner.bottom()), cell({1, 8}));
    EXPECT_EQ(table->childAt(corner.right() + 1, corner.bottom()), cell({2, 8}));
    EXPECT_EQ(of(&f)->childAt(corner.center().x(), corner.center().y()), table);
}

// Any client on the bus may ask for any row and column; Qt's adaptor uses the cell it gets
// unchecked. Off the board the table answers with no cell, never null, and no description.
TEST_F(Accessibility, TableAnswersOffTheBoardWithNothing) {
    QAccessibleTableInterface* table = board()->tableInterface();
    const int indices[] = {std::numeric_limits<int>::min(), -5, -1, 0, 7, 8, 64, 200,
                           std::numeric_limits<int>::max()};
    for (int row : indices) {
        for (int column : indices) {
            if (row >= 0 && row < kBoardSize && column >= 0 && column < kBoardSize)
                continue;
            SCOPED_TRACE(std::to_string(row) + "," + std::to_string(column));
            QAccessibleInterface* none = table->cellAt(row, column);
            ASSERT_NE(none, nullptr);
            EXPECT_FALSE(none->isValid());
            EXPECT_EQ(board()->indexOfChild(none), -1);
            EXPECT_TRUE(none->text(QAccessible::Name).isEmpty());
            EXPECT_TRUE(none->rect().isEmpty());
            QAccessibleTableCellInterface* asCell = none->tableCellInterface();
            ASSERT_NE(asCell, nullptr);
            EXPECT_FALSE(asCell->isSelected());
            EXPECT_EQ(asCell->rowExtent(), 0);
            EXPECT_EQ(asCell->columnExtent(), 0);
            EXPECT_TRUE(asCell->rowHeaderCells().isEmpty());
            EXPECT_TRUE(asCell->columnHeaderCells().isEmpty());
        }
    }
    for (int i : indices) {
        const bool on = i >= 0 && i < kBoardSize;
        EXPECT_EQ(table->rowDescription(i), on ? QString(QChar('8' - i)) : QString()) << i;
        EXPECT_EQ(table->columnDescription(i), on ? QString(QChar('a' + i)) : QString()) << i;
    }
    EXPECT_EQ(board()->child(64), nullptr);
    EXPECT_EQ(board()->child(-1), nullptr);
}

// AT-SPI speaks in the screen's pixels, as the X window and the pointer do: at a ratio of 2
// a reader that routes the mouse to a cell's centre must land on that cell.
TEST_F(Accessibility, ExtentsAreInTheScreensPixels) {
    MainWindow& f = mainWindow();
    const qreal ratio = f.screen()->devicePixelRatio();
    const auto device = [ratio](QRect logical) {
        return QRect(QPoint(qRound(logical.x() * ratio), qRound(logical.y() * ratio)),
                     QSize(qRound(logical.width() * ratio), qRound(logical.height() * ratio)));
    };
    QAccessibleInterface* table = board();
    for (const Cell c : {Cell{1, 1}, Cell{1, 8}, Cell{8, 1}, Cell{5, 4}}) {
        SCOPED_TRACE(coordinateOf(c));
        const QRect expected = device(screenRect(c));
        EXPECT_EQ(cell(c)->rect(), expected);
        EXPECT_EQ(table->childAt(expected.center().x(), expected.center().y()), cell(c));
        EXPECT_EQ(table->childAt(expected.left(), expected.top()), cell(c));
        EXPECT_EQ(table->childAt(expected.right(), expected.bottom()), cell(c));
    }
    EXPECT_EQ(table->rect(),
              device(QRect(controls(f).board->mapToGlobal(QPoint()), controls(f).board->size())));
    EXPECT_EQ(of(&f)->rect(), device(f.geometry()));
    for (QWidget* w :
         std::initializer_list<QWidget*>{controls(f).helpControl, controls(f).siteLink}) {
        SCOPED_TRACE(w->accessibleName().toStdString());
        const QRect expected = device(QRect(w->mapToGlobal(QPoint()), w->size()));
        EXPECT_EQ(of(w)->rect(), expected);
        EXPECT_EQ(of(&f)->childAt(expected.center().x(), expected.center().y()), of(w));
    }
}

// Read first, then hovered the player's way: the name's verdict says what the pointer shows
// and what the referee allows, and reading it changed nothing.
TEST_F(Accessibility, NameSaysWhatThePointerShows) {
    MainWindow& f = mainWindow();
    // Each rook blocked one way by a pawn and free the other, a pawn in the open.
    arrange({1, 8}, {8, 1}, {{0, {1, 5}}, {1, {5, 1}}, {2, {4, 4}}, {3, {8, 6}}});
    for (Side side : {Side::white, Side::black}) {
        setSideToMove(side);
        int reachable = 0;
        for (int col = 1; col <= kBoardSize; ++col) {
            for (int row = 1; row <= kBoardSize; ++row) {
                const Cell c{col, row};
                SCOPED_TRACE((side == Side::white ? "white " : "black ") + coordinateOf(c));
                const GameSnapshot before = snapshot();
                const std::string verdict = splitName(cell(c)->text(QAccessible::Name)).second;
                EXPECT_EQ(snapshot(), before);

                moveTo(f, cellCentre(c));
                const PictureControl* under = pictureAt(cellCentre(c));
                ASSERT_NE(under, nullptr);
                EXPECT_EQ(verdict,
                          under->handPointer() ? kCellReachableText : kCellUnreachableText);
                EXPECT_EQ(verdict == kCellReachableText, refereeOf(f.state()).mayMove(c));
                reachable += verdict == kCellReachableText ? 1 : 0;
            }
        }
        // White: a2 to the pawn on a4, b1 to h1; black: h7 to the pawn on h3, g8 to the one on e8.
        EXPECT_EQ(reachable, side == Side::white ? 10 : 8);
    }
}

TEST_F(Accessibility, MoveTellsTheChangedCellsAndLabels) {
    MainWindow& f = mainWindow();
    arrange({1, 8}, {8, 1}, {{0, {1, 5}}, {1, {4, 4}}});
    const CellNames before = cellNames();
    seen.clear();

    clickAt(f, cellCentre(1, 5));  // white eats the pawn on a4
    ASSERT_EQ(f.state().whiteRook, (Cell{1, 5}));

    const CellNames after = cellNames();
    const CellChanges cells = changesBetween(before, after);
    EXPECT_EQ(cells.moved, (std::set<std::string>{"a1", "a4, белая ладья"}));
    EXPECT_FALSE(cells.rejudged.empty());
    // Side to move, white's points, and every changed cell.
    std::set<std::string> expectedNames{"Черная ладья", "Белая ладья - 1"};
    for (std::size_t i = 0; i < after.size(); ++i) {
        if (after[i] != before[i])
            expectedNames.insert(after[i].toStdString());
    }
    EXPECT_EQ(changed(QAccessible::NameChanged), expectedNames);
    EXPECT_TRUE(changed(QAccessible::DescriptionChanged).empty());
    EXPECT_EQ(cell({1, 5})->text(QAccessible::Name),
              QStringLiteral("a4, белая ладья, нельзя пойти"));
    // Left, and out of the black rook's reach.
    EXPECT_EQ(cell({1, 8})->text(QAccessible::Name), QStringLiteral("a1, нельзя пойти"));
}

TEST_F(Accessibility, RestartTellsEveryChangedCell) {
    MainWindow& f = mainWindow();
    arrange({1, 5}, {8, 1}, {{0, {3, 3}}});
    const CellNames before = cellNames();
    seen.clear();
    clickAt(f, controls(f).restartControl->geometry().center());
    const CellNames after = cellNames();
    EXPECT_TRUE(changesBetween(before, after).moved.contains("a1, белая ладья"));
    std::set<std::string> expectedNames;
    for (std::size_t i = 0; i < after.size(); ++i) {
        if (after[i] != before[i])
            expectedNames.insert(after[i].toStdString());
    }
    EXPECT_EQ(changed(QAccessible::NameChanged), expectedNames);
}

// Each click's news is said unasked by an unseen notification of its own, last among the main
// window's children. In the active window the reader's focus moves to it (a focus event, and
// the focused state there alone); under Results, which takes the focus, it is shown (Qt 6.8:
// announced) instead.
TEST_F(Accessibility, ClicksAreSaidThroughANotificationOfTheirOwn) {
    MainWindow& f = mainWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] {
        f.activateWindow();
        return f.isActiveWindow();
    }));
    arrange({1, 8}, {8, 1}, {{0, {1, 5}}, {1, {4, 4}}});
    QAccessibleInterface* window = of(&f);
    const auto notifications = [&] {
        std::vector<QAccessibleInterface*> found;
        for (QAccessibleInterface* child : childrenOf(window)) {
            if (child->role() == QAccessible::Notification)
                found.push_back(child);
        }
        return found;
    };
    // What each event of the click told of a notification: "focus …", "show …", "announce …".
    const auto told = [&] {
        std::vector<std::string> said;
        for (const Seen& e : seen) {
            QAccessibleInterface* iface = QAccessible::accessibleInterface(e.id);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
            if (e.type == QAccessible::Announcement) {
                said.push_back("announce " + e.message);
                continue;
            }
#endif
            if (iface == nullptr || iface->role() != QAccessible::Notification)
                continue;
            const std::string name = iface->text(QAccessible::Name).toStdString();
            if (e.type == QAccessible::Focus)
                said.push_back("focus " + name);
            else if (e.type == QAccessible::ObjectShow)
                said.push_back("show " + name);
        }
        return said;
    };
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    const std::string unfocused = "announce ";
#else
    const std::string unfocused = "show ";
#endif
    const struct {
        Cell click;
        std::string said;
    } clicks[] = {
        {{4, 4}, "focus нельзя пойти"},  // a pawn out of reach
        {{2, 8}, "focus Белая ладья: b1. Ходит Черная ладья."},
        {{7, 7}, "focus нельзя пойти"},
        {{8, 8}, "focus Черная ладья: h1. Ходит Белая ладья."},
        {{8, 8},
         unfocused + "Белая ладья: h1, съела черную ладью. Выиграла белая ладья, с чем я её "
                     "и поздравляю!"},
    };
    for (const auto& c : clicks) {
        SCOPED_TRACE(c.said);
        seen.clear();
        clickAt(f, cellCentre(c.click.col, c.click.row));
        EXPECT_EQ(told(), std::vector<std::string>{c.said});
        const std::vector<QAccessibleInterface*> shown = notifications();
        ASSERT_EQ(shown.size(), 1u);
        QAccessibleInterface* news = shown.front();
        EXPECT_EQ(news, window->child(window->childCount() - 1));
        EXPECT_EQ(c.said.substr(c.said.find(' ') + 1), news->text(QAccessible::Name).toStdString());
        EXPECT_TRUE(news->state().invisible);
        EXPECT_EQ(news->parent(), window);
        EXPECT_EQ(window->indexOfChild(news), window->childCount() - 1);
        EXPECT_TRUE(news->rect().isEmpty());
        EXPECT_TRUE(window->rect().contains(news->rect().topLeft()));
        const bool focused = c.said.starts_with("focus ");
        EXPECT_EQ(news->state().focused, focused);
        EXPECT_FALSE(focused && board()->state().focused);
        EXPECT_EQ(QApplication::focusWidget(), nullptr);
    }
}

// A window that becomes active puts a reader on the board, or on a dialog's OK: a focus event
// and the focused state there alone, while no widget takes the keyboard focus.
TEST_F(Accessibility, ActiveWindowPutsTheReaderOnItsStartControl) {
    MainWindow& f = mainWindow();
    InfoWindow& help = windows->helpWindow();
    const auto focusedNow = [&] {
        std::vector<QObject*> focused;
        for (QObject* o : {static_cast<QObject*>(controls(f).board),
                           static_cast<QObject*>(controls(help).okControl),
                           static_cast<QObject*>(controls(f).helpControl)}) {
            if (of(o)->state().focused)
                focused.push_back(o);
        }
        return focused;
    };
    const auto focusEvents = [&] {
        std::vector<QObject*> sources;
        for (const Seen& s : seen) {
            if (s.type == QAccessible::Focus)
                sources.push_back(s.object);
        }
        return sources;
    };
    struct Step {
        const char* name;
        QWidget* window;
        QObject* start;
    };
    for (const Step& step : {Step{"help opens", &help, controls(help).okControl},
                             Step{"main again", &f, controls(f).board}}) {
        SCOPED_TRACE(step.name);
        seen.clear();
        if (step.window == &help)
            clickAt(f, controls(f).helpControl->geometry().center());
        else
            clickAt(help, controls(help).okControl->geometry().center());
        // Offscreen, the main window may hold the platform's focus while Qt still counts it
        // inactive from its disabled time; asked again, it becomes active.
        ASSERT_TRUE(QTest::qWaitFor([&] {
            step.window->activateWindow();
            return step.window->isActiveWindow();
        }));
        const std::vector<QObject*> events = focusEvents();
        EXPECT_FALSE(events.empty());
        EXPECT_EQ(std::ranges::count(events, step.start), std::ssize(events));
        EXPECT_EQ(focusedNow(), std::vector<QObject*>{step.start});
        EXPECT_EQ(QApplication::focusWidget(), nullptr);
    }
}

// A reader's click, through the click action Orca 48 uses: the mouse's own path at the object's
// centre, after the reader's call returns. A piece over a cell takes it; a disabled window
// under Results ignores it; scenery offers none.
TEST_F(Accessibility, ClickActionIsTheMouseClickThere) {
    MainWindow& f = mainWindow();
    QSignalSpy asked(&f, &MainWindow::siteRequested);
    const auto click = [](QAccessibleInterface* iface) {
        ASSERT_NE(iface, nullptr);
        ASSERT_NE(iface->actionInterface(), nullptr);
        ASSERT_EQ(iface->actionInterface()->actionNames(), QStringList{"activate"});
        iface->actionInterface()->doAction(QStringLiteral("activate"));
    };
    arrange({1, 8}, {1, 2}, {{0, {1, 5}}, {1, {5, 5}}});

    click(cell({1, 7}));  // a2: asked, nothing moves until the reader's call is over
    EXPECT_EQ(f.state().whiteRook, (Cell{1, 8}));
    QCoreApplication::processEvents();
    EXPECT_EQ(f.state().whiteRook, (Cell{1, 7}));

    click(cell({1, 2}));  // black on its own cell: refused
    QCoreApplication::processEvents();
    EXPECT_EQ(f.state().blackRook, (Cell{1, 2}));
    EXPECT_EQ(f.state().toMove, Side::black);

    click(cell({1, 5}));  // the black rook takes the pawn on a4 through the pawn's picture
    QCoreApplication::processEvents();
    EXPECT_EQ(f.state().blackRook, (Cell{1, 5}));
    EXPECT_EQ(f.state().blackPoints, 1);

    click(of(controls(f).siteLink));
    QCoreApplication::processEvents();
    EXPECT_EQ(askedAddresses(asked),
              std::vector<QUrl>{QUrl(QStringLiteral("http://example.org/kvarlindo"))});

    click(of(controls(f).helpControl));
    QCoreApplication::processEvents();
    EXPECT_TRUE(windows->helpWindow().isVisible());
    click(cell({1, 8}));  // under Help the main window is disabled
    QCoreApplication::processEvents();
    EXPECT_EQ(f.state().whiteRook, (Cell{1, 7}));
    click(of(controls(windows->helpWindow()).okControl));
    QCoreApplication::processEvents();
    EXPECT_FALSE(windows->helpWindow().isVisible());

    for (QObject* scenery :
         {static_cast<QObject*>(controls(f).frame), static_cast<QObject*>(controls(f).pawns[1])})
        EXPECT_TRUE(of(scenery)->actionInterface()->actionNames().isEmpty());
}

struct DialogRow {
    const char* name;
    PictureControl* MainControls::*button;  // none for Results, which the game opens
    InfoWindow& (*window)(WindowSet&);
    const char* title;
};

class AccessibleDialog : public Accessibility, public ::testing::WithParamInterface<DialogRow> {};

TEST_P(AccessibleDialog, ShownAsANamedDialogWithItsTexts) {
    const DialogRow& row = GetParam();
    InfoWindow& info = row.window(*windows);
    const bool results = row.button == nullptr;
    if (results) {
        arrange({1, 8}, {1, 2}, {{0, {5, 5}}});
        seen.clear();
        clickAt(mainWindow(), cellCentre(1, 2));  // white eats black
    } else {
        clickAt(mainWindow(), (controls(mainWindow()).*row.button)->geometry().center());
    }
    ASSERT_TRUE(info.isVisible());
    QAccessibleInterface* dialog = of(&info);
    EXPECT_EQ(dialog->role(), QAccessible::Dialog);
    EXPECT_EQ(dialog->text(QAccessible::Name), utf8(row.title));
    EXPECT_FALSE(dialog->state().invisible);
    // No description: a reader says the text once, from the label, and not again from it.
    EXPECT_EQ(dialog->text(QAccessible::Description), QString());
    EXPECT_EQ(listing(dialog),
              (std::vector<std::string>{"label " + controls(info).heading->text().toStdString(),
                                        "label " + controls(info).textLabel->text().toStdString(),
                                        "button OK"}));
    // OK is labelled by the text, so a reader put on OK says it even without the dialog.
    const auto related = [](QObject* from, QAccessible::Relation r) {
        std::vector<QObject*> objects;
        for (const auto& [iface, relation] : of(from)->relations(r))
            objects.push_back(relation == r ? iface->object() : nullptr);
        return objects;
    };
    EXPECT_EQ(related(controls(info).okControl, QAccessible::Label),
              std::vector<QObject*>{controls(info).textLabel});
    EXPECT_EQ(related(controls(info).textLabel, QAccessible::Labelled),
              std::vector<QObject*>{controls(info).okControl});
    EXPECT_TRUE(related(controls(info).heading, QAccessible::Labelled).empty());
    if (results) {
        EXPECT_EQ(controls(info).textLabel->text(), utf8(kWhiteWinsText));
        // The game is over: no cell is reachable any more.
        for (const QString& name : cellNames())
            EXPECT_EQ(splitName(name).second, kCellUnreachableText) << name.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Windows, AccessibleDialog,
    ::testing::Values(
        DialogRow{"Help", &MainControls::helpControl,
                  [](WindowSet& w) -> InfoWindow& { return w.helpWindow(); }, "Помощь"},
        DialogRow{"About", &MainControls::aboutControl,
                  [](WindowSet& w) -> InfoWindow& { return w.aboutWindow(); }, "Об авторах"},
        DialogRow{"Results", nullptr, [](WindowSet& w) -> InfoWindow& { return w.resultsWindow(); },
                  "Итоги"}),
    rowName);

}  // namespace
}  // namespace veltary::test
