#include "infowindow.h"

#include <QCloseEvent>
#include <QWindow>

#include "mainwindow.h"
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
    a1 = new PictureControl(this, 8, layout.facesTop, 100, 40);
    a1->setPicture(picture(Picture::ok1));
    a2 = new PictureControl(this, 8, layout.facesTop, 100, 40);
    a2->setPicture(picture(Picture::ok2));
    a3 = new PictureControl(this, 8, layout.facesTop, 100, 40);
    a3->setPicture(picture(Picture::ok3));
    okControl = new PictureControl(this, 100, 140, 100, 40);
    okControl->setPicture(picture(Picture::ok1));
    ok = std::make_unique<PictureButton>(*okControl,
                                         std::array<const PictureControl*, 3>{a1, a2, a3}, state);

    background->setMouseTracking(true);
    background->onMouseMove = [this](QPoint) { backgroundHovered(); };
    if (layout.textLeavesButton) {
        textLabel->setMouseTracking(true);
        textLabel->onMouseMove = [this] { backgroundHovered(); };
    }
    okControl->setMouseTracking(true);
    okControl->onMouseMove = [this](QPoint) { okHovered(); };
    okControl->onMouseDown = [this](Qt::MouseButton, QPoint) { okPressed(); };
    okControl->onMouseUp = [this](Qt::MouseButton, QPoint) { okReleased(); };
    okControl->onClick = [this](QPoint) { okClicked(); };

    resetOkState();
}

InfoWindow::~InfoWindow() = default;

void InfoWindow::open() {
    ok->showNormalFace();
    setVisible(true);
    if (gMainWindow)
        gMainWindow->setEnabled(false);
}

void InfoWindow::okClicked() {
    ok->showNormalFace();
    if (gMainWindow)
        gMainWindow->setEnabled(true);
    setVisible(false);
}

void InfoWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    // Hidden any other way, the window would leave the main window disabled for good; a
    // hidden one is not in charge of it. OK ends as after its click and that click's mouse-up.
    if (isVisible()) {
        okClicked();
        okReleased();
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
