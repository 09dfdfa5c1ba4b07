#pragma once

namespace veltary {

inline constexpr char kWhiteRookText[] = "Белая ладья";
inline constexpr char kBlackRookText[] = "Черная ладья";
inline constexpr char kWhitePointsPrefix[] = "Белая ладья - ";
inline constexpr char kBlackPointsPrefix[] = "Черная ладья - ";
inline constexpr char kWhiteWinsText[] = "Выиграла белая ладья, с чем я её и поздравляю!";
inline constexpr char kBlackWinsText[] = "Выиграла черная ладья, с чем я её и поздравляю!";

// What a screen reader says of a board cell: what stands there, and whether the side to move
// may go there.
inline constexpr char kCellWhiteRookText[] = "белая ладья";
inline constexpr char kCellBlackRookText[] = "черная ладья";
inline constexpr char kCellPawnText[] = "пешка";
inline constexpr char kCellReachableText[] = "можно пойти";
inline constexpr char kCellUnreachableText[] = "нельзя пойти";

// What a screen reader says unasked after a click: "Белая ладья: b1. Ходит Черная ладья.",
// "Белая ладья: a4, съела пешку. Белая ладья - 1. Ходит Черная ладья."; a refused click's.
inline constexpr char kNewsToMove[] = "Ходит ";
inline constexpr char kNewsAtePawn[] = ", съела пешку";
inline constexpr char kNewsAteWhiteRook[] = ", съела белую ладью";
inline constexpr char kNewsAteBlackRook[] = ", съела черную ладью";
inline constexpr char kNewsNewGame[] = "Новая игра. ";
inline constexpr char kNewsRefused[] = "нельзя пойти";

}  // namespace veltary
