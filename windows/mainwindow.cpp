#include "mainwindow.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QWindow>

#include "accessible.h"
#include "pictures.h"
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
    void showBoardVerdict(bool legal) override { w.board_->setHandPointer(legal); }
    void showPieceVerdict(int piece, bool legal) override {
        w.pieceControl(piece)->setHandPointer(legal);
    }

    void showSideToMove(std::string_view t) override { w.sideToMoveLabel_->setCaption(qt(t)); }
    void showWhitePoints(std::string_view t) override { w.whitePointsLabel_->setCaption(qt(t)); }
    void showBlackPoints(std::string_view t) override { w.blackPointsLabel_->setCaption(qt(t)); }
    void clearNote() override { w.noteLabel_->setCaption(QString()); }

    void resetSmallButtons() override {
        w.aboutButton_->reset();
        w.exitButton_->reset();
        w.helpButton_->reset();
    }
    void resetRestartButton() override { w.restartButton_->reset(); }
    void openResults(std::string_view text) override { emit w.resultAnnounced(qt(text)); }
    // The rules' last word on a click: the reader hears the cells and texts it changed, then
    // the news. A window not yet shown has no reader.
    void tellNews(std::string_view text) override {
        if (!w.isVisible())
            return;
        accessibleWindowChanged(&w);
        accessibleAnnounce(&w, qt(text));
    }

private:
    static QString qt(std::string_view t) {
        return QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size()));
    }

    MainWindow& w;
};

PictureControl* MainWindow::addPicture(const char* name, int left, int top, int width, int height) {
    auto* control = new PictureControl(this, left, top, width, height);
    control->setObjectName(QLatin1String(name));
    return control;
}

TextLabel* MainWindow::addLabel(const char* name, int left, int top, int width, int height,
                                const QString& caption, int pixelSize, TextLabel::Sizing sizing) {
    auto* label = new TextLabel(this, left, top, width, height, caption, pixelSize, sizing);
    label->setObjectName(QLatin1String(name));
    return label;
}

PictureButton* MainWindow::addButton(const char* name, int left, int top, int width, int height,
                                     std::array<QPixmap, 3> faces, const QString& readerName) {
    PictureControl* control = addPicture(name, left, top, width, height);
    control->setButtonName(readerName);
    return new PictureButton(*control, std::move(faces));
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

    frame_ = withPicture(addPicture("frame", 0, 0, 416, 416), Picture::frame);
    board_ = new BoardControl(this, *game_, kBoardLeft, kBoardTop, 400, 400);
    board_->setObjectName(QStringLiteral("board"));
    board_->setPicture(picture(Picture::board));
    board_->setAccessibleName(QStringLiteral("Доска"));
    // The pieces' cells, the side to move and the points are the rules' to set, at start-up.
    whiteRook_ =
        withPicture(addPicture("whiteRook", 0, 0, kCellSize, kCellSize), Picture::whiteRook);
    blackRook_ =
        withPicture(addPicture("blackRook", 0, 0, kCellSize, kCellSize), Picture::blackRook);
    panel_ = withPicture(addPicture("panel", 416, 0, 166, 416), Picture::sidePanel);
    addLabel("makerLabel", 496, 376, 76, 15, QStringLiteral("Кварлиндо"), 13);
    addLabel("sideToMoveCaption", 432, 72, 49, 19, QStringLiteral("Ходит:"), 16);
    sideToMoveLabel_ = addLabel("sideToMoveLabel", 440, 96, 91, 19, QString(), 16);
    addLabel("pointsCaption", 432, 144, 44, 19, QStringLiteral("Очки:"), 16);
    whitePointsLabel_ = addLabel("whitePointsLabel", 440, 168, 91, 19, QString(), 16);
    blackPointsLabel_ = addLabel("blackPointsLabel", 440, 192, 100, 19, QString(), 16);
    for (std::size_t i = 0; i < pawns_.size(); ++i) {
        const QByteArray name = "pawn" + QByteArray::number(static_cast<int>(i));
        pawns_[i] =
            withPicture(addPicture(name.constData(), 0, 0, kCellSize, kCellSize), Picture::pawn);
    }
    restartButton_ = addButton("restartControl", 440, 296, 120, 50,
                               faces(Picture::restart1, Picture::restart2, Picture::restart3),
                               QStringLiteral("Сначала"));
    noteLabel_ =
        addLabel("noteLabel", 432, 200, 129, 57, QString(), 16, TextLabel::Sizing::fixedWrapped);
    exitButton_ = addButton("exitControl", 536, 16, 32, 32,
                            faces(Picture::close1, Picture::close2, Picture::close3),
                            QStringLiteral("Выход"));
    siteLink_ = new TextLabel(this, 426, 392, 146, 16, siteAddress(), 13,
                              TextLabel::Sizing::autoSize, true);
    siteLink_->setObjectName(QStringLiteral("siteLink"));
    siteLink_->setLink(true);
    aboutButton_ = addButton("aboutControl", 496, 16, 32, 32,
                             faces(Picture::about1, Picture::about2, Picture::about3),
                             QStringLiteral("Об авторах"));
    helpButton_ =
        addButton("helpControl", 456, 16, 32, 32,
                  faces(Picture::help1, Picture::help2, Picture::help3), QStringLiteral("Помощь"));
    for (PictureButton* button : {exitButton_, aboutButton_, helpButton_})
        button->control().setStretch(true);

    for (int piece = 0; piece < kPieceCount; ++piece)
        wirePiece(piece);
    board_->setMouseTracking(true);
    connect(board_, &PictureControl::moved, this, &MainWindow::boardHovered);
    // The verdict at once where the pointer enters; only a move resets the buttons.
    connect(board_, &PictureControl::entered, this,
            [this](QPoint p) { game_->hoverBoard(cellUnder(board_, p)); });
    connect(board_, &PictureControl::clicked, this, &MainWindow::boardClicked);
    connect(board_, &PictureControl::released, this,
            [this](Qt::MouseButton, QPoint p) { rejudgeOnLastRelease(board_, p); });
    panel_->setMouseTracking(true);
    connect(panel_, &PictureControl::moved, this, &MainWindow::resetHighlightedButtons);
    // Borderless, the window moves by its wood: the frame round the board and the free panel.
    dragMovesWindow(frame_);
    dragMovesWindow(panel_);

    connect(&restartButton_->control(), &PictureControl::clicked, this,
            &MainWindow::restartClicked);
    connect(&exitButton_->control(), &PictureControl::clicked, this, &MainWindow::close);
    connect(&aboutButton_->control(), &PictureControl::clicked, this, &MainWindow::aboutRequested);
    connect(&helpButton_->control(), &PictureControl::clicked, this, &MainWindow::helpRequested);
    connect(siteLink_, &TextLabel::clicked, this, &MainWindow::siteLinkClicked);

    game_->startUp();
}

