#pragma once

#include <memory>

#include "borderlesswindow.h"
#include "picturebutton.h"
#include "picturecontrol.h"
#include "textlabel.h"

namespace veltary {

// Placement of an information window's two labels.
struct InfoLayout {
    QString windowText;
    QString heading;
    int headingWidth;
    int textTop;
    int textHeight;
    QString text;
    int facesTop;
    bool textLeavesButton;  // moving over the text resets the OK button
};

// Help, About and Results are built alike: a background, a heading, a text and an OK
// picture button. While one is visible the main window is disabled. To the window manager
// each is a dialog of the main window, and its close request does what a click on OK does.
class InfoWindow : public BorderlessWindow {
public:
    explicit InfoWindow(const InfoLayout& layout);
    ~InfoWindow() override;

    PictureControl* background;
    TextLabel* heading;
    TextLabel* textLabel;
    PictureControl *a1, *a2, *a3;
    PictureControl* okControl;

    int state = 0;

    PictureButton& okButton() { return *ok; }

    // OK face to normal, window visible, main window disabled.
    void open();

    // The window the window manager is to keep this one above.
    void setTransientFor(QWidget* main) { transientFor_ = main; }

    void resetOkState() { state = 1; }
    void backgroundHovered() { ok->leave(); }
    void okHovered() { ok->mouseMove(); }
    void okPressed() { ok->mouseDown(); }
    void okReleased() { ok->mouseUp(); }
    void okClicked();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<PictureButton> ok;
    QWidget* transientFor_ = nullptr;
};

}  // namespace veltary
