#include "mainwindow.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QWindow>
#include <utility>

#include "accessible.h"
#include "pictures.h"
#include "shell.h"
#include "startup.h"

namespace veltary {

namespace {
constexpr char kSiteHost[] = "example.org";
constexpr char kSitePath[] = "/kvarlindo";
}  // namespace

QString siteAddress() {
    return QLatin1String(kSiteHost) + QLatin1String(kSitePath);
}

// The rules' window operations, carried out on the main window's controls.
class MainWindow::View final : public Presentation {
public:
    explicit View(MainWindow& window) : w(window) {}

    void placePiece(int piece, Cell cell) override {
        w.pieceControl(piece)->move(cellLeft(cell), cellTop(cell));
    }
    void removePiece(int piece) override {
        PictureControl* p = w.pieceControl(piece);
        p->move(p->x(), kParkedTop);
    }
    void showBoardVerdict(bool legal) override { w.board->setHandPointer(legal); }
    void showPieceVerdict(int piece, bool legal) override {
        w.pieceControl(piece)->setHandPointer(legal);
    }

    void showSideToMove(std::string_view t) override { w.sideToMoveLabel->setCaption(qt(t)); }
    void showWhitePoints(std::string_view t) override { w.whitePointsLabel->setCaption(qt(t)); }
    void showBlackPoints(std::string_view t) override { w.blackPointsLabel->setCaption(qt(t)); }
    void clearNote() override { w.noteLabel->setCaption(QString()); }

    void resetSmallButtons() override {
        w.aboutButton_->reset();
        w.exitButton_->reset();
        w.helpButton_->reset();
    }
    void resetRestartButton() override { w.restartButton_->reset(); }
    void openResults(std::string_view text) override { emit w.resultAnnounced(qt(text)); }
    void tellNews(std::string_view text) override { w.news_ = qt(text); }

private:
    static QString qt(std::string_view t) {
        return QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size()));
    }

    MainWindow& w;
};

PictureControl* MainWindow::addPicture(int left, int top, int width, int height) {
    return new PictureControl(this, left, top, width, height);
}

MainWindow::MainWindow()
    : BorderlessWindow(582, 416, QStringLiteral("Игра: Вельтары")),
      view_(std::make_unique<View>(*this)),
      game_(std::make_unique<Game>(*view_, dice_)) {
    const auto withPicture = [](PictureControl* c, Picture p) {
        c->setPicture(picture(p));
        return c;
    };
    const auto faces = [](Picture normal, Picture highlighted, Picture pressed) {
        return std::array<QPixmap, 3>{picture(normal), picture(highlighted), picture(pressed)};
    };
    using Sizing = TextLabel::Sizing;

    frame = withPicture(addPicture(0, 0, 416, 416), Picture::frame);
    board = new BoardControl(this, *game_, kBoardLeft, kBoardTop, 400, 400);
    board->setPicture(picture(Picture::board));
    board->setAccessibleName(QStringLiteral("Доска"));
    whiteRook = withPicture(addPicture(8, 358, 50, 50), Picture::whiteRook);
    blackRook = withPicture(addPicture(358, 8, 50, 50), Picture::blackRook);
    panel = withPicture(addPicture(416, 0, 166, 416), Picture::sidePanel);
    makerLabel = new TextLabel(this, 496, 376, 76, 15, QStringLiteral("Кварлиндо"), 13);
    sideToMoveCaption = new TextLabel(this, 432, 72, 49, 19, QStringLiteral("Ходит:"), 16);
    sideToMoveLabel = new TextLabel(this, 440, 96, 91, 19, QStringLiteral("Белая ладья"), 16);
    pointsCaption = new TextLabel(this, 432, 144, 44, 19, QStringLiteral("Очки:"), 16);
    whitePointsLabel = new TextLabel(this, 440, 168, 91, 19, QStringLiteral("Белая ладья"), 16);
    blackPointsLabel = new TextLabel(this, 440, 192, 100, 19, QStringLiteral("Черная ладья"), 16);
    for (PictureControl*& pawn : pawns)
        pawn = withPicture(addPicture(4, 420, 50, 50), Picture::pawn);
    restartControl = addPicture(440, 296, 120, 50);
    restartControl->setAccessibleName(QStringLiteral("Сначала"));
    noteLabel = new TextLabel(this, 432, 200, 129, 57, QString(), 16, Sizing::fixedWrapped);
    exitControl = addPicture(536, 16, 32, 32);
    exitControl->setAccessibleName(QStringLiteral("Выход"));
    siteLink = new TextLabel(this, 426, 392, 146, 16, siteAddress(), 13, Sizing::autoSize, true);
    aboutControl = addPicture(496, 16, 32, 32);
    aboutControl->setAccessibleName(QStringLiteral("Об авторах"));
    helpControl = addPicture(456, 16, 32, 32);
    helpControl->setAccessibleName(QStringLiteral("Помощь"));

    for (int piece = 0; piece < kPieceCount; ++piece)
        wirePiece(piece);
    board->setMouseTracking(true);
    board->onMouseMove = [this](QPoint p) { boardHovered(p); };
    // The verdict at once where the pointer enters; only a move resets the buttons.
    board->onMouseEnter = [this](QPoint p) { game_->hoverBoard(cellUnder(board, p)); };
    board->onClick = [this](QPoint p) { boardClicked(p); };
    board->onMouseUp = [this](Qt::MouseButton, QPoint p) { rejudgeOnLastRelease(board, p); };
    panel->setMouseTracking(true);
    panel->onMouseMove = [this](QPoint) { resetHighlightedButtons(); };
    // Borderless, the window moves by its wood: the frame round the board and the free panel.
    dragMovesWindow(frame);
    dragMovesWindow(panel);

    restartButton_ = std::make_unique<PictureButton>(
        *restartControl, faces(Picture::restart1, Picture::restart2, Picture::restart3));
    exitButton_ = std::make_unique<PictureButton>(
        *exitControl, faces(Picture::close1, Picture::close2, Picture::close3));
    aboutButton_ = std::make_unique<PictureButton>(
        *aboutControl, faces(Picture::about1, Picture::about2, Picture::about3));
    helpButton_ = std::make_unique<PictureButton>(
        *helpControl, faces(Picture::help1, Picture::help2, Picture::help3));
    for (PictureControl* button : {exitControl, aboutControl, helpControl})
        button->setStretch(true);
    restartControl->onClick = [this](QPoint) { restartClicked(); };
    exitControl->onClick = [this](QPoint) { exitClicked(); };
    aboutControl->onClick = [this](QPoint) { emit aboutRequested(); };
    helpControl->onClick = [this](QPoint) { emit helpRequested(); };
    siteLink->setCursor(Qt::PointingHandCursor);
    siteLink->onClick = [this] { siteLinkClicked(); };

    game_->startUp();
    news_.clear();  // no reader hears a window before it is shown
}

