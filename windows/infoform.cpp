#include "infoform.h"

#include <QCloseEvent>
#include <QWindow>

#include "Unit1.h"
#include "pictures.h"

namespace veltary {

InfoForm::InfoForm(const InfoLayout& layout) : Form(300, 200, layout.windowText, Qt::Dialog) {
    Image1 = new PictureControl(this, 0, 0, 300, 200);
    Image1->setPicture(picture(Picture::infoBackground));
    Label7 = new TextLabel(this, 20, 20, layout.headingWidth, 21, layout.heading, 16,
                           TextLabel::Sizing::fixedWrapped);
    Label1 = new TextLabel(this, 20, layout.textTop, 261, layout.textHeight, layout.text, 16,
                           TextLabel::Sizing::fixedWrapped);
    a1 = new PictureControl(this, 8, layout.facesTop, 100, 40);
    a1->setPicture(picture(Picture::ok1));
    a2 = new PictureControl(this, 8, layout.facesTop, 100, 40);
    a2->setPicture(picture(Picture::ok2));
    a3 = new PictureControl(this, 8, layout.facesTop, 100, 40);
    a3->setPicture(picture(Picture::ok3));
    Image2 = new PictureControl(this, 100, 140, 100, 40);
    Image2->setPicture(picture(Picture::ok1));
    ok = std::make_unique<PictureButton>(*Image2, std::array<const PictureControl*, 3>{a1, a2, a3},
                                         state);

    Image1->setMouseTracking(true);
    Image1->onMouseMove = [this](QPoint) { Image1MouseMove(); };
    if (layout.textLeavesButton) {
        Label1->setMouseTracking(true);
        Label1->onMouseMove = [this] { Image1MouseMove(); };
    }
    Image2->setMouseTracking(true);
    Image2->onMouseMove = [this](QPoint) { Image2MouseMove(); };
    Image2->onMouseDown = [this](Qt::MouseButton, QPoint) { Image2MouseDown(); };
    Image2->onMouseUp = [this](Qt::MouseButton, QPoint) { Image2MouseUp(); };
    Image2->onClick = [this](QPoint) { Image2Click(); };

    FormCreate();
}

InfoForm::~InfoForm() = default;

void InfoForm::open() {
    ok->showNormalFace();
    setVisible(true);
    if (Forma)
        Forma->setEnabled(false);
}

void InfoForm::Image2Click() {
    ok->showNormalFace();
    if (Forma)
        Forma->setEnabled(true);
    setVisible(false);
}

void InfoForm::closeEvent(QCloseEvent* event) {
    event->accept();
    // Hidden any other way, the window would leave the main window disabled for good; a
    // hidden one is not in charge of it. OK ends as after its click and that click's mouse-up.
    if (isVisible()) {
        Image2Click();
        Image2MouseUp();
    }
}

// Qt makes the X window at the first show, after the main window's; the hint has to be on it
// before it is mapped, which happens after this event.
void InfoForm::showEvent(QShowEvent* event) {
    QWindow* own = windowHandle();
    QWindow* main = transientFor_ ? transientFor_->windowHandle() : nullptr;
    if (own && main && own->transientParent() != main)
        own->setTransientParent(main);
    Form::showEvent(event);
}

}  // namespace veltary
