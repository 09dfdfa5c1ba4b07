/*
 * Builds the main game window, places its controls and joins their mouse events to the rules in
 * Game. An event goes from a control's callback to a TForma method and on to Game, which changes
 * the window through View, the Presentation it was given. Button hover and press looks are handled
 * apart from the rules, by PictureButton objects. When a board or piece click reports true, the
 * window works out afresh what lies under the resting mouse and notifies the accessibility code.
 * Construction order matters: controls, then buttons, then view, then game.
 */
#include "Unit1.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QWindow>

#include "accessible.h"
#include "autor.h"
#include "help.h"
#include "itogi.h"
#include "pictures.h"
#include "shell.h"
#include "startup.h"

namespace veltary {

TForma* Forma = nullptr;

namespace {
constexpr char kSiteHost[] = "example.org";
constexpr char kSitePath[] = "/kvarlindo";
}  // namespace

// Carries no scheme, because the label shows it as it is; Label8Click adds one for opening.
QString siteAddress() {
    return QLatin1String(kSiteHost) + QLatin1String(kSitePath);
}

// The rules' window operations, carried out on the main window's controls.
class TForma::View final : public Presentation {
public:
    explicit View(TForma& form) : f(form) {}

    int left(ControlId c) const override { return f.control(c)->x(); }
    int top(ControlId c) const override { return f.control(c)->y(); }
    // Moves one axis and keeps the other, so a change of both coordinates takes two calls and
    // passes through an intermediate position.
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

    void setSideToMoveText(std::string_view t) override { f.Label3->setCaption(qt(t)); }
    void setWhitePointsText(std::string_view t) override { f.Label5->setCaption(qt(t)); }
    void setBlackPointsText(std::string_view t) override { f.Label6->setCaption(qt(t)); }
    void clearNoteText() override { f.Label7->setCaption(QString()); }

    void resetSmallButtons() override {
        f.button14->reset();
        f.button13->reset();
        f.button15->reset();
    }
    void resetRestartButton() override { f.button12->reset(); }
    // Without Form4 the result is dropped silently.
    void announceResult(std::string_view text) override {
        if (Form4)
            Form4->announce(qt(text));
    }

private:
    // A string_view need not end in a zero, so the length is passed along with the pointer.
    static QString qt(std::string_view t) {
        return QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size()));
    }

    TForma& f;
};

// The tag is how shared handlers tell their senders apart: slot numbers for pawns, kLad1 and kLad2
// for the rooks, 1 to 3 for the small buttons.
PictureControl* TForma::addPicture(int left, int top, int width, int height, int tag) {
    return new PictureControl(this, left, top, width, height, tag);
}

