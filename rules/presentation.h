#pragma once

#include <string_view>

namespace veltary {

// The windows' handle for a control the rules move or read: the board, pawn slots 1..11
// and the two rooks. A control's tag is read through the presentation, never assumed.
using ControlId = int;
inline constexpr ControlId kBoardControl = 0;
inline constexpr ControlId kWhiteRookControl = 12;
inline constexpr ControlId kBlackRookControl = 13;
inline constexpr int kPawnSlots = 11;

// Pointer shapes; the shape doubles as the verdict of the last analysis over a control.
inline constexpr int kArrowPointer = 0;
inline constexpr int kHandPointer = -21;

// Everything the rules may ask of the windows. Texts are UTF-8.
class Presentation {
public:
    virtual ~Presentation() = default;

    virtual int left(ControlId control) const = 0;
    virtual int top(ControlId control) const = 0;
    virtual void setLeft(ControlId control, int left) = 0;
    virtual void setTop(ControlId control, int top) = 0;
    virtual int tag(ControlId control) const = 0;
    virtual int cursor(ControlId control) const = 0;
    virtual void setCursor(ControlId control, int shape) = 0;

    virtual void setSideToMoveText(std::string_view text) = 0;   // sideToMoveLabel
    virtual void setWhitePointsText(std::string_view text) = 0;  // whitePointsLabel
    virtual void setBlackPointsText(std::string_view text) = 0;  // blackPointsLabel
    virtual void clearNoteText() = 0;                            // noteLabel

    virtual void resetSmallButtons() = 0;
    virtual void resetRestartButton() = 0;
    // Opens the Results window, disables the main window, then shows the text.
    virtual void announceResult(std::string_view text) = 0;
};

}  // namespace veltary
