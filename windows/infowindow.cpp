#include "infowindow.h"

#include <QCloseEvent>
#include <QWindow>

#include "pictures.h"

namespace veltary {

InfoWindow::InfoWindow(const InfoLayout& layout)
    : BorderlessWindow(300, 200, layout.windowText, Qt::Dialog) {
    background = new PictureControl(this, 0, 0, 300, 200);
    background->setPicture(picture(Picture::infoBackground));
    heading = new TextLabel(this, 20, 20, layout.headingWidth, 21, layout.heading, 16,
                            TextLabel::Sizing::fixedWrapped);
    textLabel = new TextLabel(this, 20, layout.textTop, 261, layout.textHeight, layout.text, 16,
                              TextLabel::Sizing::fixedWrapped);
    okControl = new PictureControl(this, 100, 140, 100, 40);
    okControl->setPicture(picture(Picture::ok1));
    okControl->setAccessibleName(QStringLiteral("OK"));
    ok_ = std::make_unique<PictureButton>(
        *okControl, std::array<QPixmap, 3>{picture(Picture::ok1), picture(Picture::ok2),
                                           picture(Picture::ok3)});
    okControl->onClick = [this](QPoint) { okClicked(); };

    // A reader names the window by its heading, without the colon.
    QString name = layout.heading;
    if (name.endsWith(QLatin1Char(':')))
        name.chop(1);
    setAccessibleName(name);

    background->setMouseTracking(true);
    background->onMouseMove = [this](QPoint) { ok_->leave(); };
    if (layout.textLeavesButton) {
        textLabel->setMouseTracking(true);
        textLabel->onMouseMove = [this] { ok_->leave(); };
    }
}

InfoWindow::~InfoWindow() = default;

void InfoWindow::open() {
    ok_->showNormalFace();
    setVisible(true);
    emit opened();
}

void InfoWindow::okClicked() {
    ok_->showNormalFace();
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
        ok_->mouseUp();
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
