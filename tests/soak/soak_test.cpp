#include <gtest/gtest.h>

#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "referee.h"
#include "texts.h"
#include "windowfixture.h"

// A long seeded stream of mouse events over the four real windows, each event followed by a
// check of everything a player can see. Replay a failure with VELTARY_SOAK_SEED and
// VELTARY_SOAK_EVENTS set to the seed and to the event index + 1 it prints.

namespace veltary::test {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::uint32_t kDefaultSeeds[] = {1, 20240611, 987654321};
constexpr long kDefaultEvents = 200'000;
// Generous: a slow machine gets a shorter soak, not a failure, unless it is far too short.
constexpr auto kTimeCap = std::chrono::seconds(120);
constexpr long kMinEvents = 20'000;

long envNumber(const char* name, long fallback) {
    const char* text = std::getenv(name);
    if (text == nullptr || *text == '\0') {
        return fallback;
    }
    return std::strtol(text, nullptr, 10);
}

std::vector<std::uint32_t> soakSeeds() {
    const long seed = envNumber("VELTARY_SOAK_SEED", -1);
    if (seed >= 0) {
        return {static_cast<std::uint32_t>(seed)};
    }
    return {std::begin(kDefaultSeeds), std::end(kDefaultSeeds)};
}

// Where a piece's picture stands, read from the control, not from the rules.
Placement placementOf(const QWidget* w) {
    return placementAt(w->x(), w->y(), kParkedTop);
}

QRect cellRect(Cell c) {
    return {squareLeft(c), squareTop(c), kCellSize, kCellSize};
}

Cell cellOf(QPoint mainPos) {
    return cellAt(mainPos.x(), mainPos.y());
}

QString whitePoints(int n) {
    return utf8(kWhitePointsPrefix) + QString::number(n);
}
QString blackPoints(int n) {
    return utf8(kBlackPointsPrefix) + QString::number(n);
}
const QString kSiteUrl = QStringLiteral("http://example.org/kvarlindo");

// The pointer a control shows: its verdict, and the cursor Qt was given for it.
bool showsHand(const PictureControl* c) {
    return c->handPointer() && c->cursor().shape() == Qt::PointingHandCursor;
}
bool showsArrow(const PictureControl* c) {
    return !c->handPointer() && c->cursor().shape() == Qt::ArrowCursor;
}

using Face = PictureButton::Face;

const char* faceName(Face f) {
    const char* names[] = {"normal", "highlighted", "pressed"};
    return names[static_cast<int>(f)];
}

// Everything of the main window an event could change.
struct MainSnapshot {
    GameSnapshot seen;
    std::array<bool, 1 + kPieceCount> hands{};  // the board, then the pieces by number
    std::array<Face, 4> buttonStates{};         // restart, exit, about, help
    std::array<qint64, 4> buttonFaces{};        // the pictures they show
    QString note;                               // noteLabel
    bool enabled = false;

    bool operator==(const MainSnapshot&) const = default;
};

struct Action {
    enum Kind { move, press, release } kind;
    QPoint global;
    Qt::MouseButton button = Qt::NoButton;
    // A press within the double-click time of the last release, where it was: the second
    // press of a double click, whose release clicks nothing.
    bool soon = false;
};

struct Stats {
    long events = 0;
    long toDisabledMain = 0;
    long hoversJudged = 0;
    long clicksJudged = 0;
    long moves = 0;
    long rookEndings = 0;
    long pawnEndings = 0;
    long restarts = 0;
    long helpOpened = 0;
    long aboutOpened = 0;
    long okClosed = 0;
    long closes = 0;
    long siteOpens = 0;
    long staleOkFaces = 0;
    long doubleClicks = 0;
    long games() const { return rookEndings + pawnEndings; }
};

class Soak {
public:
    Soak(std::uint32_t seed, long events) : seed_(seed), target_(events), rng_(seed) {}

    // Failures are reported as they are found; the first one ends the run.
    void run();
    const Stats& stats() const { return stats_; }
    bool failed() const { return failed_; }

private:
    MainWindow& mainWindow() { return windows_->mainWindow(); }
    std::array<InfoWindow*, 3> infoWindows() {
        return {&windows_->helpWindow(), &windows_->aboutWindow(), &windows_->resultsWindow()};
    }
    InfoWindow* visibleInfo() {
        for (InfoWindow* w : infoWindows()) {
            if (w->isVisible())
                return w;
        }
        return nullptr;
    }
    std::array<std::pair<const char*, PictureButton*>, 4> buttons() {
        MainWindow& f = mainWindow();
        return {{{"restartControl", &controls(f).restartButton()},
                 {"exitControl", &controls(f).exitButton()},
                 {"aboutControl", &controls(f).aboutButton()},
                 {"helpControl", &controls(f).helpButton()}}};
    }

