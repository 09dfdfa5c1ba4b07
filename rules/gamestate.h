#pragma once

#include <array>
#include <optional>

#include "geometry.h"

namespace veltary {

enum class Side { white, black };

constexpr Side opponent(Side s) {
    return s == Side::white ? Side::black : Side::white;
}

// The pieces as the windows show them: the pawns by slot 0..10, then the two rooks.
inline constexpr int kPawnCount = 11;
inline constexpr int kWhiteRook = kPawnCount;
inline constexpr int kBlackRook = kPawnCount + 1;
inline constexpr int kPieceCount = kPawnCount + 2;

constexpr int rookOf(Side s) {
    return s == Side::white ? kWhiteRook : kBlackRook;
}

// The whole game. An eaten rook keeps its last cell: the game is over then.
struct GameState {
    int whitePoints = 0;
    int blackPoints = 0;
    Cell whiteRook;
    Cell blackRook;
    Side toMove = Side::white;
    std::array<std::optional<Cell>, kPawnCount> pawns{};  // empty: eaten, or not yet placed
    bool playing = false;
    std::optional<Side> winner;  // set by the move that ends the game

    Cell rook(Side s) const { return s == Side::white ? whiteRook : blackRook; }
    Cell& rook(Side s) { return s == Side::white ? whiteRook : blackRook; }
    int& points(Side s) { return s == Side::white ? whitePoints : blackPoints; }

    bool operator==(const GameState&) const = default;
};

}  // namespace veltary
