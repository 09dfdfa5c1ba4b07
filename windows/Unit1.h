#pragma once

#include <array>
#include <memory>

#include "dice.h"
#include "form.h"
#include "game.h"
#include "picturebutton.h"
#include "picturecontrol.h"
#include "textlabel.h"

namespace veltary {

// The main window: the framed board with its pieces and the side panel. Building it runs
// the first set-up (FormCreate); the information windows must exist before a game can end
// or Help and About can open.
class TForma : public Form {
public:
    TForma();
    ~TForma() override;

    const GameState& state() const { return game->state(); }
    Game& rules() { return *game; }
    const Game& rules() const { return *game; }

    // Controls in creation order; later ones are drawn above earlier ones.
    PictureControl* ramka1;
    PictureControl* doska;
    PictureControl* lad1;
    PictureControl* lad2;
    PictureControl* ramka2;
    TextLabel* Label1;
    TextLabel* Label2;
    TextLabel* Label3;
    TextLabel* Label4;
    TextLabel* Label5;
    TextLabel* Label6;
    std::array<PictureControl*, 12> Image{};  // Image[1] .. Image[11]: the pawn slots
    PictureControl* Image12;
    PictureControl *a1, *a2, *a3;
    TextLabel* Label7;
    PictureControl *b1, *b2, *b3;
    PictureControl* Image13;
    TextLabel* Label8;
    PictureControl *c1, *c2, *c3;
    PictureControl *d1, *d2, *d3;
    PictureControl* Image14;
    PictureControl* Image15;

    // Button states, 1 normal, 2 highlighted, 3 pressed.
    int state12 = 0;
    int state13 = 0;
    int state15 = 0;
    int state14 = 0;

    PictureControl* control(ControlId id) const;
    PictureButton& restartButton() { return *button12; }
    PictureButton& smallButton(int tag);

    void FormCreate();
    void doskaMouseMove(QPoint pos);
    void doskaClick(QPoint pos);
    void Image1MouseMove(PictureControl* sender, QPoint pos);
    void Image1Click(PictureControl* sender, QPoint pos);
    void ramka2MouseMove();
    void Image12MouseMove();
    void Image12MouseDown();
    void Image12MouseUp();
    void Image12Click();
    void Image13MouseMove(PictureControl* sender);
    void Image13MouseDown(PictureControl* sender);
    void Image13MouseUp(PictureControl* sender);
    void Image13Click(PictureControl* sender);
    void Label8Click();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    class View;

    PictureControl* addPicture(int left, int top, int width, int height, int tag = 0);
    void wirePiece(PictureControl* piece);
    void wireSmallButton(PictureControl* button);
    void resetHighlightedButtons();
    // A move can bring a piece under a mouse that has not moved; re-judge what lies there.
    void rejudgeUnderMouse(QPoint windowPos);
    // Qt gives the last release of a chord to the clicked control: the board or a piece.
    void rejudgeOnLastRelease(const PictureControl* control, QPoint pos);

    std::unique_ptr<View> view;
    ClockDice dice;
    std::unique_ptr<Game> game;
    std::unique_ptr<PictureButton> button12, button13, button14, button15;
    bool rejudgePending = false;  // a move was made while another button was held
};

// The address shown by Label8 and opened by its click.
QString siteAddress();

extern TForma* Forma;

}  // namespace veltary