MainWindow::~MainWindow() = default;

void MainWindow::wirePiece(int piece) {
    PictureControl* control = pieceControl(piece);
    control->setTransparent(true);
    control->setMouseTracking(true);
    connect(control, &PictureControl::moved, this,
            [this, piece](QPoint p) { pieceHovered(piece, p); });
    connect(control, &PictureControl::entered, this,
            [this, piece](QPoint p) { pieceHovered(piece, p); });
    connect(control, &PictureControl::clicked, this,
            [this, piece](QPoint p) { pieceClicked(piece, p); });
    connect(control, &PictureControl::released, this,
            [this, control](Qt::MouseButton, QPoint p) { rejudgeOnLastRelease(control, p); });
}

PictureControl* MainWindow::pieceControl(int piece) const {
    if (piece == kWhiteRook)
        return whiteRook_;
    if (piece == kBlackRook)
        return blackRook_;
    return pawns_.at(static_cast<std::size_t>(piece));
}

Cell MainWindow::cellUnder(const QWidget* control, QPoint pos) const {
    const QPoint onBoard = control->pos() + pos - board_->pos();
    return boardCell(onBoard.x(), onBoard.y());
}

void MainWindow::boardHovered(QPoint pos) {
    game_->hoverBoard(cellUnder(board_, pos));
    if (game_->state().playing)
        resetHighlightedButtons();
}

void MainWindow::boardClicked(QPoint pos) {
    if (game_->clickBoard(cellUnder(board_, pos)))
        rejudgeUnderMouse(board_->pos() + pos);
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

void MainWindow::resetHighlightedButtons() {
    restartButton_->leave();
    exitButton_->leave();
    helpButton_->leave();
    aboutButton_->leave();
}

void MainWindow::restartClicked() {
    game_->restart();
}

void MainWindow::siteLinkClicked() {
    if (askingForSite_ || (siteAsked_.isValid() && siteAsked_.elapsed() < kSiteQuietMs))
        return;
    askingForSite_ = true;
    emit siteRequested(QUrl(QStringLiteral("http://") + siteAddress()));
    askingForSite_ = false;
    siteAsked_.start();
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
