#pragma once

#include <QElapsedTimer>
#include <QString>
#include <QUrl>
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

// How long after the site link asks for the site another click is dropped, in milliseconds.
inline constexpr int kSiteQuietMs = 1000;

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

signals:
    void helpRequested();
    void aboutRequested();
    // The game has ended; the owner opens Results with this text.
    void resultAnnounced(const QString& text);
    // The site link was clicked; the owner has the desktop open the address.
    void siteRequested(const QUrl& address);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    class View;

    PictureControl* addPicture(const char* name, int left, int top, int width, int height);
    TextLabel* addLabel(const char* name, int left, int top, int width, int height,
                        const QString& caption, int pixelSize,
                        TextLabel::Sizing sizing = TextLabel::Sizing::autoSize);
    PictureButton* addButton(const char* name, int left, int top, int width, int height,
                             std::array<QPixmap, 3> faces, const QString& readerName);
    void wirePiece(int piece);
    // The picture showing a piece, numbered as the rules number them.
    PictureControl* pieceControl(int piece) const;
    // The board cell under a point of a control: the one pixel-to-cell rule of hover and click.
    Cell cellUnder(const QWidget* control, QPoint pos) const;

    void boardHovered(QPoint pos);
    void boardClicked(QPoint pos);
    void pieceHovered(int piece, QPoint pos);
    void pieceClicked(int piece, QPoint pos);
    void restartClicked();
    // A flood of clicks (a reader's action repeated, a mouse hammered) asks for one browser:
    // a click while the site is asked for, or within kSiteQuietMs after, is dropped.
    void siteLinkClicked();
    // Mouse over a surface that leaves the picture buttons: the board and the free panel.
    void resetHighlightedButtons();
    // A move can bring a piece under a mouse that has not moved; re-judge what lies there.
    void rejudgeUnderMouse(QPoint windowPos);
    // Qt gives the last release of a chord to the clicked control: the board or a piece.
    void rejudgeOnLastRelease(const PictureControl* control, QPoint pos);

    // Controls in creation order; later ones are drawn above earlier ones. Tests and
    // benchmarks find them by their object names, which are these names.
    PictureControl* frame_;
    BoardControl* board_;
    PictureControl* whiteRook_;
    PictureControl* blackRook_;
    PictureControl* panel_;
    TextLabel* sideToMoveLabel_;
    TextLabel* whitePointsLabel_;
    TextLabel* blackPointsLabel_;
    std::array<PictureControl*, kPawnCount> pawns_{};  // by slot
    TextLabel* noteLabel_;
    TextLabel* siteLink_;
    // Each belongs to its control.
    PictureButton* restartButton_;
    PictureButton* exitButton_;
    PictureButton* aboutButton_;
    PictureButton* helpButton_;

    std::unique_ptr<View> view_;
    ClockDice dice_;
    std::unique_ptr<Game> game_;
    bool rejudgePending_ = false;  // a move was made while another button was held
    bool askingForSite_ = false;
    QElapsedTimer siteAsked_;
};

// The address shown by the site link and opened by its click.
QString siteAddress();

}  // namespace veltary
