#include "mainwindow.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QWindow>

#include "aboutwindow.h"
#include "accessible.h"
#include "helpwindow.h"
#include "pictures.h"
#include "resultswindow.h"
#include "shell.h"

namespace veltary {

MainWindow* gMainWindow = nullptr;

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
    explicit View(MainWindow& form) : f(form) {}

    int left(ControlId c) const override { return f.control(c)->x(); }
    int top(ControlId c) const override { return f.control(c)->y(); }
    void setLeft(ControlId c, int left) override {
        PictureControl* p = f.control(c);
        p->move(left, p->y());
    }
    void setTop(ControlId c, int top) override {
        PictureControl* p = f.control(c);
        p->move(p->x(), top);
    }
    int tag(ControlId c) const override { return f.control(c)->tag(); }
    int cursor(ControlId c) const override { return f.control(c)->pointerShape(); }
    void setCursor(ControlId c, int shape) override { f.control(c)->setPointerShape(shape); }

    void setSideToMoveText(std::string_view t) override { f.sideToMoveLabel->setCaption(qt(t)); }
    void setWhitePointsText(std::string_view t) override { f.whitePointsLabel->setCaption(qt(t)); }
    void setBlackPointsText(std::string_view t) override { f.blackPointsLabel->setCaption(qt(t)); }
    void clearNoteText() override { f.noteLabel->setCaption(QString()); }

    void resetSmallButtons() override {
        f.aboutButton_->reset();
        f.exitButton_->reset();
        f.helpButton_->reset();
    }
    void resetRestartButton() override { f.restartButton_->reset(); }
    void announceResult(std::string_view text) override {
        if (gResultsWindow)
            gResultsWindow->announce(qt(text));
    }

private:
    static QString qt(std::string_view t) {
        return QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size()));
    }

    MainWindow& f;
};

PictureControl* MainWindow::addPicture(int left, int top, int width, int height, int tag) {
    return new PictureControl(this, left, top, width, height, tag);
}