    // The windows' controls, found by name once for each set of windows.
    const MainControls& controls(const MainWindow&) const { return *mainControls_; }
    const InfoControls& controls(const InfoWindow& w) const {
        for (const auto& [window, found] : infoControls_) {
            if (window == &w)
                return found;
        }
        throw std::logic_error("not one of the information windows");
    }

    void openWindows();
    bool startGame(bool firstGame);
    void layOutPawns();
    bool fail(const std::string& what);

    int uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    bool chance(double p) { return std::bernoulli_distribution(p)(rng_); }
    QPoint pointIn(const QRect& r) {
        return {uniform(r.left(), r.right()), uniform(r.top(), r.bottom())};
    }

    Action next();
    QPoint randomPoint();
    void planClick(QWidget* window, const QRect& local, double slip);
    struct Targets {
        std::vector<Cell> rook, pawns, empty;  // where the side to move may go
        std::vector<Cell> free;                // every empty cell
    };
    Targets targets() const;
    Cell pick(const std::vector<Cell>& cells);
    void planMove();
    void planDrag();

    QWidget* topWindowAt(QPoint global);
    void step(Action a);
    bool isPiece(const QWidget* w);
    std::string nameOf(const QWidget* w);
    MainSnapshot snapshot();
    bool judgeHover(QPoint mainPos, const QWidget* under);
    bool judgeBoardClick(const MainSnapshot& before, QPoint mainPos, bool plainClick);
    bool checkInvariants();
    void releaseHeld();

    std::uint32_t seed_;
    long target_;
    std::mt19937 rng_;
    std::unique_ptr<WindowSet> windows_;
    std::optional<MainControls> mainControls_;
    std::vector<std::pair<const InfoWindow*, InfoControls>> infoControls_;
    Referee ref_;  // the game as it must be, played along with every move the soak judges
    Stats stats_;
    bool failed_ = false;
    bool aggressive_ = false;  // this game's style: take the other rook when it can

