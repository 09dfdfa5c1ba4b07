// The pictures as the player sees them on the main window, at whatever ratio the screen has
// (these tests also run under QT_SCALE_FACTOR=2).

#include <private/qhighdpiscaling_p.h>
#include <qpa/qwindowsysteminterface.h>
#include <QGuiApplication>
#include <QImage>
#include <ostream>
#include <string>

#include "pictures.h"
#include "windowfixture.h"

namespace veltary::test {
namespace {

QImage asRgb(const QPixmap& pixmap) {
    return pixmap.toImage().convertToFormat(QImage::Format_RGB32);
}

bool light(QRgb c) {
    return qRed(c) > 150 && qGreen(c) > 150 && qBlue(c) > 150;
}

// ---- Pieces on an orange cell --------------------------------------------------------------

// (4,5) is an orange cell, away from every piece in the rows below.
constexpr Cell kOrange{4, 5};
constexpr Cell kWhiteHome{1, 8};
constexpr Cell kBlackHome{8, 1};

struct PieceRow {
    const char* name;
    Cell white, black;
    bool pawn;
    bool darkThroughout;  // a white rook is light inside and dark only at its rim
};

class PieceOnOrange : public WindowFixture, public ::testing::WithParamInterface<PieceRow> {
protected:
    QImage cellShot() {
        return asRgb(mainWindow().grab(QRect(cellLeft(kOrange), cellTop(kOrange), 50, 50)));
    }
};

TEST_P(PieceOnOrange, ShowsNoLightPixelAroundThePiece) {
    const PieceRow& row = GetParam();
    arrange(kWhiteHome, kBlackHome, {});
    const QImage bare = cellShot();
    if (row.pawn) {
        arrange(kWhiteHome, kBlackHome, {{1, kOrange}});
    } else {
        arrange(row.white, row.black, {});
    }
    const QImage shot = cellShot();
    ASSERT_EQ(shot.size(), bare.size());

    int bareLight = 0, piece = 0, pieceLight = 0, rim = 0, rimLight = 0;
    const auto isBoard = [&](int x, int y) {
        return x < 0 || y < 0 || x >= shot.width() || y >= shot.height() ||
               shot.pixel(x, y) == bare.pixel(x, y);
    };
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            bareLight += light(bare.pixel(x, y));
            if (isBoard(x, y))
                continue;
            ++piece;
            pieceLight += light(shot.pixel(x, y));
            if (isBoard(x - 1, y) || isBoard(x + 1, y) || isBoard(x, y - 1) || isBoard(x, y + 1)) {
                ++rim;
                rimLight += light(shot.pixel(x, y));
            }
        }
    }
    ASSERT_EQ(bareLight, 0) << "the orange wood itself has light pixels";
    ASSERT_GT(piece, shot.width() * shot.height() / 5) << "the piece does not show";
    EXPECT_GT(rim, 0);
    EXPECT_EQ(rimLight, 0) << "of " << rim << " pixels at the piece's rim";
    if (row.darkThroughout) {
        EXPECT_EQ(pieceLight, 0) << "of " << piece << " pixels of the piece";
    }
}

INSTANTIATE_TEST_SUITE_P(, PieceOnOrange,
                         ::testing::Values(PieceRow{"WhiteRook", kOrange, kBlackHome, false, false},
                                           PieceRow{"BlackRook", kWhiteHome, kOrange, false, true},
                                           PieceRow{"Pawn", kWhiteHome, kBlackHome, true, true}),
                         rowName);

// ---- Faces of the small buttons ------------------------------------------------------------

struct FaceRow {
    const char* name;
    PictureControl* MainControls::*button;
    Picture highlighted;
};

class SmallButtonFace : public WindowFixture, public ::testing::WithParamInterface<FaceRow> {};

// A stretched button shows its face pixel for pixel when the face is its own size.
TEST_P(SmallButtonFace, HighlightedFaceShowsUnsqueezed) {
    PictureControl* button = controls(mainWindow()).*GetParam().button;
    moveTo(mainWindow(), button->geometry().center());
    const QImage face = asRgb(picture(GetParam().highlighted));
    ASSERT_EQ(button->picture().cacheKey(), picture(GetParam().highlighted).cacheKey());
    const QSizeF logical = picture(GetParam().highlighted).deviceIndependentSize();
    EXPECT_EQ(logical.width(), 32);
    EXPECT_EQ(logical.height(), 32);
    EXPECT_TRUE(asRgb(button->grab()) == face);
}

INSTANTIATE_TEST_SUITE_P(
    , SmallButtonFace,
    ::testing::Values(FaceRow{"Close", &MainControls::exitControl, Picture::close2},
                      FaceRow{"About", &MainControls::aboutControl, Picture::about2},
                      FaceRow{"Help", &MainControls::helpControl, Picture::help2}),
    rowName);

// ---- Hit tests in the game's pixels --------------------------------------------------------

// Which control lies under a pixel of the main window, and the pointer Qt shows there. White on
// (1,8), pawns on (1,5) and (1,3), black on (8,8): the rules tests hold the verdicts. Each row
// comes from a cell of the other verdict, so a verdict not redone at the new place shows.
struct HitRow {
    const char* name;
    QPoint at;  // in the main window
    const char* under;
    bool hand;
};

QPoint inCell(Cell c, int dx, int dy) {
    return cellTopLeft(c) + QPoint(dx, dy);
}

class HitTest : public WindowFixture, public ::testing::WithParamInterface<HitRow> {
protected:
    std::string nameOf(const QWidget* w) {
        MainWindow& f = mainWindow();
        if (w == controls(f).board)
            return "board";
        if (w == controls(f).whiteRook)
            return "white rook";
        if (w == controls(f).blackRook)
            return "black rook";
        for (std::size_t i = 0; i < controls(f).pawns.size(); ++i) {
            if (w == controls(f).pawns[i])
                return "pawn " + std::to_string(i);
        }
        return "another control";
    }
};

