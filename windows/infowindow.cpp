#include "infowindow.h"

#include <QCloseEvent>
#include <QWindow>

#include "pictures.h"

namespace veltary {

InfoWindow::InfoWindow(const QString& windowText, const QString& heading, int headingWidth,
                       int textTop, int textHeight, const QString& text, OkLeftBy okLeftBy)
    : BorderlessWindow(300, 200, windowText, Qt::Dialog) {
    auto* background = new PictureControl(this, 0, 0, 300, 200);
    background->setObjectName(QStringLiteral("background"));
    background->setPicture(picture(Picture::infoBackground));
    auto* headingLabel =
        new TextLabel(this, 20, 20, headingWidth, 21, heading, 16, TextLabel::Sizing::fixedWrapped);
    headingLabel->setObjectName(QStringLiteral("heading"));
    textLabel_ = new TextLabel(this, 20, textTop, 261, textHeight, text, 16,
                               TextLabel::Sizing::fixedWrapped);
    textLabel_->setObjectName(QStringLiteral("textLabel"));
    auto* okControl = new PictureControl(this, 100, 140, 100, 40);
    okControl->setObjectName(QStringLiteral("okControl"));
    okControl->setPicture(picture(Picture::ok1));
    okControl->setButtonName(QStringLiteral("OK"));
    okButton_ = new PictureButton(
        *okControl, {picture(Picture::ok1), picture(Picture::ok2), picture(Picture::ok3)});
    connect(okControl, &PictureControl::clicked, this, &InfoWindow::okClicked);

    // A reader names the window by its heading, without the colon.
    QString name = heading;
    if (name.endsWith(QLatin1Char(':')))
        name.chop(1);
    setAccessibleName(name);

    background->setMouseTracking(true);
    connect(background, &PictureControl::moved, okButton_, &PictureButton::leave);
    if (okLeftBy == OkLeftBy::backgroundAndText) {
        textLabel_->setMouseTracking(true);
        connect(textLabel_, &TextLabel::moved, okButton_, &PictureButton::leave);
    }
}

InfoWindow::~InfoWindow() = default;

void InfoWindow::open() {
    okButton_->showNormalFace();
    setVisible(true);
    emit opened();
}

void InfoWindow::setText(const QString& text) {
    textLabel_->setCaption(text);
}

void InfoWindow::okClicked() {
    okButton_->showNormalFace();
    emit closing();
    setVisible(false);
    // Qt may count no window active once this one goes; the player, and a reader, are back.
    if (transientFor_ != nullptr)
        transientFor_->activateWindow();
}

void InfoWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    // Hidden any other way, the window would leave the main window disabled for good; a
    // hidden one is not in charge of it. OK ends as after its click and that click's mouse-up.
    if (isVisible()) {
        okClicked();
        okButton_->released();
    }
}

// Qt makes the X window at the first show, after the main window's; the hint has to be on it
// before it is mapped, which happens after this event.
void InfoWindow::showEvent(QShowEvent* event) {
    QWindow* own = windowHandle();
    QWindow* main = transientFor_ ? transientFor_->windowHandle() : nullptr;
    if (own && main && own->transientParent() != main)
        own->setTransientParent(main);
    BorderlessWindow::showEvent(event);
}

}  // namespace veltary