TForma::TForma() : Form(582, 416, QStringLiteral("Игра: Вельтары")) {
    const auto withPicture = [](PictureControl* c, Picture p) {
        c->setPicture(picture(p));
        return c;
    };
    using Sizing = TextLabel::Sizing;

    // Sibling widgets stack in creation order, so the frame and board come before the pieces that
    // must show above them.
    ramka1 = withPicture(addPicture(0, 0, 416, 416), Picture::frame);
    doska = withPicture(addPicture(kBoardLeft, kBoardTop, 400, 400), Picture::board);
    lad1 = withPicture(addPicture(8, 358, 50, 50, kLad1), Picture::whiteRook);
    lad2 = withPicture(addPicture(358, 8, 50, 50, kLad2), Picture::blackRook);
    ramka2 = withPicture(addPicture(416, 0, 166, 416), Picture::sidePanel);
    Label1 = new TextLabel(this, 496, 376, 76, 15, QStringLiteral("Кварлиндо"), 13);
    Label2 = new TextLabel(this, 432, 72, 49, 19, QStringLiteral("Ходит:"), 16);
    Label3 = new TextLabel(this, 440, 96, 91, 19, QStringLiteral("Белая ладья"), 16);
    Label4 = new TextLabel(this, 432, 144, 44, 19, QStringLiteral("Очки:"), 16);
    Label5 = new TextLabel(this, 440, 168, 91, 19, QStringLiteral("Белая ладья"), 16);
    Label6 = new TextLabel(this, 440, 192, 100, 19, QStringLiteral("Черная ладья"), 16);
    // Slots count from 1 so that index, tag and ControlId are the same number. The pawns start at
    // top 420, below the window's height of 416, and so are out of sight until moved.
    for (int i = 1; i <= kPawnSlots; ++i) {
        Image[i] = withPicture(addPicture(4, 420, 50, 50, i), Picture::pawn);
    }
    Image12 = addPicture(440, 296, 120, 50);
    // The a, b, c and d pictures also lie below the visible area. They are stores for the three
    // faces of each button, handed to PictureButton further down; the visible controls are Image12
    // to Image15.
    a1 = withPicture(addPicture(64, 424, 120, 50), Picture::restart1);
    a2 = withPicture(addPicture(64, 424, 120, 50), Picture::restart2);
    a3 = withPicture(addPicture(64, 424, 120, 50), Picture::restart3);
    Label7 = new TextLabel(this, 432, 200, 129, 57, QString(), 16, Sizing::fixedWrapped);
    b1 = withPicture(addPicture(208, 424, 32, 32), Picture::close1);
    b2 = withPicture(addPicture(208, 424, 32, 32), Picture::close2);
    b3 = withPicture(addPicture(208, 424, 32, 32), Picture::close3);
    Image13 = addPicture(536, 16, 32, 32, 1);
    Label8 = new TextLabel(this, 426, 392, 146, 16, siteAddress(), 13, Sizing::autoSize, true);
    c1 = withPicture(addPicture(248, 424, 32, 32), Picture::about1);
    c2 = withPicture(addPicture(248, 424, 32, 33), Picture::about2);
    c3 = withPicture(addPicture(248, 424, 32, 32), Picture::about3);
    d1 = withPicture(addPicture(288, 424, 32, 32), Picture::help1);
    d2 = withPicture(addPicture(288, 424, 32, 33), Picture::help2);
    d3 = withPicture(addPicture(288, 424, 32, 32), Picture::help3);
    Image14 = addPicture(496, 16, 32, 32, 2);
    Image15 = addPicture(456, 16, 32, 32, 3);

    for (PictureControl* piece : {lad1, lad2}) {
        piece->setTransparent(true);
        wirePiece(piece);
    }
    for (int i = 1; i <= kPawnSlots; ++i) {
        Image[i]->setTransparent(true);
        wirePiece(Image[i]);
    }
    // Without tracking, Qt reports moves only while a button is held, and hovering would have no
    // effect.
    doska->setMouseTracking(true);
    doska->onMouseMove = [this](QPoint p) { doskaMouseMove(p); };
    doska->onClick = [this](QPoint p) { doskaClick(p); };
    doska->onMouseUp = [this](Qt::MouseButton, QPoint p) { rejudgeOnLastRelease(doska, p); };
    ramka2->setMouseTracking(true);
    ramka2->onMouseMove = [this](QPoint) { ramka2MouseMove(); };
    // Borderless, the window moves by its wood: the frame round the board and the free panel.
    dragMovesWindow(ramka1);
    dragMovesWindow(ramka2);

    Image12->setMouseTracking(true);
    Image12->onMouseMove = [this](QPoint) { Image12MouseMove(); };
    Image12->onMouseDown = [this](Qt::MouseButton, QPoint) { Image12MouseDown(); };
    Image12->onMouseUp = [this](Qt::MouseButton, QPoint) { Image12MouseUp(); };
    Image12->onClick = [this](QPoint) { Image12Click(); };
    for (PictureControl* button : {Image13, Image14, Image15}) {
        button->setStretch(true);
        wireSmallButton(button);
    }
    Label8->setCursor(Qt::PointingHandCursor);
    Label8->onClick = [this] { Label8Click(); };

    // Each button ties one visible control to its three stored faces and its own state, so those
    // controls must exist by now.
    button12 = std::make_unique<PictureButton>(
        *Image12, std::array<const PictureControl*, 3>{a1, a2, a3}, state12);
    button13 = std::make_unique<PictureButton>(
        *Image13, std::array<const PictureControl*, 3>{b1, b2, b3}, state13);
    button14 = std::make_unique<PictureButton>(
        *Image14, std::array<const PictureControl*, 3>{c1, c2, c3}, state14);
    button15 = std::make_unique<PictureButton>(
        *Image15, std::array<const PictureControl*, 3>{d1, d2, d3}, state15);

    // Game keeps to the view it is given here, so the view comes first. FormCreate runs last
    // because the rules may then reach any control or button through it.
    view = std::make_unique<View>(*this);
    game = std::make_unique<Game>(*view, dice);
    FormCreate();
}

// Defaulted here because View is defined only in this file, and destroying it through a unique_ptr
// needs the complete type.
TForma::~TForma() = default;

// Rooks and pawns share the same handlers; the captured pointer says which piece was hit, and
// positions are relative to that piece.
void TForma::wirePiece(PictureControl* piece) {
    piece->setMouseTracking(true);
    piece->onMouseMove = [this, piece](QPoint p) { Image1MouseMove(piece, p); };
    piece->onClick = [this, piece](QPoint p) { Image1Click(piece, p); };
    piece->onMouseUp = [this, piece](Qt::MouseButton, QPoint p) { rejudgeOnLastRelease(piece, p); };
}

void TForma::wireSmallButton(PictureControl* button) {
    button->setMouseTracking(true);
    button->onMouseMove = [this, button](QPoint) { Image13MouseMove(button); };
    button->onMouseDown = [this, button](Qt::MouseButton, QPoint) { Image13MouseDown(button); };
    button->onMouseUp = [this, button](Qt::MouseButton, QPoint) { Image13MouseUp(button); };
    button->onClick = [this, button](QPoint) { Image13Click(button); };
}

// Any id other than the board and the rooks is used directly as a pawn index, so callers must pass
// 1 to kPawnSlots for those.
PictureControl* TForma::control(ControlId id) const {
    if (id == kDoska)
        return doska;
    if (id == kLad1)
        return lad1;
    if (id == kLad2)
        return lad2;
    return Image[static_cast<std::size_t>(id)];
}

