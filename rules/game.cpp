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

std::string pointsText(const char* prefix, int points) {
    return prefix + std::to_string(points);
}

const char* sideText(Side s) {
    return s == Side::white ? kWhiteRookText : kBlackRookText;
}

const char* resultText(Side winner) {
    return winner == Side::white ? kWhiteWinsText : kBlackWinsText;
}

std::string toMoveText(Side s) {
    return std::string(kNewsToMove) + sideText(s) + ".";
}

// "Белая ладья: a4, съела пешку. Белая ладья - 1. " and then who moves next or the result.
std::string moveNews(Side mover, Cell target, const char* ate, const std::string& points,
                     const std::string& next) {
    std::string news =
        std::string(sideText(mover)) + ": " + fileLetter(target) + rankDigit(target) + ate + ". ";
    if (!points.empty())
        news += points + ". ";
    return news + next;
}

}  // namespace

void Game::arrange(const GameState& position) {
    s_ = position;
    view_.placePiece(kWhiteRook, s_.whiteRook);
    view_.placePiece(kBlackRook, s_.blackRook);
    for (int i = 0; i < kPawnCount; ++i) {
        if (const auto& cell = s_.pawns[static_cast<std::size_t>(i)])
            view_.placePiece(i, *cell);
        else
            view_.removePiece(i);
    }
}

void Game::setUp(SetUp kind) {
    view_.resetSmallButtons();
    view_.clearNote();
    s_.playing = true;
    s_.winner.reset();
    s_.whiteRook = {1, kBoardSize};
    s_.blackRook = {kBoardSize, 1};
    view_.placePiece(kWhiteRook, s_.whiteRook);
    view_.placePiece(kBlackRook, s_.blackRook);
    s_.whitePoints = 0;
    s_.blackPoints = 0;
    s_.toMove = Side::white;
    view_.showSideToMove(sideText(s_.toMove));
    view_.showWhitePoints(pointsText(kWhitePointsPrefix, s_.whitePoints));
    view_.showBlackPoints(pointsText(kBlackPointsPrefix, s_.blackPoints));
    dice_.reseed();

    // A restart compares with every slot as it stands, so higher slots still hold the
    // previous game's cells while lower ones are placed.
    const auto takenByOther = [this](std::size_t i, Cell c) {
        for (std::size_t j = 0; j < s_.pawns.size(); ++j) {
            if (j != i && s_.pawns[j] == c)
                return true;
        }
        return false;
    };
    for (std::size_t i = 0; i < s_.pawns.size(); ++i) {
        Cell c;
        do {
            c.col = dice_.roll8() + 1;
            c.row = dice_.roll8() + 1;
        } while ((kind == SetUp::startUp ? isCorner(c) : isRookStart(c)) || takenByOther(i, c));
        s_.pawns[i] = c;
        view_.placePiece(static_cast<int>(i), c);
        if (kind == SetUp::startUp)
            view_.resetRestartButton();
    }
    view_.tellNews(kNewsNewGame + toMoveText(s_.toMove));
}

// Along the rook's row or column, with nothing strictly between: an empty cell, a pawn and
// the other rook are reached alike. One pass over the pieces also tells, where asked, whether
// a piece stands there: the board's verdict needs both on every move.
bool Game::reachable(Cell target, bool* taken) const {
    const Cell mover = s_.rook(s_.toMove);
    const Cell other = s_.rook(opponent(s_.toMove));
    const bool column = target.col == mover.col;
    const bool row = target.row == mover.row;
    if (!target.isValid() || target == mover || (!column && !row))
        return false;
    const int lo = column ? std::min(target.row, mover.row) : std::min(target.col, mover.col);
    const int hi = column ? std::max(target.row, mover.row) : std::max(target.col, mover.col);
    const auto between = [&](Cell c) {
        if (column)
            return c.col == target.col && c.row > lo && c.row < hi;
        return c.row == target.row && c.col > lo && c.col < hi;
    };
    if (between(other))
        return false;
    bool onTarget = other == target;
    for (const std::optional<Cell>& pawn : s_.pawns) {
        // An eaten pawn is taken to stand on (0, 0), off the board: never between, never there.
        const Cell p = pawn.value_or(Cell{});
        if (between(p))
            return false;
        onTarget = onTarget || p == target;
    }
    if (taken != nullptr)
        *taken = onTarget;
    return true;
}