MainWindow::~MainWindow() = default;

void MainWindow::wirePiece(int piece) {
    PictureControl* control = pieceControl(piece);
    control->setTransparent(true);
    control->setMouseTracking(true);
    control->onMouseMove = [this, piece](QPoint p) { pieceHovered(piece, p); };
    control->onMouseEnter = control->onMouseMove;
    control->onClick = [this, piece](QPoint p) { pieceClicked(piece, p); };
    control->onMouseUp = [this, control](Qt::MouseButton, QPoint p) {
        rejudgeOnLastRelease(control, p);
    };
}

PictureControl* MainWindow::pieceControl(int piece) const {
    if (piece == kWhiteRook)
        return whiteRook;
    if (piece == kBlackRook)
        return blackRook;
    return pawns.at(static_cast<std::size_t>(piece));
}

Cell MainWindow::cellUnder(const QWidget* control, QPoint pos) const {
    const QPoint onBoard = control->pos() + pos - board->pos();
    return boardCell(onBoard.x(), onBoard.y());
}

void MainWindow::boardHovered(QPoint pos) {
    game_->hoverBoard(cellUnder(board, pos));
    if (game_->state().playing)
        resetHighlightedButtons();
}

void MainWindow::boardClicked(QPoint pos) {
    if (game_->clickBoard(cellUnder(board, pos)))
        rejudgeUnderMouse(board->pos() + pos);
    tellReader();
}

void MainWindow::pieceHovered(int piece, QPoint pos) {
    game_->hoverPiece(piece, cellUnder(pieceControl(piece), pos));
}

void MainWindow::pieceClicked(int piece, QPoint pos) {
    PictureControl* control = pieceControl(piece);
    // Taken before the move, which carries a rook away from under the mouse.
    const QPoint at = control->pos() + pos;
    if (game_->clickPiece(piece, cellUnder(control, pos)))
        rejudgeUnderMouse(at);
    tellReader();
}

// Qt sets the pointer it shows, and the control it counts as under the mouse, only while it
// dispatches a mouse event. So the window gets a move to where the mouse rests, and Qt's own
// enter, leave and pointer logic and the control now there judge it like any other move. It
// is sent at once, within the click, so no later mouse event can come before it. While
// another button is held Qt would hand that move to the clicked control, so it waits for the
// last release, which that control receives.
void MainWindow::rejudgeUnderMouse(QPoint windowPos) {
    QWindow* window = windowHandle();
    if (window == nullptr)
        return;
    if (QGuiApplication::mouseButtons() != Qt::NoButton) {
        // A disabled window never sees that release, and judges nothing anyway.
        rejudgePending_ = isEnabled();
        return;
    }
    rejudgePending_ = false;
    const QPointF at(windowPos);
    QMouseEvent move(QEvent::MouseMove, at, at, QPointF(mapToGlobal(windowPos)), Qt::NoButton,
                     Qt::NoButton, QGuiApplication::keyboardModifiers());
    QCoreApplication::sendEvent(window, &move);
}

void MainWindow::rejudgeOnLastRelease(const PictureControl* control, QPoint pos) {
    if (rejudgePending_ && QGuiApplication::mouseButtons() == Qt::NoButton)
        rejudgeUnderMouse(control->pos() + pos);
}

// The new names first, so a reader that reviews the window after the news finds it as it is.
void MainWindow::tellReader() {
    accessibleWindowChanged(this);
    if (!news_.isEmpty())
        accessibleAnnounce(this, std::exchange(news_, QString()));
}

void MainWindow::resetHighlightedButtons() {
    restartButton_->leave();
    exitButton_->leave();
    helpButton_->leave();
    aboutButton_->leave();
}

void MainWindow::restartClicked() {
    game_->restart();
    tellReader();
}

void MainWindow::exitClicked() {
    close();
}

void MainWindow::siteLinkClicked() {
    shellOpen(QUrl(QStringLiteral("http://") + siteAddress()));
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // Disabled under an information window, it takes a window manager's close no more than a click.
    if (!isEnabled()) {
        event->ignore();
        return;
    }
    // Hiding the window on Wayland could race Qt 6.4's frame thread; the process ends anyway.
    event->setAccepted(!endsWithEventLoop());
    // The main window's closing ends the program even though hidden windows remain.
    QCoreApplication::quit();
}

}  // namespace veltary
