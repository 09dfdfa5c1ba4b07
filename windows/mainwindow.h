#pragma once

#include <array>
#include <memory>

#include "borderlesswindow.h"
#include "dice.h"
#include "game.h"
#include "picturebutton.h"
#include "picturecontrol.h"
#include "textlabel.h"

namespace veltary {

// The main window: the framed board with its pieces and the side panel. Building it runs
// the first set-up (startFirstGame); the information windows must exist before a game can end
// or Help and About can open.
class MainWindow : public BorderlessWindow {
public:
    MainWindow();
    ~MainWindow() override;

    const GameState& state() const { return game->state(); }
    Game& rules() { return *game; }
    const Game& rules() const { return *game; }

    // Controls in creation order; later ones are drawn above earlier ones.
    PictureControl* frame;
    PictureControl* board;
    PictureControl* whiteRook;
    PictureControl* blackRook;
    PictureControl* panel;
    TextLabel* makerLabel;
    TextLabel* sideToMoveCaption;
    TextLabel* sideToMoveLabel;
    TextLabel* pointsCaption;
    TextLabel* whitePointsLabel;
    TextLabel* blackPointsLabel;
    std::array<PictureControl*, 12> pawns{};  // pawns[1] .. pawns[11]: the pawn slots
    PictureControl* restartControl;
    PictureControl *a1, *a2, *a3;
    TextLabel* noteLabel;
    PictureControl *b1, *b2, *b3;
    PictureControl* exitControl;
    TextLabel* siteLink;
    PictureControl *c1, *c2, *c3;
    PictureControl *d1, *d2, *d3;
    PictureControl* aboutControl;
    PictureControl* helpControl;

    // Button states, 1 normal, 2 highlighted, 3 pressed.
    int state12 = 0;
    int state13 = 0;
    int state15 = 0;
    int state14 = 0;

    PictureControl* control(ControlId id) const;
    PictureButton& restartButton() { return *restartButton_; }
    PictureButton& smallButton(int tag);

    void startFirstGame();
    void boardHovered(QPoint pos);
    void boardClicked(QPoint pos);
    void pieceHovered(PictureControl* sender, QPoint pos);
    void pieceClicked(PictureControl* sender, QPoint pos);
    void panelHovered();
    void restartButtonHovered();
    void restartButtonPressed();
    void restartButtonReleased();
    void restartClicked();
    void smallButtonHovered(PictureControl* sender);
    void smallButtonPressed(PictureControl* sender);
    void smallButtonReleased(PictureControl* sender);
    void smallButtonClicked(PictureControl* sender);
    void siteLinkClicked();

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
    std::unique_ptr<PictureButton> restartButton_, exitButton_, aboutButton_, helpButton_;
    bool rejudgePending = false;  // a move was made while another button was held
};

// The address shown by siteLink and opened by its click.
QString siteAddress();

extern MainWindow* gMainWindow;

}  // namespace veltary
