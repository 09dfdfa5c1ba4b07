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
    bool textLeavesButton;  // moving over the text resets the OK button
};

// Help, About and Results are built alike: a background, a heading, a text and an OK
// picture button. While one is visible its owner keeps the main window disabled. To the
// window manager each is a dialog of the main window, and its close request does what a click
// on OK does.
class InfoWindow : public BorderlessWindow {
    Q_OBJECT

public:
    explicit InfoWindow(const InfoLayout& layout);
    ~InfoWindow() override;

    PictureControl* background;
    TextLabel* heading;
    TextLabel* textLabel;
    PictureControl* okControl;

    PictureButton& okButton() { return *ok_; }

    // OK's face to normal, then the window shown.
    void open();

    // The window the window manager is to keep this one above.
    void setTransientFor(QWidget* main) { transientFor_ = main; }

signals:
    void opened();
    // Sent before the window hides, so the main window is enabled while this one still shows.
    void closing();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void okClicked();

    std::unique_ptr<PictureButton> ok_;
    QWidget* transientFor_ = nullptr;
};

}  // namespace veltary