TEST_P(HitTest, HandShowsExactlyWhereWhiteMayGo) {
    const HitRow& row = GetParam();
    arrange({1, 8}, {8, 8}, {{1, {1, 5}}, {2, {1, 3}}});
    moveTo(mainWindow(), row.hand ? cellCentre(2, 7) : cellCentre(1, 6));
    moveTo(mainWindow(), row.at);
    PictureControl* control = pictureAt(row.at);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(nameOf(control), row.under);
    EXPECT_EQ(control->handPointer(), row.hand);
    const Qt::CursorShape shown = row.hand ? Qt::PointingHandCursor : Qt::ArrowCursor;
    EXPECT_EQ(control->cursor().shape(), shown);
    EXPECT_EQ(mainWindow().windowHandle()->cursor().shape(), shown)
        << "the pointer the window shows";
}

// The pointer leaves the window and comes back at the point with no motion after its entry, as
// KWin and weston 14 send it; the verdict shows at once.
TEST_P(HitTest, HandShowsTheMomentThePointerEnters) {
    const HitRow& row = GetParam();
    arrange({1, 8}, {8, 8}, {{1, {1, 5}}, {2, {1, 3}}});
    moveTo(mainWindow(), row.hand ? cellCentre(2, 7) : cellCentre(1, 6));
    QWindow* window = mainWindow().windowHandle();
    QWindowSystemInterface::handleLeaveEvent<QWindowSystemInterface::SynchronousDelivery>(window);
    const QPointF local = QHighDpi::toNativeLocalPosition(QPointF(row.at), window);
    const QPointF global =
        QHighDpi::toNativeGlobalPosition(QPointF(mainWindow().mapToGlobal(row.at)), window);
    QWindowSystemInterface::handleEnterEvent<QWindowSystemInterface::SynchronousDelivery>(
        window, local, global);
    PictureControl* control = pictureAt(row.at);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->handPointer(), row.hand);
    EXPECT_EQ(window->cursor().shape(), row.hand ? Qt::PointingHandCursor : Qt::ArrowCursor)
        << "the pointer the window shows";
}

INSTANTIATE_TEST_SUITE_P(
    , HitTest,
    ::testing::Values(
        HitRow{"CellTopLeftPixel", inCell({1, 7}, 0, 0), "board", true},
        HitRow{"CellBottomRightPixel", inCell({1, 7}, 49, 49), "board", true},
        HitRow{"NextCellLeftPixel", inCell({2, 7}, 0, 49), "board", false},
        HitRow{"NextCellLeftPixelHalfwayDown", inCell({2, 7}, 0, 25), "board", false},
        HitRow{"CellTopPixelBelowAnArrowCell", inCell({5, 8}, 25, 0), "board", true},
        HitRow{"CellBottomPixelAboveAHandCell", inCell({5, 7}, 25, 49), "board", false},
        HitRow{"CellAbovePawnBottomPixel", inCell({1, 4}, 49, 49), "board", false},
        HitRow{"PawnTopLeftPixel", inCell({1, 5}, 0, 0), "pawn 1", true},
        HitRow{"PawnBottomRightPixel", inCell({1, 5}, 49, 49), "pawn 1", true},
        HitRow{"PawnBehindAPawnBottomRightPixel", inCell({1, 3}, 49, 49), "pawn 2", false},
        HitRow{"OwnRookTopRightPixel", inCell({1, 8}, 49, 0), "white rook", false},
        HitRow{"OtherRookTopLeftPixel", inCell({8, 8}, 0, 0), "black rook", true},
        HitRow{"OtherRookBottomRightPixel", inCell({8, 8}, 49, 49), "black rook", true}),
    rowName);

// ---- Twice the density (run under QT_SCALE_FACTOR=2) ----------------------------------------

struct DenseRow {
    const char* name;
    PictureControl* MainControls::*piece;  // nullptr: pawn slot 1
    Picture picture;
};

class ScaleTwo : public WindowFixture, public ::testing::WithParamInterface<DenseRow> {};

// The piece shows the picture drawn with twice the pixels, not the ordinary one doubled,
// and keeps its size in the game's pixels.
TEST_P(ScaleTwo, PieceShowsItsTwiceDensePicture) {
    if (mainWindow().devicePixelRatio() != 2)
        GTEST_SKIP() << "needs a device pixel ratio of 2 (QT_SCALE_FACTOR=2)";
    const DenseRow& row = GetParam();
    PictureControl* piece =
        row.piece ? controls(mainWindow()).*row.piece : controls(mainWindow()).pawns[1];
    const QPixmap& shown = piece->picture();
    EXPECT_EQ(shown.width(), 100);
    EXPECT_EQ(shown.height(), 100);
    EXPECT_EQ(shown.devicePixelRatio(), 2);
    EXPECT_EQ(piece->width(), 50);
    EXPECT_EQ(piece->height(), 50);
    EXPECT_TRUE(asRgb(shown) ==
                decodePicture(row.picture, 2).convertToFormat(QImage::Format_RGB32));
}

INSTANTIATE_TEST_SUITE_P(
    , ScaleTwo,
    ::testing::Values(DenseRow{"WhiteRook", &MainControls::whiteRook, Picture::whiteRook},
                      DenseRow{"BlackRook", &MainControls::blackRook, Picture::blackRook},
                      DenseRow{"Pawn", nullptr, Picture::pawn}),
    rowName);

}  // namespace
}  // namespace veltary::test
