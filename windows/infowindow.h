#pragma once

#include "borderlesswindow.h"
#include "picturebutton.h"
#include "picturecontrol.h"
#include "textlabel.h"

namespace veltary {

// Help, About and Results are built alike: a background, a heading, a text and an OK
// picture button. While one is visible its owner keeps the main window disabled. To the
// window manager each is a dialog of the main window, and its close request does what a click
// on OK does.
class InfoWindow : public BorderlessWindow {
    Q_OBJECT

public:
    // What takes the highlight off OK as the mouse moves over it.
    enum class OkLeftBy { background, backgroundAndText };

    // The heading at (20, 20), `headingWidth` wide; the text 261 wide at (20, `textTop`).
    InfoWindow(const QString& windowText, const QString& heading, int headingWidth, int textTop,
               int textHeight, const QString& text, OkLeftBy okLeftBy);
    ~InfoWindow() override;

    // OK's face to normal, then the window shown.
    void open();

    // The window the window manager is to keep this one above.
    void setTransientFor(QWidget* main) { transientFor_ = main; }

signals:
    void opened();
    // Sent before the window hides, so the main window is enabled while this one still shows.
    void closing();

protected:
    void setText(const QString& text);
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void okClicked();

    // Tests find the controls by their object names, which are these names.
    TextLabel* textLabel_;
    PictureButton* okButton_;  // belongs to its control
    QWidget* transientFor_ = nullptr;
};

}  // namespace veltary
