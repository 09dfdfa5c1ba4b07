#include <QEvent>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "pictures.h"
#include "windowfixture.h"

namespace veltary::test {
namespace {

// Counts the paints of a window and of every control in it, and the controls' pointer changes.
class EventCounter : public QObject {
public:
    explicit EventCounter(QWidget& window) : window_(window) {
        window.installEventFilter(this);
        for (QWidget* w : window.findChildren<QWidget*>())
            w->installEventFilter(this);
    }

    int paints() const {
        int n = 0;
        for (const auto& [widget, count] : paints_)
            n += count;
        return n;
    }
    int pointerChanges() const { return pointerChanges_; }
    // Which controls painted, by class and place, for a readable failure.
    std::string painted() const {
        std::ostringstream out;
        for (const auto& [widget, count] : paints_) {
            const QRect g = widget->geometry();
            out << widget->metaObject()->className() << " at (" << g.x() << ',' << g.y() << ") "
                << count << "x; ";
        }
        return out.str();
    }
    void clear() {
        paints_.clear();
        pointerChanges_ = 0;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++paints_[static_cast<QWidget*>(watched)];
        // The window hears of each pointer Qt shows on it; a control, of its own being set.
        if (event->type() == QEvent::CursorChange && watched != &window_)
            ++pointerChanges_;
        return false;
    }

private:
    const QWidget& window_;
    std::map<QWidget*, int> paints_;
    int pointerChanges_ = 0;
};

// Lets every pending paint happen: done once a spell of the event loop paints nothing.
bool settled(EventCounter& counter) {
    for (int spell = 0; spell < 40; ++spell) {
        counter.clear();
        QTest::qWait(50);
        if (counter.paints() == 0)
            return true;
    }
    return false;
}

// White a1 to move, black h8; pawns on a4 and f1 within white's reach, on d5 out of it.
constexpr Cell kWhite{1, 8};
constexpr Cell kBlack{8, 1};
constexpr Cell kLegalPawn{1, 5};
constexpr Cell kIllegalPawn{4, 4};
constexpr Cell kFarPawn{6, 8};
constexpr Cell kLegalCell{3, 8};
constexpr Cell kIllegalCell{3, 6};

struct HoverRow {
    const char* name;
    std::vector<QPoint> path;  // in the main window, walked round and round
    bool handAndArrow;         // the path shows both pointers on its way
    int pointerChangesPerRound;
};

class HoverRepaint : public WindowFixture, public ::testing::WithParamInterface<HoverRow> {
protected:
    // Walks the path once; returns the pointers the controls under the mouse showed.
    std::set<bool> walk() {
        std::set<bool> pointers;
        for (QPoint p : GetParam().path) {
            moveTo(mainWindow(), p);
            const PictureControl* under = pictureAt(p);
            EXPECT_NE(under, nullptr);
            if (under != nullptr)
                pointers.insert(under->handPointer());
        }
        return pointers;
    }
};

// A hover changes the pointer only, and only when the verdict changes; no control's picture
// changes, so nothing is drawn.
TEST_P(HoverRepaint, PaintsNothing) {
    MainWindow& f = mainWindow();
    arrange(kWhite, kBlack, {{0, kLegalPawn}, {1, kIllegalPawn}, {2, kFarPawn}});
    EventCounter counter(f);
    walk();  // every control on the path now shows its verdict
    ASSERT_TRUE(settled(counter)) << counter.painted();
    counter.clear();

    constexpr int kRounds = 3;
    std::set<bool> pointers;
    for (int round = 0; round < kRounds; ++round)
        pointers.merge(walk());
    QTest::qWait(50);
    EXPECT_EQ(counter.paints(), 0) << counter.painted();
    EXPECT_EQ(counter.pointerChanges(), kRounds * GetParam().pointerChangesPerRound);
    EXPECT_EQ(pointers.size(), GetParam().handAndArrow ? 2u : 1u);

    // The counter sees a change that does show: the Help button lights up.
    moveTo(f, controls(f).helpControl->geometry().center());
    QTest::qWait(50);
    EXPECT_GT(counter.paints(), 0);
}

const QPoint kOffset{12, 9};

INSTANTIATE_TEST_SUITE_P(
    , HoverRepaint,
    ::testing::Values(
        HoverRow{"WithinOneCell",
                 {cellCentre(kLegalCell) - kOffset, cellCentre(kLegalCell) + kOffset},
                 false,
                 0},
        HoverRow{"HandAndArrowCells", {cellCentre(kLegalCell), cellCentre(kIllegalCell)}, true, 2},
        // Each pawn keeps its own verdict, so its pointer never changes again.
        HoverRow{"LegalAndIllegalPawns",
                 {cellCentre(kLegalPawn), cellCentre(kIllegalPawn), cellCentre(kFarPawn)},
                 true,
                 0},
        // Only the board's verdict changes: to the arrow and back to the hand.
        HoverRow{"BoardPiecesAndRooks",
                 {cellCentre(1, 7), cellCentre(kLegalPawn), cellCentre(kWhite), cellCentre(kBlack),
                  cellCentre(kIllegalCell), cellCentre(kIllegalPawn), cellCentre(kLegalCell)},
                 true,
                 2}),
    rowName);

struct ButtonRow {
    const char* name;
    PictureButton& (*button)(WindowSet&);
    std::array<Picture, 3> faces;  // normal, highlighted, pressed
};

class SharedFaces : public WindowFixture, public ::testing::WithParamInterface<ButtonRow> {};

// Every face is the decoded picture itself, as each control shows it, never a copy.
TEST_P(SharedFaces, ButtonFacesAreTheDecodedPictures) {
    PictureButton& button = GetParam().button(*windows);
    PictureControl& control = button.control();
    auto* window = dynamic_cast<BorderlessWindow*>(control.window());
    ASSERT_NE(window, nullptr);
    if (auto* info = dynamic_cast<InfoWindow*>(window))
        opened(*info);
    using Face = PictureButton::Face;
    const std::array<Face, 3> faces{Face::normal, Face::highlighted, Face::pressed};
    for (std::size_t i = 0; i < faces.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(button.faceOf(faces[i]).cacheKey(), picture(GetParam().faces[i]).cacheKey());
    }

    // Each face shown by the player's own mouse: normal, then over it, then pressed on it.
    const QPoint centre = control.geometry().center();
    EXPECT_EQ(control.picture().cacheKey(), picture(GetParam().faces[0]).cacheKey());
    moveTo(*window, centre);
    ASSERT_EQ(button.state(), Face::highlighted);
    EXPECT_EQ(control.picture().cacheKey(), picture(GetParam().faces[1]).cacheKey());
    press(*window, centre);
    ASSERT_EQ(button.state(), Face::pressed);
    EXPECT_EQ(control.picture().cacheKey(), picture(GetParam().faces[2]).cacheKey());
    // Released away from the button, so nothing is clicked.
    moveTo(*window, {2, 2});
    release(*window, {2, 2});
}

INSTANTIATE_TEST_SUITE_P(
    , SharedFaces,
    ::testing::Values(ButtonRow{"Restart",
                                [](WindowSet& w) -> PictureButton& {
                                    return controls(w.mainWindow()).restartButton();
                                },
                                {Picture::restart1, Picture::restart2, Picture::restart3}},
                      ButtonRow{"Exit",
                                [](WindowSet& w) -> PictureButton& {
                                    return controls(w.mainWindow()).exitButton();
                                },
                                {Picture::close1, Picture::close2, Picture::close3}},
                      ButtonRow{"About",
                                [](WindowSet& w) -> PictureButton& {
                                    return controls(w.mainWindow()).aboutButton();
                                },
                                {Picture::about1, Picture::about2, Picture::about3}},
                      ButtonRow{"Help",
                                [](WindowSet& w) -> PictureButton& {
                                    return controls(w.mainWindow()).helpButton();
                                },
                                {Picture::help1, Picture::help2, Picture::help3}},
                      ButtonRow{"HelpOk",
                                [](WindowSet& w) -> PictureButton& {
                                    return controls(w.helpWindow()).okButton();
                                },
                                {Picture::ok1, Picture::ok2, Picture::ok3}},
                      ButtonRow{"AboutOk",
                                [](WindowSet& w) -> PictureButton& {
                                    return controls(w.aboutWindow()).okButton();
                                },
                                {Picture::ok1, Picture::ok2, Picture::ok3}},
                      ButtonRow{"ResultsOk",
                                [](WindowSet& w) -> PictureButton& {
                                    return controls(w.resultsWindow()).okButton();
                                },
                                {Picture::ok1, Picture::ok2, Picture::ok3}}),
    rowName);

using SharedPictures = WindowFixture;

// The pieces show the one decoded set: eleven pawns, one pawn picture.
TEST_F(SharedPictures, PiecesAndBoardShowTheDecodedPictures) {
    const MainWindow& f = mainWindow();
    EXPECT_EQ(controls(f).board->picture().cacheKey(), picture(Picture::board).cacheKey());
    EXPECT_EQ(controls(f).whiteRook->picture().cacheKey(), picture(Picture::whiteRook).cacheKey());
    EXPECT_EQ(controls(f).blackRook->picture().cacheKey(), picture(Picture::blackRook).cacheKey());
    for (std::size_t slot = 0; slot < controls(f).pawns.size(); ++slot)
        EXPECT_EQ(controls(f).pawns[slot]->picture().cacheKey(), picture(Picture::pawn).cacheKey())
            << slot;
}

}  // namespace
}  // namespace veltary::test
