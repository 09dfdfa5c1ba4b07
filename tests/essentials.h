#pragma once

#include <array>
#include <cstddef>
#include <ostream>

#include "gamestate.h"
#include "geometry.h"
#include "presentation.h"

// Qt-free, for the rules tests and the window tests alike.
namespace veltary::test {

// What the rules keep of a game, without the scratch of the last hover analysis: what a
// refused click or a window operation must leave alone.
struct Essentials {
    int whiteScore = 0;
    int blackScore = 0;
    Cell white;
    Cell black;
    int turn = 0;
    bool playing = false;
    std::array<Cell, kPawnSlots + 1> pawns{};  // by slot; (0, 0) once eaten

    bool operator==(const Essentials&) const = default;

    friend void PrintTo(const Essentials& e, std::ostream* os) {
        const auto cell = [os](Cell c) { *os << '(' << c.col << ',' << c.row << ')'; };
        *os << "white ";
        cell(e.white);
        *os << " black ";
        cell(e.black);
        *os << " turn " << e.turn << " score " << e.whiteScore << ':' << e.blackScore << " playing "
            << e.playing << " pawns";
        for (int i = 1; i <= kPawnSlots; ++i) {
            *os << ' ';
            cell(e.pawns[static_cast<std::size_t>(i)]);
        }
    }
};

inline Essentials essentials(const GameState& s) {
    Essentials e{s.whitePoints, s.blackPoints, {s.x1, s.y1}, {s.x2, s.y2}, s.turn, s.playing, {}};
    for (int i = 1; i <= kPawnSlots; ++i) {
        e.pawns[static_cast<std::size_t>(i)] = {s.px[static_cast<std::size_t>(i)],
                                                s.py[static_cast<std::size_t>(i)]};
    }
    return e;
}

}  // namespace veltary::test