// Tags do not follow the buttons' screen order: 1 is button13 at the right, 2 is button14 in the
// middle, 3 is button15 at the left.
PictureButton& TForma::smallButton(int tag) {
    if (tag == 1)
        return *button13;
    if (tag == 3)
        return *button15;
    return *button14;
}

void TForma::FormCreate() {
    game->formCreate();
}

// The rules decide whether this move should also clear the button highlights, by returning true.
void TForma::doskaMouseMove(QPoint pos) {
    if (game->doskaMouseMove(pos.x(), pos.y())) {
        resetHighlightedButtons();
    }
}

void TForma::doskaClick(QPoint pos) {
    if (game->doskaClick(pos.x(), pos.y())) {
        // Adding the board's position turns board coordinates into the window coordinates that
        // rejudgeUnderMouse expects.
        rejudgeUnderMouse(doska->pos() + pos);
        accessibleWindowChanged(this);
    }
}

void TForma::Image1MouseMove(PictureControl* sender, QPoint pos) {
    game->image1MouseMove(sender->tag(), pos.x(), pos.y());
}

void TForma::Image1Click(PictureControl* sender, QPoint pos) {
    // Taken before the click is handled, since the rules may move this very piece and its position
    // would then no longer match pos. A hit at (20, 10) on a rook at (8, 358) is (28, 368) in the
    // window.
    const QPoint at = sender->pos() + pos;
    if (game->image1Click(sender->tag(), pos.x(), pos.y())) {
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
void TForma::rejudgeUnderMouse(QPoint windowPos) {
    // There is no native window to send to until the widget has been created on screen.
    QWindow* window = windowHandle();
    if (window == nullptr)
        return;
    if (QGuiApplication::mouseButtons() != Qt::NoButton) {
        // A disabled window never sees that release, and judges nothing anyway.
        rejudgePending = isEnabled();
        return;
    }
    // Cleared before sending, because the event is handled inside sendEvent and may run this
    // form's handlers again.
    rejudgePending = false;
    const QPointF at(windowPos);
    // A plain hover: no button caused it and none is held. It can live on the stack, as sendEvent
    // delivers it before returning and does not take ownership.
    QMouseEvent move(QEvent::MouseMove, at, at, QPointF(mapToGlobal(windowPos)), Qt::NoButton,
                     Qt::NoButton, QGuiApplication::keyboardModifiers());
    QCoreApplication::sendEvent(window, &move);
}

// Called for releases on the board and pieces, but acts only when a check is waiting and no button
// remains down. If a left click lands while the right button is held, letting go of the right one
// runs the check, at the place of that release rather than of the click.
void TForma::rejudgeOnLastRelease(const PictureControl* control, QPoint pos) {
    if (rejudgePending && QGuiApplication::mouseButtons() == Qt::NoButton)
        rejudgeUnderMouse(control->pos() + pos);
}

// Leaves all four buttons without asking which was lit. The buttons lie on the side panel, so a
// mouse sliding off one normally meets the panel or the board, whose move handlers lead here.
void TForma::resetHighlightedButtons() {
    button12->leave();
    button13->leave();
    button15->leave();
    button14->leave();
}

void TForma::ramka2MouseMove() {
    resetHighlightedButtons();
}

void TForma::Image12MouseMove() {
    button12->mouseMove();
}
void TForma::Image12MouseDown() {
    button12->mouseDown();
}
void TForma::Image12MouseUp() {
    button12->mouseUp();
}
// Notifies accessibility every time, unlike the board and piece clicks, which do so only when the
// rules return true.
void TForma::Image12Click() {
    game->restart();
    accessibleWindowChanged(this);
}

void TForma::Image13MouseMove(PictureControl* sender) {
    smallButton(sender->tag()).mouseMove();
}
void TForma::Image13MouseDown(PictureControl* sender) {
    smallButton(sender->tag()).mouseDown();
}
void TForma::Image13MouseUp(PictureControl* sender) {
    smallButton(sender->tag()).mouseUp();
}

// Tag 1 goes through close() and so reaches closeEvent. Tags 3 and 2 open Form2 and Form3, and do
// nothing if that form is null.
void TForma::Image13Click(PictureControl* sender) {
    switch (sender->tag()) {
        case 1:
            close();
            break;
        case 3:
            if (Form2)
                Form2->open();
            break;
        case 2:
            if (Form3)
                Form3->open();
            break;
    }
}

void TForma::Label8Click() {
    shellOpen(QUrl(QStringLiteral("http://") + siteAddress()));
}

// Quit is requested whether or not the event is accepted, so refusing it only keeps the window
// from being hidden and does not keep the program running.
void TForma::closeEvent(QCloseEvent* event) {
    // Hiding the window on Wayland could race Qt 6.4's frame thread; the process ends anyway.
    event->setAccepted(!endsWithEventLoop());
    // The main window's closing ends the program even though hidden windows remain.
    QCoreApplication::quit();
}

}  // namespace veltary