    QPoint pointer_;
    Qt::MouseButton held_ = Qt::NoButton;
    QPointer<QWidget> grab_;           // the window that took the press
    QPointer<QWidget> pressedWidget_;  // the control under the press
    bool secondPress_ = false;         // the press held is a double click's second
    std::deque<Action> plan_;
    std::vector<QUrl> opened_;
    Clock::time_point lastOpen_;
    std::string lastEvent_;
};

bool Soak::fail(const std::string& what) {
    std::ostringstream state;
    if (windows_ != nullptr)
        PrintTo(mainWindow().state(), &state);
    ADD_FAILURE() << "seed " << seed_ << ", event " << stats_.events << " (" << lastEvent_
                  << "): " << what << "\nrules' state: " << state.str()
                  << "\nreplay: VELTARY_SOAK_SEED=" << seed_
                  << " VELTARY_SOAK_EVENTS=" << stats_.events + 1;
    failed_ = true;
    return false;
}

void Soak::openWindows() {
    windows_.reset();  // the old set goes before the new one is made
    windows_ = std::make_unique<WindowSet>();
    mainControls_.emplace(windows_->mainWindow());
    infoControls_.clear();
    for (const InfoWindow* w : std::initializer_list<const InfoWindow*>{
             &windows_->helpWindow(), &windows_->aboutWindow(), &windows_->resultsWindow()})
        infoControls_.emplace_back(w, InfoControls(*w));
    lastOpen_ = {};
    QObject::connect(&mainWindow(), &MainWindow::siteRequested, [this](const QUrl& url) {
        opened_.push_back(url);
        lastOpen_ = Clock::now();
    });
    mainWindow().show();
    if (!QTest::qWaitForWindowExposed(&mainWindow())) {
        fail("main window never exposed");
        return;
    }
    startGame(true);
}

// The program's own set-up is judged first; then the soak lays out the pawns itself.
bool Soak::startGame(bool firstGame) {
    MainWindow& f = mainWindow();
    const GameState& s = f.state();
    int pawns = 0;
    for (const auto& pawn : s.pawns)
        pawns += pawn ? 1 : 0;
    if (!s.playing || s.toMove != Side::white || s.whitePoints != 0 || s.blackPoints != 0 ||
        !(s.whiteRook == Cell{1, kBoardSize}) || !(s.blackRook == Cell{kBoardSize, 1}) ||
        pawns != kPawnCount || !controls(f).noteLabel->text().isEmpty())
        return fail("the game did not start fresh");
    // The restart's own click leaves its button highlighted; the others start normal.
    for (const auto& [name, button] : buttons()) {
        if (button->state() != Face::normal &&
            (firstGame || button != &controls(f).restartButton()))
            return fail(std::string(name) + " is " + faceName(button->state()) + " in a new game");
    }
    ref_ = refereeOf(s);
    if (!checkInvariants())
        return false;
    layOutPawns();
    return checkInvariants();
}

// The program seeds its pawns from the clock; the soak lays them out again from its own seed
// so that a run replays exactly.
void Soak::layOutPawns() {
    std::vector<Cell> cells;
    for (int col = 1; col <= kBoardSize; ++col) {
        for (int row = 1; row <= kBoardSize; ++row) {
            const Cell c{col, row};
            if (!(c == Cell{1, kBoardSize}) && !(c == Cell{kBoardSize, 1}))
                cells.push_back(c);
        }
    }
    std::shuffle(cells.begin(), cells.end(), rng_);
    GameState s = mainWindow().state();
    for (std::size_t i = 0; i < s.pawns.size(); ++i)
        s.pawns[i] = cells[i];
    mainWindow().game().arrange(s);
    ref_ = refereeOf(s);
    aggressive_ = chance(0.5);
}

bool Soak::isPiece(const QWidget* w) {
    for (int piece = 0; piece < kPieceCount; ++piece) {
        if (w == controls(mainWindow()).pieceControl(piece))
            return true;
    }
    return false;
}

std::string Soak::nameOf(const QWidget* w) {
    MainWindow& f = mainWindow();
    const std::pair<const QWidget*, const char*> named[] = {
        {&f, "main window"},
        {controls(f).board, "board"},
        {controls(f).whiteRook, "whiteRook"},
        {controls(f).blackRook, "blackRook"},
        {controls(f).frame, "frame"},
        {controls(f).panel, "panel"},
        {controls(f).restartControl, "restartControl"},
        {controls(f).exitControl, "exitControl"},
        {controls(f).aboutControl, "aboutControl"},
        {controls(f).helpControl, "helpControl"},
        {controls(f).siteLink, "siteLink"},
    };
    for (const auto& [widget, name] : named) {
        if (w == widget)
            return name;
    }
    for (std::size_t i = 0; i < controls(f).pawns.size(); ++i) {
        if (w == controls(f).pawns[i])
            return "pawns[" + std::to_string(i) + "]";
    }
    const char* windows[] = {"helpWindow", "aboutWindow", "resultsWindow"};
    for (std::size_t i = 0; i < 3; ++i) {
        InfoWindow* info = infoWindows()[i];
        if (w == info)
            return windows[i];
        if (w == controls(*info).okControl)
            return std::string(windows[i]) + ".okControl";
    }
    return w == nullptr ? "nothing" : "a label or picture";
}

MainSnapshot Soak::snapshot() {
    MainWindow& f = mainWindow();
    MainSnapshot m;
    m.seen = snapshotOf(f, controls(f));
    m.hands[0] = controls(f).board->handPointer();
    for (int piece = 0; piece < kPieceCount; ++piece)
        m.hands[static_cast<std::size_t>(piece + 1)] =
            controls(f).pieceControl(piece)->handPointer();
    for (std::size_t i = 0; i < 4; ++i) {
        const PictureButton* button = buttons()[i].second;
        m.buttonStates[i] = button->state();
        m.buttonFaces[i] = button->control().picture().cacheKey();
    }
    m.note = controls(f).noteLabel->text();
    m.enabled = f.isEnabled();
    return m;
}

QPoint Soak::randomPoint() {
    MainWindow& f = mainWindow();
    if (InfoWindow* info = visibleInfo(); info != nullptr && chance(0.4)) {
        const QRect r = chance(0.4) ? controls(*info).okControl->geometry().adjusted(-8, -8, 8, 8)
                                    : info->rect().adjusted(-30, -30, 30, 30);
        return info->mapToGlobal(pointIn(r));
    }
    const int pick = uniform(0, 99);
    QRect r;
    if (pick < 40) {
        r = controls(f).board->geometry();
    } else if (pick < 50) {
        r = controls(f).panel->geometry();
    } else if (pick < 62) {
        const QWidget* buttons[] = {controls(f).restartControl, controls(f).exitControl,
                                    controls(f).aboutControl, controls(f).helpControl};
        r = buttons[uniform(0, 3)]->geometry().adjusted(-6, -6, 6, 6);
    } else if (pick < 70) {
        const QWidget* labels[] = {controls(f).makerLabel,       controls(f).sideToMoveLabel,
                                   controls(f).whitePointsLabel, controls(f).blackPointsLabel,
                                   controls(f).noteLabel,        controls(f).siteLink};
        r = labels[uniform(0, 5)]->geometry().adjusted(-3, -3, 3, 3);
    } else if (pick < 76) {
        const QRect frame[] = {{0, 0, 416, 8}, {0, 408, 416, 8}, {0, 0, 8, 416}, {408, 0, 8, 416}};
        r = frame[uniform(0, 3)];
    } else if (pick < 95) {
        r = f.rect().adjusted(-40, -40, 40, 40);
    } else {
        return pointIn(f.screen()->geometry());
    }
    return f.mapToGlobal(pointIn(r));
}

// Hover, press, perhaps wander inside, release: a click unless it slips off the control.
void Soak::planClick(QWidget* window, const QRect& local, double slip) {
    const QPoint p1 = window->mapToGlobal(pointIn(local));
    plan_.push_back({Action::move, p1});
    if (chance(0.3))
        plan_.push_back({Action::move, window->mapToGlobal(pointIn(local))});
    plan_.push_back({Action::press, plan_.back().global, Qt::LeftButton});
    QPoint p2 = plan_.back().global;
    if (chance(slip)) {
        p2 = window->mapToGlobal(pointIn(window->rect().adjusted(-20, -20, 20, 20)));
    } else if (chance(0.3)) {
        p2 = window->mapToGlobal(pointIn(local));
    }
    if (p2 != plan_.back().global)
        plan_.push_back({Action::move, p2, Qt::LeftButton});
    plan_.push_back({Action::release, p2, Qt::LeftButton});
    // A habit of some players; the mouse must not move between the two presses.
    if (plan_.end()[-2].kind == Action::press && chance(0.15)) {
        plan_.push_back({Action::press, p2, Qt::LeftButton, true});
        plan_.push_back({Action::release, p2, Qt::LeftButton});
    }
}

// The cells the side to move may go to, by what stands there, as the referee sees them.
Soak::Targets Soak::targets() const {
    Targets t;
    const Board& b = ref_.board;
    for (int col = 1; col <= kBoardSize; ++col) {
        for (int row = 1; row <= kBoardSize; ++row) {
            const Cell c{col, row};
            if (b[c] == Piece::none)
                t.free.push_back(c);
            if (!ref_.mayMove(c))
                continue;
            (b[c] == Piece::pawn ? t.pawns : b[c] == Piece::none ? t.empty : t.rook).push_back(c);
        }
    }
    return t;
}

Cell Soak::pick(const std::vector<Cell>& cells) {
    return cells[static_cast<std::size_t>(uniform(0, static_cast<int>(cells.size()) - 1))];
}

// A legal move, chosen the way this game's style prefers.
void Soak::planMove() {
    const Targets t = targets();
    const std::vector<Cell>* from = &t.empty;
    if (!t.rook.empty() && chance(aggressive_ ? 0.6 : 0.02)) {
        from = &t.rook;
    } else if (!t.pawns.empty() && (t.empty.empty() || chance(0.6))) {
        from = &t.pawns;
    }
    if (from->empty())
        return;
    planClick(&mainWindow(), cellRect(pick(*from)).adjusted(0, 0, -1, -1), 0.05);
}

// Press on an empty cell and let go over a piece the side to move may take: the release
// belongs to the board, not to the piece under it.
void Soak::planDrag() {
    Targets t = targets();
    t.pawns.insert(t.pawns.end(), t.rook.begin(), t.rook.end());
    if (t.pawns.empty() || t.free.empty())
        return;
    MainWindow& f = mainWindow();
    const QPoint start = f.mapToGlobal(pointIn(cellRect(pick(t.free)).adjusted(0, 0, -1, -1)));
    const QPoint end = f.mapToGlobal(pointIn(cellRect(pick(t.pawns)).adjusted(0, 0, -1, -1)));
    plan_.push_back({Action::move, start});
    plan_.push_back({Action::press, start, Qt::LeftButton});
    plan_.push_back({Action::move, end, Qt::LeftButton});
    plan_.push_back({Action::release, end, Qt::LeftButton});
}

Action Soak::next() {
    if (!plan_.empty()) {
        const Action a = plan_.front();
        plan_.pop_front();
        return a;
    }
    if (held_ != Qt::NoButton) {
        if (chance(0.4))
            return {Action::release, pointer_, held_};
        const QPoint to =
            chance(0.5) ? pointer_ + QPoint(uniform(-25, 25), uniform(-25, 25)) : randomPoint();
        return {Action::move, to, held_};
    }
    MainWindow& f = mainWindow();
    if (InfoWindow* info = visibleInfo()) {
        if (chance(0.15))
            planClick(info, controls(*info).okControl->geometry(), 0.2);
    } else if (f.state().playing) {
        if (chance(0.35)) {
            planMove();
        } else if (chance(0.02)) {
            planDrag();
        }
    } else if (chance(0.08)) {
        planClick(&f, controls(f).restartControl->geometry(), 0.1);
    }
    if (plan_.empty()) {
        const double r = std::uniform_real_distribution<double>(0, 1)(rng_);
        QWidget* rare = nullptr;
        if (r < 0.002) {
            rare = controls(f).helpControl;
        } else if (r < 0.004) {
            rare = controls(f).aboutControl;
        } else if (r < 0.005) {
            rare = controls(f).siteLink;
        } else if (r < 0.0055) {
            rare = controls(f).restartControl;
        } else if (r < 0.0057) {
            rare = controls(f).exitControl;
        }
        if (rare != nullptr)
            planClick(&f, rare->geometry(), 0.1);
    }
    if (!plan_.empty())
        return next();
    if (chance(0.15) && topWindowAt(pointer_) != nullptr)
        return {Action::press, pointer_, chance(0.7) ? Qt::LeftButton : Qt::RightButton};
    return {Action::move, randomPoint()};
}

// The window a real pointer would reach: a visible information window stands above the main
// window.
QWidget* Soak::topWindowAt(QPoint global) {
    for (InfoWindow* w : infoWindows()) {
        if (w->isVisible() && w->geometry().contains(global))
            return w;
    }
    if (mainWindow().isVisible() && mainWindow().geometry().contains(global))
        return &mainWindow();
    return nullptr;
}

// The pointer over the board or a piece shows whether the side to move may go to the cell
// there: the board while a game is in progress, a piece after its end too.
bool Soak::judgeHover(QPoint mainPos, const QWidget* under) {
    MainWindow& f = mainWindow();
    const Cell target = cellOf(mainPos);
    const bool overBoard = under == controls(f).board;
    if (overBoard && ref_.board[target] != Piece::none)
        return fail("the board shows through the piece on " + cellText(target));
    const bool hand = overBoard ? ref_.mayMove(target) : ref_.pieceShowsHand(target);
    const auto* control = static_cast<const PictureControl*>(under);
    ++stats_.hoversJudged;
    if (!(hand ? showsHand(control) : showsArrow(control))) {
        return fail("over " + nameOf(under) + " on cell " + cellText(target) + " the rook on " +
                    cellText(ref_.mover()) + " to move " +
                    (hand ? "may go, but no hand shows" : "may not go, but no arrow shows"));
    }
    return true;
}

// A left click on the board or a piece while a game is in progress: the referee's legal move
// is made exactly, anything else changes nothing. A press on the board let go over a piece is
// still the board's click, on an occupied cell: never a move.
bool Soak::judgeBoardClick(const MainSnapshot& before, QPoint mainPos, bool plainClick) {
    ++stats_.clicksJudged;
    const Cell to = cellOf(mainPos);
    const MainSnapshot after = snapshot();
    const std::string where = std::string(plainClick ? "click" : "board's click") + " on " +
                              cellText(to) + " by the rook on " + cellText(ref_.mover()) + ": ";
    if (!plainClick || !ref_.mayMove(to)) {
        if (!(after.seen == before.seen))
            return fail(where + "not a legal move, yet the game changed");
        return true;
    }
    const Piece eaten = ref_.board[to];
    const bool white = ref_.toMove == Side::white;
    ref_.play(to);
    ++stats_.moves;
    // The rest of the position is the referee's to judge; these are the pictures' own moves.
    const QPoint landing = cellRect(to).topLeft();
    for (std::size_t i = 0; i < before.seen.pawns.size(); ++i) {
        const QPoint was = before.seen.pawns[i];
        const QPoint expected =
            eaten == Piece::pawn && was == landing ? QPoint(was.x(), kParkedTop) : was;
        if (after.seen.pawns[i] != expected)
            return fail(where + "pawn " + std::to_string(i) + " is not where it belongs");
    }
    const QPoint otherWas = white ? before.seen.blackRook : before.seen.whiteRook;
    const bool rookEaten = eaten == Piece::white || eaten == Piece::black;
    const QPoint otherExpected = rookEaten ? QPoint(otherWas.x(), kParkedTop) : otherWas;
    if ((white ? after.seen.blackRook : after.seen.whiteRook) != otherExpected)
        return fail(where + "the other rook is not where it belongs");
    return true;
}

// The rules' state, the pictures and the labels against the referee, and the windows and
// buttons against themselves.
bool Soak::checkInvariants() {
    MainWindow& f = mainWindow();
    const GameState& s = f.state();
    if (!(s.whiteRook == ref_.white) || !(s.blackRook == ref_.black))
        return fail("the rules keep the rooks on " + cellText(s.whiteRook) + " and " +
                    cellText(s.blackRook) + ", the referee on " + cellText(ref_.white) + " and " +
                    cellText(ref_.black));
    if (s.toMove != ref_.toMove)
        return fail("the rules and the referee differ on the side to move");
    if (s.whitePoints != ref_.whitePoints || s.blackPoints != ref_.blackPoints)
        return fail("the rules and the referee differ on the points");
    if (s.playing == ref_.over())
        return fail(s.playing ? "the game goes on after its end" : "no game, yet no end");
    int pawnsLeft = 0;
    for (std::size_t i = 0; i < s.pawns.size(); ++i) {
        if (!s.pawns[i])
            continue;
        ++pawnsLeft;
        if (ref_.board[*s.pawns[i]] != Piece::pawn)
            return fail("the rules keep pawn " + std::to_string(i) + " on " +
                        cellText(*s.pawns[i]) + ", where the referee has none");
    }
    if (pawnsLeft != ref_.pawnsLeft())
        return fail("the rules keep " + std::to_string(pawnsLeft) + " pawns, the referee " +
                    std::to_string(ref_.pawnsLeft()));

    // Each picture on its cell or parked, never two on one cell, and together the referee's.
    Board shown;
    const auto stand = [&](const QWidget* w, Piece p, std::optional<Cell> cell) {
        const Placement at = placementOf(w);
        if (at.parked != !cell.has_value())
            return fail(nameOf(w) +
                        (at.parked ? " is parked but not eaten" : " is eaten but not parked"));
        if (at.parked)
            return true;
        if (!at.onCell)
            return fail(nameOf(w) + " stands off the cells");
        if (!(at.cell == *cell))
            return fail(nameOf(w) + " does not stand on its cell " + cellText(*cell));
        if (shown[at.cell] != Piece::none)
            return fail("two pieces on " + cellText(at.cell) + ", " + nameOf(w) + " among them");
        shown[at.cell] = p;
        return true;
    };
    for (std::size_t i = 0; i < s.pawns.size(); ++i) {
        if (!stand(controls(f).pawns[i], Piece::pawn, s.pawns[i]))
            return false;
    }
    const auto rookCell = [this](Piece p, Cell c) {
        return ref_.board[c] == p ? std::optional(c) : std::nullopt;
    };
    if (!stand(controls(f).whiteRook, Piece::white, rookCell(Piece::white, ref_.white)) ||
        !stand(controls(f).blackRook, Piece::black, rookCell(Piece::black, ref_.black)))
        return false;
    if (!(shown == ref_.board))
        return fail("the pieces shown are not the referee's");

    if (controls(f).sideToMoveLabel->text() !=
        utf8(ref_.toMove == Side::white ? kWhiteRookText : kBlackRookText))
        return fail("sideToMoveLabel does not name the side to move");
    if (controls(f).whitePointsLabel->text() != whitePoints(ref_.whitePoints) ||
        controls(f).blackPointsLabel->text() != blackPoints(ref_.blackPoints))
        return fail("the points labels do not show the points");

    int visible = 0;
    for (InfoWindow* info : infoWindows()) {
        visible += info->isVisible() ? 1 : 0;
    }
    if (visible > 1)
        return fail("more than one information window is visible");
    if (f.isVisible() && f.isEnabled() != (visible == 0))
        return fail(visible ? "the main window is enabled under an information window"
                            : "the main window is disabled with no information window");
    InfoWindow& results = windows_->resultsWindow();
    if (results.isVisible()) {
        if (!ref_.over())
            return fail("the results are shown during a game");
        const bool whiteWon = ref_.winner == Side::white;
        if (controls(results).textLabel->text() != utf8(whiteWon ? kWhiteWinsText : kBlackWinsText))
            return fail("the results name the wrong winner");
    }

    for (const auto& [name, button] : buttons()) {
        if (button->control().picture().cacheKey() != button->faceOf(button->state()).cacheKey())
            return fail(std::string(name) + " is " + faceName(button->state()) +
                        " but shows another face");
    }
    for (InfoWindow* info : infoWindows()) {
        if (!info->isVisible())
            continue;
        const PictureButton& ok = controls(*info).okButton();
        const qint64 face = controls(*info).okControl->picture().cacheKey();
        if (face == ok.faceOf(Face::normal).cacheKey() && ok.state() == Face::highlighted) {
            // Intended: reopened after its click, OK shows its normal face while its state
            // stays highlighted until the mouse crosses the background.
            ++stats_.staleOkFaces;
        } else if (face != ok.faceOf(ok.state()).cacheKey()) {
            return fail(std::string("an OK button is ") + faceName(ok.state()) +
                        " but shows another face");
        }
    }
    return true;
}

void Soak::step(Action a) {
    QWidget* window = held_ != Qt::NoButton ? grab_.data() : topWindowAt(a.global);
    pointer_ = a.global;
    if (window == nullptr) {
        return;  // nothing of ours under the pointer
    }
    QPoint local = window->mapFromGlobal(a.global);
    if (local.isNull()) {
        local = {1, 0};  // QTest would take (0, 0) for "the centre"
    }
    QWidget* under = window->childAt(local);
    if (under == nullptr)
        under = window;

    MainWindow& f = mainWindow();
    const bool toMain = window == &f;
    const MainSnapshot before = snapshot();
    const std::size_t openedBefore = opened_.size();
    const Clock::time_point lastOpenBefore = lastOpen_;
    const Clock::time_point sentAt = Clock::now();
    std::array<bool, 3> infoVisibleBefore{};
    for (std::size_t i = 0; i < 3; ++i) {
        infoVisibleBefore[i] = infoWindows()[i]->isVisible();
    }
    // A left release over the control that took the press clicks it.
    QWidget* pressed = pressedWidget_.data();
    const bool click = a.kind == Action::release && a.button == Qt::LeftButton &&
                       pressed != nullptr && pressed->isEnabled() && !secondPress_ &&
                       pressed->rect().contains(pressed->mapFromGlobal(a.global));

    {
        const char* kinds[] = {"move", "press", "release"};
        const QPoint m = f.mapFromGlobal(a.global);
        std::ostringstream out;
        out << (a.button == Qt::RightButton  ? "right "
                : a.button == Qt::LeftButton ? "left "
                                             : "")
            << kinds[a.kind] << (a.soon ? " of a double click" : "") << " at (" << m.x() << ","
            << m.y() << ") of the main window, over " << nameOf(under) << " of " << nameOf(window);
        if (pressed != nullptr)
            out << ", pressed on " << nameOf(pressed);
        lastEvent_ = out.str();
    }
    QWindow* handle = window->windowHandle();
    switch (a.kind) {
        case Action::move:
            QTest::mouseMove(handle, local);
            break;
        case Action::press:
            if (a.soon) {
                nextPressPairsWithLastClick();
                ++stats_.doubleClicks;
            }
            QTest::mousePress(handle, a.button, {}, local);
            held_ = a.button;
            grab_ = window;
            pressedWidget_ = under;
            secondPress_ = a.soon;
            break;
        case Action::release:
            QTest::mouseRelease(handle, a.button, {}, local);
            held_ = Qt::NoButton;
            grab_ = nullptr;
            pressedWidget_ = nullptr;
            secondPress_ = false;
            break;
    }
    ++stats_.events;

    // The close button hides the main window; the quit it asks for has no running loop to end
    // here. The player starts the program again.
    if (click && pressed == controls(f).exitControl) {
        ++stats_.closes;
        if (f.isVisible() || visibleInfo() != nullptr)
            fail("the close button left a window open");
        if (!failed_)
            openWindows();
        return;
    }

    const MainSnapshot after = snapshot();
    if (toMain && !before.enabled) {
        ++stats_.toDisabledMain;
        if (!(after == before)) {
            fail("the disabled main window reacted to the mouse");
            return;
        }
    }
    const bool mainClick = click && toMain && before.enabled;
    const bool boardClick = mainClick && (pressed == controls(f).board || isPiece(pressed));
    const bool restartClick = mainClick && pressed == controls(f).restartControl;
    const QPoint mainPos = f.mapFromGlobal(a.global);

    if (boardClick && before.seen.game.playing) {
        if (!judgeBoardClick(before, mainPos, pressed == under))
            return;
    } else if (!restartClick && !(after.seen == before.seen)) {
        fail("the game changed without a move or a restart");
        return;
    }
    // The main window drops a click within a second of the last asking; the margin covers
    // the listener's own time. A new set of windows asks afresh.
    const bool linkClick = mainClick && pressed == controls(f).siteLink;
    const std::size_t opens = opened_.size() - openedBefore;
    const auto quietTime = std::chrono::milliseconds(kSiteQuietMs);
    const bool quiet =
        lastOpenBefore != Clock::time_point{} && lastOpen_ - lastOpenBefore < quietTime;
    const bool due = lastOpenBefore == Clock::time_point{} ||
                     sentAt - lastOpenBefore >= quietTime + std::chrono::milliseconds(100);
    if (opens > 1 || (opens == 1 && (!linkClick || quiet)) || (opens == 0 && linkClick && due)) {
        fail("the site opened " + std::to_string(opens) + " times");
        return;
    }
    if (opened_.size() > openedBefore) {
        ++stats_.siteOpens;
        if (opened_.back() != QUrl(kSiteUrl)) {
            fail("the site opened at " + opened_.back().toString().toStdString());
            return;
        }
    }
    if (mainClick && (pressed == controls(f).helpControl || pressed == controls(f).aboutControl)) {
        InfoWindow& shown = pressed == controls(f).helpControl
                                ? static_cast<InfoWindow&>(windows_->helpWindow())
                                : windows_->aboutWindow();
        ++(pressed == controls(f).helpControl ? stats_.helpOpened : stats_.aboutOpened);
        if (!shown.isVisible() || f.isEnabled()) {
            fail("Help or About did not open over a disabled main window");
            return;
        }
    }
    for (std::size_t i = 0; i < 3; ++i) {
        InfoWindow* info = infoWindows()[i];
        if (click && pressed == controls(*info).okControl && infoVisibleBefore[i]) {
            ++stats_.okClosed;
            if (info->isVisible() || !f.isEnabled()) {
                fail("OK did not close its window");
                return;
            }
        }
    }

    if (restartClick) {
        ++stats_.restarts;
        if (!startGame(false))
            return;
    }

    // A hover over the board or a piece shows whether the side to move may go there, and so
    // does a click's re-judging (which may have brought a piece under the pointer). After the
    // end the pieces still judge, and the board does nothing.
    QWidget* now = window->childAt(local);
    const bool hover = a.kind == Action::move && held_ == Qt::NoButton && toMain &&
                       before.enabled && (now == controls(f).board || isPiece(now));
    if ((hover || (boardClick && pressed == under)) && after.enabled) {
        if (after.seen.game.playing || now != controls(f).board) {
            if (!judgeHover(mainPos, now))
                return;
        } else if (after.hands[0] != before.hands[0]) {
            fail("the board reacted to the mouse after the game's end");
            return;
        }
    }

    if (!checkInvariants())
        return;
    if (before.seen.game.playing && !after.seen.game.playing) {
        if (!windows_->resultsWindow().isVisible()) {
            fail("the game ended without the results");
            return;
        }
        ++(ref_.pawnsLeft() == 0 ? stats_.pawnEndings : stats_.rookEndings);
    }
}

void Soak::releaseHeld() {
    if (held_ != Qt::NoButton && grab_ != nullptr) {
        QTest::mouseRelease(grab_->windowHandle(), held_, {}, grab_->mapFromGlobal(pointer_));
    }
    held_ = Qt::NoButton;
    secondPress_ = false;
}

void Soak::run() {
    openWindows();
    const auto start = Clock::now();
    while (!failed_ && stats_.events < target_ && Clock::now() - start < kTimeCap) {
        step(next());
    }
    releaseHeld();
    windows_.reset();
}

// QTest warns of every event it delivers outside the window, as a dragging pointer often is.
QtMessageHandler previousHandler = nullptr;
void quietOutsideWarnings(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtWarningMsg && text.contains(QLatin1String("occurs outside target window")))
        return;
    previousHandler(type, context, text);
}

