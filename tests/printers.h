#pragma once

#include <ostream>
#include <string>

#include "gamestate.h"
#include "geometry.h"

// Readable failures for the rules tests and the window tests alike; Qt-free.
namespace veltary {

// A cell as "(col,row)", in messages and printed values alike.
// Built by appending: g++ 12 warns falsely (-Wrestrict) on "(" + std::to_string(...).
inline std::string cellText(Cell c) {
    std::string text = "(";
    text += std::to_string(c.col);
    text += ',';
    text += std::to_string(c.row);
    text += ')';
    return text;
}

// gtest finds these printers by argument-dependent lookup.
inline void PrintTo(const Cell& c, std::ostream* os) {
    *os << cellText(c);
}

inline void PrintTo(const GameState& s, std::ostream* os) {
    *os << "white ";
    PrintTo(s.whiteRook, os);
    *os << " black ";
    PrintTo(s.blackRook, os);
    *os << (s.toMove == Side::white ? " white" : " black") << " to move, points " << s.whitePoints
        << ':' << s.blackPoints << (s.playing ? ", playing" : ", over");
    if (s.winner)
        *os << (*s.winner == Side::white ? ", white won" : ", black won");
    *os << ", pawns";
    for (const auto& pawn : s.pawns) {
        *os << ' ';
        if (pawn) {
            PrintTo(*pawn, os);
        } else {
            *os << "eaten";
        }
    }
}

}  // namespace veltary
