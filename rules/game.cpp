#include "game.h"

#include <algorithm>
#include <string>

#include "texts.h"

namespace veltary {

namespace {

bool isCorner(Cell c) {
    return (c.col == 1 || c.col == kBoardSize) && (c.row == 1 || c.row == kBoardSize);
}

bool isRookStart(Cell c) {
    return c == Cell{1, kBoardSize} || c == Cell{kBoardSize, 1};
}

std::string pointsText(const char* prefix, int score) {
    return prefix + std::to_string(score);
}

}  // namespace

void Game::setUp(SetUp kind) {
    view_.resetSmallButtons();
    view_.clearNoteText();
    s_.playing = true;
    s_.x1 = 1;
    s_.y1 = kBoardSize;
    s_.x2 = kBoardSize;
    s_.y2 = 1;
    place(kWhiteRookControl, {s_.x1, s_.y1});
    place(kBlackRookControl, {s_.x2, s_.y2});
    s_.whitePoints = 0;
    s_.blackPoints = 0;
    s_.turn = 0;
    view_.setSideToMoveText(s_.turn == 0 ? kWhiteRookText : kBlackRookText);
    view_.setWhitePointsText(pointsText(kWhitePointsPrefix, s_.whitePoints));
    view_.setBlackPointsText(pointsText(kBlackPointsPrefix, s_.blackPoints));
    dice_.reseed();

    // A restart compares with every slot as it stands, so higher slots still hold the
    // previous game's cells while lower ones are placed.
    const auto takenByOther = [this](int i, Cell c) {
        for (int j = 1; j <= kPawnSlots; ++j) {
            if (j != i && s_.px[j] == c.col && s_.py[j] == c.row) {
                return true;
            }
        }
        return false;
    };
    for (int i = 1; i <= kPawnSlots; ++i) {
        Cell c;
        do {
            c.col = dice_.roll8() + 1;
            c.row = dice_.roll8() + 1;
            s_.px[i] = c.col;
            s_.py[i] = c.row;
        } while ((kind == SetUp::startUp ? isCorner(c) : isRookStart(c)) || takenByOther(i, c));
        place(i, c);
        if (kind == SetUp::startUp) {
            view_.resetRestartButton();
        }
    }
}

void Game::place(ControlId control, Cell cell) {
    view_.setLeft(control, cellLeft(cell));
    view_.setTop(control, cellTop(cell));
}

void Game::park(ControlId control) {
    view_.setTop(control, kParkedTop);
}

// Counts the pieces strictly between the mover and the target on their shared column or
// row; the other rook stands on `other`. A target off both lines counts nothing. Testing each
// piece once against the line counts what a walk along it would.
Game::PathCount Game::piecesBetween(Cell mover, Cell other, Cell target) const {
    const int mx = target.col;
    const int my = target.row;
    const bool column = mx == mover.col;
    const bool row = my == mover.row;
    const int lo = column ? std::min(my, mover.row) : std::min(mx, mover.col);
    const int hi = column ? std::max(my, mover.row) : std::max(mx, mover.col);
    const auto between = [&](int c, int r) {
        if (column) {
            return c == mx && r > lo && r < hi;
        }
        return row && r == my && c > lo && c < hi;
    };
    PathCount count;
    if (between(other.col, other.row)) {
        ++count.rooks;
    }
    for (int q = 1; q <= kPawnSlots; ++q) {
        if (between(s_.px[q], s_.py[q])) {
            ++count.pawns;
        }
    }
    return count;
}

void Game::scanPath(int ax, int ay, int bx, int by) {
    const PathCount count = piecesBetween({ax, ay}, {bx, by}, {s_.mx, s_.my});
    s_.hoverPawns += count.pawns;
    s_.hoverRooks += count.rooks;
}

bool Game::moveVerdict(int ax, int ay) const {
    return s_.my == ay || s_.mx == ax;
}

bool Game::boardHovered(int x, int y) {
    if (!s_.playing) {
        return false;
    }
    const Cell target = boardCell(x, y);
    s_.mx = target.col;
    s_.my = target.row;
    s_.hoverPawns = 0;
    s_.hoverRooks = 0;
    const bool white = s_.turn == 0;
    const int ax = white ? s_.x1 : s_.x2;
    const int ay = white ? s_.y1 : s_.y2;
    scanPath(ax, ay, white ? s_.x2 : s_.x1, white ? s_.y2 : s_.y1);
    // The board never shows under a piece; if asked anyway, an occupied cell is no move.
    const bool legal =
        s_.hoverPawns == 0 && s_.hoverRooks == 0 && moveVerdict(ax, ay) && !occupied(target);
    view_.setCursor(kBoardControl, legal ? kHandPointer : kArrowPointer);
    return true;
}

void Game::hoverPiece(ControlId sender, int x, int y) {
    const Cell target = boardCell(view_.left(sender) + x - view_.left(kBoardControl),
                                  view_.top(sender) + y - view_.top(kBoardControl));
    s_.mx = target.col;
    s_.my = target.row;
    const int tag = view_.tag(sender);
    const bool rook = tag == kWhiteRookControl || tag == kBlackRookControl;
    s_.hoverPawns = rook ? 0 : 1;
    s_.hoverRooks = rook ? 1 : 0;
    const bool white = s_.turn == 0;
    const int ax = white ? s_.x1 : s_.x2;
    const int ay = white ? s_.y1 : s_.y2;
    scanPath(ax, ay, white ? s_.x2 : s_.x1, white ? s_.y2 : s_.y1);

    bool legal = s_.hoverPawns == 1 && s_.hoverRooks == 0 && moveVerdict(ax, ay);
    if (tag == (white ? kBlackRookControl : kWhiteRookControl)) {
        legal = s_.hoverPawns == 0 && s_.hoverRooks == 1 && moveVerdict(ax, ay);
    }
    view_.setCursor(sender, legal ? kHandPointer : kArrowPointer);
}

bool Game::boardClicked(int x, int y) {
    if (!boardHovered(x, y) || view_.cursor(kBoardControl) == kArrowPointer) {
        return false;
    }
    if (s_.turn == 0) {
        s_.x1 = s_.mx;
        s_.y1 = s_.my;
        place(kWhiteRookControl, {s_.x1, s_.y1});
        s_.turn = 1;
        view_.setSideToMoveText(kBlackRookText);
    } else {
        s_.x2 = s_.mx;
        s_.y2 = s_.my;
        place(kBlackRookControl, {s_.x2, s_.y2});
        s_.turn = 0;
        view_.setSideToMoveText(kWhiteRookText);
    }
    return true;
}

bool Game::clickPiece(ControlId sender, int x, int y) {
    hoverPiece(sender, x, y);
    if (!s_.playing || view_.cursor(sender) == kArrowPointer) {
        return false;
    }
    const bool white = s_.turn == 0;
    (white ? s_.x1 : s_.x2) = s_.mx;
    (white ? s_.y1 : s_.y2) = s_.my;
    place(white ? kWhiteRookControl : kBlackRookControl, {s_.mx, s_.my});
    view_.setSideToMoveText(white ? kBlackRookText : kWhiteRookText);

    if (s_.hoverPawns == 1) {
        ++(white ? s_.whitePoints : s_.blackPoints);
        park(sender);
        const int t = view_.tag(sender);
        s_.px[t] = 0;
        s_.py[t] = 0;
    }
    if (s_.hoverRooks == 1 && s_.hoverPawns == 0) {
        park(white ? kBlackRookControl : kWhiteRookControl);
        announce(s_.turn);
    }
    if (allPawnsParked()) {
        // Eleven points in all can never be shared equally.
        announce(s_.whitePoints > s_.blackPoints ? 0 : 1);
    }
    if (white) {
        view_.setWhitePointsText(pointsText(kWhitePointsPrefix, s_.whitePoints));
    } else {
        view_.setBlackPointsText(pointsText(kBlackPointsPrefix, s_.blackPoints));
    }
    s_.turn = white ? 1 : 0;
    return true;
}

Game::Occupant Game::occupant(Cell c) const {
    if (c == Cell{s_.x1, s_.y1}) {
        return Occupant::whiteRook;
    }
    if (c == Cell{s_.x2, s_.y2}) {
        return Occupant::blackRook;
    }
    return occupied(c) ? Occupant::pawn : Occupant::none;
}

bool Game::mayMoveTo(Cell target) const {
    if (!s_.playing || !target.isValid()) {
        return false;
    }
    const bool white = s_.turn == 0;
    const Cell mover = white ? Cell{s_.x1, s_.y1} : Cell{s_.x2, s_.y2};
    const Cell other = white ? Cell{s_.x2, s_.y2} : Cell{s_.x1, s_.y1};
    if (target == mover) {
        return false;
    }
    // An empty cell, a pawn and the other rook all need a clear line: the hovered piece's own
    // count is what its verdict expects, so only the pieces between decide.
    const PathCount count = piecesBetween(mover, other, target);
    const bool inLine = target.col == mover.col || target.row == mover.row;
    return inLine && count.pawns == 0 && count.rooks == 0;
}

bool Game::occupied(Cell c) const {
    if ((c.col == s_.x1 && c.row == s_.y1) || (c.col == s_.x2 && c.row == s_.y2)) {
        return true;
    }
    for (int q = 1; q <= kPawnSlots; ++q) {
        if (s_.px[q] == c.col && s_.py[q] == c.row) {
            return true;
        }
    }
    return false;
}

bool Game::allPawnsParked() const {
    for (int i = 1; i <= kPawnSlots; ++i) {
        if (view_.top(i) != kParkedTop) {
            return false;
        }
    }
    return true;
}

void Game::announce(int winnerTurn) {
    view_.announceResult(winnerTurn == 0 ? kWhiteWinsText : kBlackWinsText);
    s_.playing = false;
}

}  // namespace veltary