bool Game::mayMoveTo(Cell target) const {
    return s_.playing && reachable(target);
}

// The board never shows under a piece; if asked anyway, an occupied cell is no move.
bool Game::mayMoveToEmpty(Cell target) const {
    bool taken = false;
    return s_.playing && reachable(target, &taken) && !taken;
}

bool Game::pieceShowsHand(int piece, Cell target) const {
    if (reachable(target))
        return true;
    return piece == rookOf(opponent(s_.toMove)) && target == s_.rook(s_.toMove) && target.isValid();
}

void Game::hoverBoard(Cell c) {
    if (!s_.playing)
        return;
    view_.showBoardVerdict(mayMoveToEmpty(c));
}

void Game::hoverPiece(int piece, Cell c) {
    view_.showPieceVerdict(piece, pieceShowsHand(piece, c));
}

void Game::moveRook(Cell target) {
    const Side mover = s_.toMove;
    s_.rook(mover) = target;
    view_.placePiece(rookOf(mover), target);
    view_.showSideToMove(sideText(opponent(mover)));
}

bool Game::clickBoard(Cell c) {
    // Judged where it lands, and shown, so a refused click leaves no stale hand.
    hoverBoard(c);
    if (!mayMoveToEmpty(c)) {
        view_.tellNews(kNewsRefused);
        return false;
    }
    const Side mover = s_.toMove;
    moveRook(c);
    s_.toMove = opponent(mover);
    view_.tellNews(moveNews(mover, c, "", {}, toMoveText(s_.toMove)));
    return true;
}

bool Game::clickPiece(int piece, Cell c) {
    hoverPiece(piece, c);
    if (!mayMoveTo(c)) {
        view_.tellNews(kNewsRefused);
        return false;
    }
    const Side mover = s_.toMove;
    const std::optional<int> pawn = pawnAt(c);
    const bool rookEaten = c == s_.rook(opponent(mover));
    moveRook(c);
    if (pawn) {
        ++s_.points(mover);
        view_.removePiece(*pawn);
        s_.pawns[static_cast<std::size_t>(*pawn)].reset();
    }
    if (rookEaten) {
        view_.removePiece(rookOf(opponent(mover)));
        announce(mover);
    }
    if (std::none_of(s_.pawns.begin(), s_.pawns.end(),
                     [](const std::optional<Cell>& p) { return p.has_value(); })) {
        // Eleven points in all can never be shared equally.
        announce(s_.whitePoints > s_.blackPoints ? Side::white : Side::black);
    }
    const std::string points = mover == Side::white
                                   ? pointsText(kWhitePointsPrefix, s_.whitePoints)
                                   : pointsText(kBlackPointsPrefix, s_.blackPoints);
    if (mover == Side::white)
        view_.showWhitePoints(points);
    else
        view_.showBlackPoints(points);
    s_.toMove = opponent(mover);
    const char* ate = rookEaten ? (mover == Side::white ? kNewsAteBlackRook : kNewsAteWhiteRook)
                      : pawn    ? kNewsAtePawn
                                : "";
    // Once the game is over the result is said in place of who moves next.
    const std::string next = s_.winner ? resultText(*s_.winner) : toMoveText(s_.toMove);
    view_.tellNews(moveNews(mover, c, ate, pawn ? points : std::string(), next));
    return true;
}

Game::Occupant Game::occupant(Cell c) const {
    // The winner first: a rook it ate keeps that cell as its last.
    const Side first = s_.winner.value_or(Side::white);
    const auto rook = [](Side s) {
        return s == Side::white ? Occupant::whiteRook : Occupant::blackRook;
    };
    if (c == s_.rook(first))
        return rook(first);
    if (c == s_.rook(opponent(first)))
        return rook(opponent(first));
    return pawnAt(c) ? Occupant::pawn : Occupant::none;
}

std::optional<int> Game::pawnAt(Cell c) const {
    for (std::size_t i = 0; i < s_.pawns.size(); ++i) {
        if (s_.pawns[i] == c)
            return static_cast<int>(i);
    }
    return std::nullopt;
}

void Game::announce(Side winner) {
    s_.winner = winner;
    s_.playing = false;
    view_.openResults(resultText(winner));
}

}  // namespace veltary
