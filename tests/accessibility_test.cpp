#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#include <QAccessible>
#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "texts.h"
#include "windowfixture.h"

namespace veltary::test {
namespace {

QString utf8(const char* text) {
    return QString::fromUtf8(text);
}

// Offscreen there is no assistive technology; the platform is told one is listening.
void setAssistiveTechnology(bool on) {
    QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(on);
}

struct Seen {
    QAccessible::Event type;
    QObject* object;
    QAccessible::Id id;
};
std::vector<Seen> seen;

// Only what identifies the source: objects may be half destroyed when their events come.
void recordEvent(QAccessibleEvent* event) {
    seen.push_back(
        {event->type(), event->object(), event->object() == nullptr ? event->uniqueId() : 0});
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

// What stands on each cell, read from the piece controls a player sees, keyed by chess name.
std::map<std::string, std::string> boardFromControls(MainWindow& f) {
    std::map<std::string, std::string> board;
    for (int col = 1; col <= kBoardSize; ++col) {
        for (int row = 1; row <= kBoardSize; ++row) {
            const Cell c{col, row};
            board[std::string{fileLetter(c), rankDigit(c)}] = "";
        }
    }
    const auto put = [&](const PictureControl* piece, const char* what) {
        if (piece->y() == kParkedTop)
            return;
        const Cell c = boardCell(piece->x() - kBoardLeft, piece->y() - kBoardTop);
        board[std::string{fileLetter(c), rankDigit(c)}] = what;
    };
    put(f.whiteRook, kCellWhiteRookText);
    put(f.blackRook, kCellBlackRookText);
    for (int i = 1; i <= kPawnSlots; ++i)
        put(f.pawns[i], kCellPawnText);
    return board;
}

std::string nameOf(const std::string& coordinate, const std::string& piece) {
    return piece.empty() ? coordinate : coordinate + ", " + piece;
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

    QAccessibleInterface* board() { return of(mainWindow().board); }
    QAccessibleInterface* cell(Cell c) {
        return board()->tableInterface()->cellAt(c.row - 1, c.col - 1);
    }
    QRect screenRect(Cell c) {
        return {mainWindow().mapToGlobal(QPoint(cellLeft(c), cellTop(c))),
                QSize(kCellSize, kCellSize)};
    }
    // Names and descriptions of all cells, top row first.
    std::vector<std::pair<QString, QString>> cellTexts() {
        std::vector<std::pair<QString, QString>> texts;
        for (QAccessibleInterface* c : childrenOf(board()))
            texts.emplace_back(c->text(QAccessible::Name), c->text(QAccessible::Description));
        return texts;
    }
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

// Face holders, pieces, wood, backgrounds and eaten pawns are nowhere in the tree, and every
// leaf has a name.
TEST_F(Accessibility, HiddenControlsAreNotExposed) {
    MainWindow& f = mainWindow();
    arrange({1, 8}, {8, 1}, {{1, {1, 5}}, {2, {4, 4}}});  // slots 3..11 parked
    std::set<QObject*> unseen{f.frame, f.panel, f.whiteRook, f.blackRook, f.a1, f.a2, f.a3, f.b1,
                              f.b2,    f.b3,    f.c1,        f.c2,        f.c3, f.d1, f.d2, f.d3};
    for (int i = 1; i <= kPawnSlots; ++i)
        unseen.insert(f.pawns[i]);
    for (InfoWindow* info :
         {static_cast<InfoWindow*>(gHelpWindow), static_cast<InfoWindow*>(gAboutWindow),
          static_cast<InfoWindow*>(gResultsWindow)}) {
        unseen.insert({info->background, info->a1, info->a2, info->a3});
    }
    std::vector<QAccessibleInterface*> all;
    for (QWidget* w : {static_cast<QWidget*>(&f), static_cast<QWidget*>(gHelpWindow),
                       static_cast<QWidget*>(gAboutWindow), static_cast<QWidget*>(gResultsWindow)})
        collect(of(w), all);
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
    // The pictures themselves, should a reader come upon one, say they are not shown.
    EXPECT_TRUE(of(f.a1)->state().invisible);
    EXPECT_TRUE(of(f.pawns[5])->state().invisible);
    const std::vector<std::pair<QString, QString>> texts = cellTexts();
    EXPECT_EQ(std::ranges::count_if(
                  texts, [](const auto& t) { return t.first.contains(utf8(kCellPawnText)); }),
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

    EXPECT_EQ(cell({1, 8})->text(QAccessible::Name), QStringLiteral("a1, белая ладья"));
    EXPECT_EQ(cell({8, 1})->text(QAccessible::Name), QStringLiteral("h8, черная ладья"));

    const std::map<std::string, std::string> expected = boardFromControls(f);
    std::set<std::string> names;
    for (int col = 1; col <= kBoardSize; ++col) {
        for (int row = 1; row <= kBoardSize; ++row) {
            const Cell c{col, row};
            const std::string coordinate{fileLetter(c), rankDigit(c)};
            SCOPED_TRACE(coordinate);
            QAccessibleInterface* iface = cell(c);
            ASSERT_NE(iface, nullptr);
            EXPECT_EQ(iface->role(), QAccessible::Cell);
            EXPECT_EQ(iface->text(QAccessible::Name).toStdString(),
                      nameOf(coordinate, expected.at(coordinate)));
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
    const QRect a1 = screenRect({1, 8});
    EXPECT_EQ(table->childAt(a1.right(), a1.bottom()), cell({1, 8}));
    EXPECT_EQ(table->childAt(a1.right() + 1, a1.bottom()), cell({2, 8}));
    EXPECT_EQ(of(&f)->childAt(a1.center().x(), a1.center().y()), table);
}

// Read first, then hovered the player's way: the description says what the pointer shows,
// and reading it changed nothing the rules keep.
TEST_F(Accessibility, DescriptionSaysWhatThePointerShows) {
    MainWindow& f = mainWindow();
    for (int turn : {0, 1}) {
        f.rules().mutableState().turn = turn;
        for (int col = 1; col <= kBoardSize; ++col) {
            for (int row = 1; row <= kBoardSize; ++row) {
                const Cell c{col, row};
                const std::string coordinate{fileLetter(c), rankDigit(c)};
                SCOPED_TRACE("turn " + std::to_string(turn) + " " + coordinate);
                const GameState before = f.state();
                const QString description = cell(c)->text(QAccessible::Description);
                const GameState after = f.state();
                EXPECT_EQ(essentials(after), essentials(before));
                EXPECT_EQ(std::tuple(after.mx, after.my, after.hoverPawns, after.hoverRooks),
                          std::tuple(before.mx, before.my, before.hoverPawns, before.hoverRooks));

                moveTo(mainWindow(), cellCentre(col, row));
                const auto* under =
                    dynamic_cast<PictureControl*>(this->under(cellCentre(col, row)));
                ASSERT_NE(under, nullptr);
                const bool hand = under->pointerShape() == kHandPointer;
                EXPECT_EQ(description.toStdString(),
                          hand ? kCellReachableText : kCellUnreachableText);
            }
        }
    }
    f.rules().mutableState().turn = 0;
    EXPECT_EQ(cell({1, 7})->text(QAccessible::Description).toStdString(), kCellReachableText);
    EXPECT_EQ(cell({5, 5})->text(QAccessible::Description).toStdString(), kCellUnreachableText);
}

TEST_F(Accessibility, MoveTellsTheChangedCellsAndLabels) {
    MainWindow& f = mainWindow();
    arrange({1, 8}, {8, 1}, {{1, {1, 5}}, {2, {4, 4}}});
    const std::vector<std::pair<QString, QString>> before = cellTexts();
    seen.clear();

    clickAt(mainWindow(), cellCentre(1, 5));  // white eats the pawn on a4
    ASSERT_EQ(f.state().x1, 1);
    ASSERT_EQ(f.state().y1, 5);

    const std::vector<std::pair<QString, QString>> after = cellTexts();
    std::set<std::string> renamed;
    std::set<std::string> redescribed;
    for (std::size_t i = 0; i < after.size(); ++i) {
        if (after[i].first != before[i].first)
            renamed.insert(after[i].first.toStdString());
        if (after[i].second != before[i].second)
            redescribed.insert(after[i].first.toStdString());
    }
    EXPECT_EQ(renamed, (std::set<std::string>{"a1", "a4, белая ладья"}));
    EXPECT_FALSE(redescribed.empty());
    std::set<std::string> expectedNames = renamed;
    expectedNames.insert(
        {"Черная ладья", "Белая ладья - 1"});  // sideToMoveLabel and whitePointsLabel
    EXPECT_EQ(changed(QAccessible::NameChanged), expectedNames);
    EXPECT_EQ(changed(QAccessible::DescriptionChanged), redescribed);
    EXPECT_EQ(cell({1, 5})->text(QAccessible::Name), QStringLiteral("a4, белая ладья"));
    EXPECT_EQ(cell({1, 8})->text(QAccessible::Name), QStringLiteral("a1"));
}

TEST_F(Accessibility, RestartTellsEveryChangedCell) {
    arrange({1, 5}, {8, 1}, {{1, {3, 3}}});
    const std::vector<std::pair<QString, QString>> before = cellTexts();
    seen.clear();
    clickAt(mainWindow(), {500, 321});  // "Сначала"
    const std::vector<std::pair<QString, QString>> after = cellTexts();
    std::set<std::string> renamed;
    for (std::size_t i = 0; i < after.size(); ++i) {
        if (after[i].first != before[i].first)
            renamed.insert(after[i].first.toStdString());
    }
    EXPECT_TRUE(renamed.contains("a1, белая ладья"));
    EXPECT_EQ(changed(QAccessible::NameChanged), renamed);
}

struct DialogRow {
    const char* name;
    QPoint button;  // on the main window; none for Results
    InfoWindow* (*window)();
    const char* title;
};

class AccessibleDialog : public Accessibility, public ::testing::WithParamInterface<DialogRow> {};

TEST_P(AccessibleDialog, ShownAsANamedDialogWithItsTexts) {
    const DialogRow& row = GetParam();
    InfoWindow* info = row.window();
    if (row.button.isNull()) {
        arrange({1, 8}, {1, 2}, {{1, {5, 5}}});
        seen.clear();
        clickAt(mainWindow(), cellCentre(1, 2));  // white eats black
    } else {
        clickAt(mainWindow(), row.button);
    }
    ASSERT_TRUE(info->isVisible());
    QAccessibleInterface* dialog = of(info);
    EXPECT_EQ(dialog->role(), QAccessible::Dialog);
    EXPECT_EQ(dialog->text(QAccessible::Name), utf8(row.title));
    EXPECT_FALSE(dialog->state().invisible);
    // Results alone says its text as its description: opening it announces the winner.
    EXPECT_EQ(dialog->text(QAccessible::Description),
              info == gResultsWindow ? info->textLabel->text() : QString());
    EXPECT_EQ(listing(dialog), (std::vector<std::string>{
                                   "label " + info->heading->text().toStdString(),
                                   "label " + info->textLabel->text().toStdString(), "button OK"}));
    if (row.button.isNull()) {
        EXPECT_EQ(info->textLabel->text(), utf8(kWhiteWinsText));
        EXPECT_TRUE(changed(QAccessible::DescriptionChanged).contains(row.title));
        // The game is over: no cell is reachable any more.
        for (const auto& [name, description] : cellTexts())
            EXPECT_EQ(description, utf8(kCellUnreachableText)) << name.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Windows, AccessibleDialog,
    ::testing::Values(
        DialogRow{
            "Help", {472, 32}, [] { return static_cast<InfoWindow*>(gHelpWindow); }, "Помощь"},
        DialogRow{"About",
                  {512, 32},
                  [] { return static_cast<InfoWindow*>(gAboutWindow); },
                  "Об авторах"},
        DialogRow{"Results", {}, [] { return static_cast<InfoWindow*>(gResultsWindow); }, "Итоги"}),
    rowName);

}  // namespace
}  // namespace veltary::test
