#pragma once

#include <array>
#include <cstdint>

namespace veltary {

// The whole game, one instance per process. Pawn slots are 1-based; slot 0 is unused.
// A slot at (0, 0) is an eaten pawn (or one not yet placed).
struct GameState {
    std::int32_t whitePoints = 0;  // white's points
    std::int32_t blackPoints = 0;  // black's points
    std::int32_t x1 = 0, y1 = 0;   // white rook's cell
    std::int32_t x2 = 0, y2 = 0;   // black rook's cell
    std::int32_t mx = 0, my = 0;   // cell of the last hover analysis
    std::int32_t turn = 0;         // 0 white to move, 1 black
    std::int32_t hoverPawns = 0;   // pawns counted by the last analysis, the hovered one included
    std::int32_t hoverRooks = 0;   // rooks counted by the last analysis, the hovered one included
    std::array<std::int32_t, 12> px{};
    std::array<std::int32_t, 12> py{};
    bool playing = false;
};

}  // namespace veltary
