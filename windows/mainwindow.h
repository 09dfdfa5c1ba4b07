#pragma once

#include <QString>
#include <array>
#include <memory>

#include "boardcontrol.h"
#include "borderlesswindow.h"
#include "dice.h"
#include "game.h"
#include "picturebutton.h"
#include "picturecontrol.h"
#include "textlabel.h"

namespace veltary {

// An eaten piece keeps its left and moves to this top, wholly above the client area.
inline constexpr int kParkedTop = -60;

// The main window: the framed board with its pieces and the side panel. Building it sets up
// the first game. Help, About and Results are its owner's to open when it asks.
class MainWindow : public BorderlessWindow {
    Q_OBJECT

public:
    MainWindow();
    ~MainWindow() override;

    const GameState& state() const { return game_->state(); }
    Game& game() { return *game_; }
    const Game& game() const { return *game_; }

    // Controls in creation order; later ones are drawn above earlier ones.
    PictureControl* frame;
    BoardControl* board;
    PictureControl* whiteRook;
    PictureControl* blackRook;
    PictureControl* panel;
    TextLabel* makerLabel;
    TextLabel* sideToMoveCaption;
    TextLabel* sideToMoveLabel;
    TextLabel* pointsCaption;
    TextLabel* whitePointsLabel;
    TextLabel* blackPointsLabel;
    std::array<PictureControl*, kPawnCount> pawns{};  // by slot
    PictureControl* restartControl;
    TextLabel* noteLabel;
    PictureControl* exitControl;
    TextLabel* siteLink;
    PictureControl* aboutControl;
    PictureControl* helpControl;

    // The picture showing a piece, numbered as the rules number them.
    PictureControl* pieceControl(int piece) const;
    PictureButton& restartButton() { return *restartButton_; }
    PictureButton& exitButton() { return *exitButton_; }
    PictureButton& aboutButton() { return *aboutButton_; }
    PictureButton& helpButton() { return *helpButton_; }

signals:
    void helpRequested();
    void aboutRequested();
    // The game has ended; the owner opens Results with this text.
    void resultAnnounced(const QString& text);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    class View;

    PictureControl* addPicture(int left, int top, int width, int height);
    void wirePiece(int piece);
    // The board cell under a point of a control: the one pixel-to-cell rule of hover and click.
    Cell cellUnder(const QWidget* control, QPoint pos) const;

    void boardHovered(QPoint pos);
    void boardClicked(QPoint pos);
    void pieceHovered(int piece, QPoint pos);
    void pieceClicked(int piece, QPoint pos);
    void restartClicked();
    void exitClicked();
    void siteLinkClicked();
    // Mouse over a surface that leaves the picture buttons: the board and the free panel.
    void resetHighlightedButtons();
    // A move can bring a piece under a mouse that has not moved; re-judge what lies there.
    void rejudgeUnderMouse(QPoint windowPos);
    // Qt gives the last release of a chord to the clicked control: the board or a piece.
    void rejudgeOnLastRelease(const PictureControl* control, QPoint pos);
    // After the rules are done with a click: what changed, then the news, to a screen reader.
    void tellReader();

    std::unique_ptr<View> view_;
    ClockDice dice_;
    std::unique_ptr<Game> game_;
    std::unique_ptr<PictureButton> restartButton_, exitButton_, aboutButton_, helpButton_;
    bool rejudgePending_ = false;  // a move was made while another button was held
    QString news_;                 // told by the rules, not yet passed on
};

// The address shown by the site link and opened by its click.
QString siteAddress();

}  // namespace veltary