MainWindow::MainWindow() : BorderlessWindow(582, 416, QStringLiteral("Игра: Вельтары")) {
    const auto withPicture = [](PictureControl* c, Picture p) {
        c->setPicture(picture(p));
        return c;
    };
    using Sizing = TextLabel::Sizing;

    frame = withPicture(addPicture(0, 0, 416, 416), Picture::frame);
    board = withPicture(addPicture(kBoardLeft, kBoardTop, 400, 400), Picture::board);
    whiteRook = withPicture(addPicture(8, 358, 50, 50, kWhiteRookControl), Picture::whiteRook);
    blackRook = withPicture(addPicture(358, 8, 50, 50, kBlackRookControl), Picture::blackRook);
    panel = withPicture(addPicture(416, 0, 166, 416), Picture::sidePanel);
    makerLabel = new TextLabel(this, 496, 376, 76, 15, QStringLiteral("Кварлиндо"), 13);
    sideToMoveCaption = new TextLabel(this, 432, 72, 49, 19, QStringLiteral("Ходит:"), 16);
    sideToMoveLabel = new TextLabel(this, 440, 96, 91, 19, QStringLiteral("Белая ладья"), 16);
    pointsCaption = new TextLabel(this, 432, 144, 44, 19, QStringLiteral("Очки:"), 16);
    whitePointsLabel = new TextLabel(this, 440, 168, 91, 19, QStringLiteral("Белая ладья"), 16);
    blackPointsLabel = new TextLabel(this, 440, 192, 100, 19, QStringLiteral("Черная ладья"), 16);
    for (int i = 1; i <= kPawnSlots; ++i) {
        pawns[i] = withPicture(addPicture(4, 420, 50, 50, i), Picture::pawn);
    }
    restartControl = addPicture(440, 296, 120, 50);
    a1 = withPicture(addPicture(64, 424, 120, 50), Picture::restart1);
    a2 = withPicture(addPicture(64, 424, 120, 50), Picture::restart2);
    a3 = withPicture(addPicture(64, 424, 120, 50), Picture::restart3);
    noteLabel = new TextLabel(this, 432, 200, 129, 57, QString(), 16, Sizing::fixedWrapped);
    b1 = withPicture(addPicture(208, 424, 32, 32), Picture::close1);
    b2 = withPicture(addPicture(208, 424, 32, 32), Picture::close2);
    b3 = withPicture(addPicture(208, 424, 32, 32), Picture::close3);
    exitControl = addPicture(536, 16, 32, 32, 1);
    siteLink = new TextLabel(this, 426, 392, 146, 16, siteAddress(), 13, Sizing::autoSize, true);
    c1 = withPicture(addPicture(248, 424, 32, 32), Picture::about1);
    c2 = withPicture(addPicture(248, 424, 32, 33), Picture::about2);
    c3 = withPicture(addPicture(248, 424, 32, 32), Picture::about3);
    d1 = withPicture(addPicture(288, 424, 32, 32), Picture::help1);
    d2 = withPicture(addPicture(288, 424, 32, 33), Picture::help2);
    d3 = withPicture(addPicture(288, 424, 32, 32), Picture::help3);
    aboutControl = addPicture(496, 16, 32, 32, 2);
    helpControl = addPicture(456, 16, 32, 32, 3);

    for (PictureControl* piece : {whiteRook, blackRook}) {
        piece->setTransparent(true);
        wirePiece(piece);
    }
    for (int i = 1; i <= kPawnSlots; ++i) {
        pawns[i]->setTransparent(true);
        wirePiece(pawns[i]);
    }
    board->setMouseTracking(true);
    board->onMouseMove = [this](QPoint p) { boardHovered(p); };
    board->onClick = [this](QPoint p) { boardClicked(p); };
    board->onMouseUp = [this](Qt::MouseButton, QPoint p) { rejudgeOnLastRelease(board, p); };
    panel->setMouseTracking(true);
    panel->onMouseMove = [this](QPoint) { panelHovered(); };
    // Borderless, the window moves by its wood: the frame round the board and the free panel.
    dragMovesWindow(frame);
    dragMovesWindow(panel);

    restartControl->setMouseTracking(true);
    restartControl->onMouseMove = [this](QPoint) { restartButtonHovered(); };
    restartControl->onMouseDown = [this](Qt::MouseButton, QPoint) { restartButtonPressed(); };
    restartControl->onMouseUp = [this](Qt::MouseButton, QPoint) { restartButtonReleased(); };
    restartControl->onClick = [this](QPoint) { restartClicked(); };
    for (PictureControl* button : {exitControl, aboutControl, helpControl}) {
        button->setStretch(true);
        wireSmallButton(button);
    }
    siteLink->setCursor(Qt::PointingHandCursor);
    siteLink->onClick = [this] { siteLinkClicked(); };

    restartButton_ = std::make_unique<PictureButton>(
        *restartControl, std::array<const PictureControl*, 3>{a1, a2, a3}, state12);
    exitButton_ = std::make_unique<PictureButton>(
        *exitControl, std::array<const PictureControl*, 3>{b1, b2, b3}, state13);
    aboutButton_ = std::make_unique<PictureButton>(
        *aboutControl, std::array<const PictureControl*, 3>{c1, c2, c3}, state14);
    helpButton_ = std::make_unique<PictureButton>(
        *helpControl, std::array<const PictureControl*, 3>{d1, d2, d3}, state15);

    view = std::make_unique<View>(*this);
    game = std::make_unique<Game>(*view, dice);
    startFirstGame();
}

MainWindow::~MainWindow() = default;

void MainWindow::wirePiece(PictureControl* piece) {
    piece->setMouseTracking(true);
    piece->onMouseMove = [this, piece](QPoint p) { pieceHovered(piece, p); };
    piece->onClick = [this, piece](QPoint p) { pieceClicked(piece, p); };
    piece->onMouseUp = [this, piece](Qt::MouseButton, QPoint p) { rejudgeOnLastRelease(piece, p); };
}