class SoakTest : public ::testing::TestWithParam<std::uint32_t> {};

TEST_P(SoakTest, RandomMouseKeepsTheGameWhole) {
    const long events = envNumber("VELTARY_SOAK_EVENTS", kDefaultEvents);
    previousHandler = qInstallMessageHandler(quietOutsideWarnings);
    Soak soak(GetParam(), events);
    const auto start = Clock::now();
    soak.run();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    qInstallMessageHandler(previousHandler);

    const Stats& s = soak.stats();
    std::cout << "seed " << GetParam() << ": " << s.events << " events in " << seconds
              << " s; games " << s.games() << " (rook taken " << s.rookEndings << ", pawns gone "
              << s.pawnEndings << "), moves " << s.moves << ", hovers judged " << s.hoversJudged
              << ", clicks judged " << s.clicksJudged << ", restarts " << s.restarts << ", help "
              << s.helpOpened << ", about " << s.aboutOpened << ", OK " << s.okClosed << ", closes "
              << s.closes << ", site " << s.siteOpens << ", to disabled main " << s.toDisabledMain
              << ", stale OK faces " << s.staleOkFaces << ", double clicks " << s.doubleClicks
              << "\n";
    if (soak.failed())
        return;
    ASSERT_GE(s.events, std::min(events, kMinEvents)) << "the soak ran out of time";
    // About one game per two hundred events; far fewer means the stream stopped playing.
    EXPECT_GE(s.games(), s.events / 1'000);
    if (s.events >= kMinEvents) {
        EXPECT_GT(s.rookEndings, 0);
        EXPECT_GT(s.pawnEndings, 0);
        EXPECT_GT(s.doubleClicks, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, SoakTest, ::testing::ValuesIn(soakSeeds()),
                         [](const auto& info) { return "seed_" + std::to_string(info.param); });

}  // namespace
}  // namespace veltary::test
