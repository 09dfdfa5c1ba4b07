#pragma once

namespace veltary {

inline constexpr char kWhiteRookText[] = "Белая ладья";
inline constexpr char kBlackRookText[] = "Черная ладья";
inline constexpr char kWhitePointsPrefix[] = "Белая ладья - ";
inline constexpr char kBlackPointsPrefix[] = "Черная ладья - ";
inline constexpr char kWhiteWinsText[] = "Выиграла белая ладья, с чем я её и поздравляю!";
inline constexpr char kBlackWinsText[] = "Выиграла черная ладья, с чем я её и поздравляю!";

}  // namespace veltary