void MainWindow::wireSmallButton(PictureControl* button) {
    button->setMouseTracking(true);
    button->onMouseMove = [this, button](QPoint) { smallButtonHovered(button); };
    button->onMouseDown = [this, button](Qt::MouseButton, QPoint) { smallButtonPressed(button); };
    button->onMouseUp = [this, button](Qt::MouseButton, QPoint) { smallButtonReleased(button); };
    button->onClick = [this, button](QPoint) { smallButtonClicked(button); };
}

PictureControl* MainWindow::control(ControlId id) const {
    if (id == kBoardControl)
        return board;
    if (id == kWhiteRookControl)
        return whiteRook;
    if (id == kBlackRookControl)
        return blackRook;
    return pawns[static_cast<std::size_t>(id)];
}

PictureButton& MainWindow::smallButton(int tag) {
    if (tag == 1)
        return *exitButton_;
    if (tag == 3)
        return *helpButton_;
    return *aboutButton_;
}

void MainWindow::startFirstGame() {
    game->startUp();
}

void MainWindow::boardHovered(QPoint pos) {
    if (game->boardHovered(pos.x(), pos.y())) {
        resetHighlightedButtons();
    }
}

void MainWindow::boardClicked(QPoint pos) {
    if (game->boardClicked(pos.x(), pos.y())) {
        rejudgeUnderMouse(board->pos() + pos);
        accessibleWindowChanged(this);
    }
}

void MainWindow::pieceHovered(PictureControl* sender, QPoint pos) {
    game->hoverPiece(sender->tag(), pos.x(), pos.y());
}

void MainWindow::pieceClicked(PictureControl* sender, QPoint pos) {
    const QPoint at = sender->pos() + pos;
    if (game->clickPiece(sender->tag(), pos.x(), pos.y())) {
        rejudgeUnderMouse(at);
        accessibleWindowChanged(this);
    }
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
        rejudgePending = isEnabled();
        return;
    }
    rejudgePending = false;
    const QPointF at(windowPos);
    QMouseEvent move(QEvent::MouseMove, at, at, QPointF(mapToGlobal(windowPos)), Qt::NoButton,
                     Qt::NoButton, QGuiApplication::keyboardModifiers());
    QCoreApplication::sendEvent(window, &move);
}

void MainWindow::rejudgeOnLastRelease(const PictureControl* control, QPoint pos) {
    if (rejudgePending && QGuiApplication::mouseButtons() == Qt::NoButton)
        rejudgeUnderMouse(control->pos() + pos);
}

void MainWindow::resetHighlightedButtons() {
    restartButton_->leave();
    exitButton_->leave();
    helpButton_->leave();
    aboutButton_->leave();
}

void MainWindow::panelHovered() {
    resetHighlightedButtons();
}

void MainWindow::restartButtonHovered() {
    restartButton_->mouseMove();
}
void MainWindow::restartButtonPressed() {
    restartButton_->mouseDown();
}
void MainWindow::restartButtonReleased() {
    restartButton_->mouseUp();
}
void MainWindow::restartClicked() {
    game->restart();
    accessibleWindowChanged(this);
}

void MainWindow::smallButtonHovered(PictureControl* sender) {
    smallButton(sender->tag()).mouseMove();
}
void MainWindow::smallButtonPressed(PictureControl* sender) {
    smallButton(sender->tag()).mouseDown();
}
void MainWindow::smallButtonReleased(PictureControl* sender) {
    smallButton(sender->tag()).mouseUp();
}

void MainWindow::smallButtonClicked(PictureControl* sender) {
    switch (sender->tag()) {
        case 1:
            close();
            break;
        case 3:
            if (gHelpWindow)
                gHelpWindow->open();
            break;
        case 2:
            if (gAboutWindow)
                gAboutWindow->open();
            break;
    }
}

void MainWindow::siteLinkClicked() {
    shellOpen(QUrl(QStringLiteral("http://") + siteAddress()));
}

void MainWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    // The main window's closing ends the program even though hidden windows remain.
    QCoreApplication::quit();
}

}  // namespace veltary
