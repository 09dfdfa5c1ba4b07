#pragma once

#include <array>
#include <cstddef>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "dice.h"
#include "geometry.h"
#include "presentation.h"

namespace veltary::fakes {

// Records what the rules ask of the windows. The board control stands where the main
// window puts it; pieces start off the board, as in the designer's form.
class FakePresentation final : public Presentation {
public:
    struct Control {
        int left = 4;
        int top = 420;
        int cursor = kArrowPointer;
        int tag = 0;
    };

    FakePresentation() {
        for (std::size_t id = 0; id < controls.size(); ++id) {
            controls[id].tag = static_cast<int>(id);
        }
        controls[kBoardControl].left = kBoardLeft;
        controls[kBoardControl].top = kBoardTop;
    }

    int left(ControlId c) const override { return controls.at(c).left; }
    int top(ControlId c) const override { return controls.at(c).top; }
    void setLeft(ControlId c, int v) override {
        controls.at(c).left = v;
        log.push_back("L" + std::to_string(c));
    }
    void setTop(ControlId c, int v) override {
        controls.at(c).top = v;
        log.push_back("T" + std::to_string(c));
    }
    int tag(ControlId c) const override { return controls.at(c).tag; }
    int cursor(ControlId c) const override { return controls.at(c).cursor; }
    // Not logged: every analysis sets a cursor, and tests compare logs around clicks.
    void setCursor(ControlId c, int shape) override { controls.at(c).cursor = shape; }

    void setSideToMoveText(std::string_view t) override {
        sideToMove = t;
        log.push_back("side");
    }
    void setWhitePointsText(std::string_view t) override {
        whitePoints = t;
        log.push_back("white-points");
    }
    void setBlackPointsText(std::string_view t) override {
        blackPoints = t;
        log.push_back("black-points");
    }
    void clearNoteText() override {
        noteCleared = true;
        log.push_back("note");
    }
    void resetSmallButtons() override {
        ++smallButtonResets;
        log.push_back("small-buttons");
    }
    void resetRestartButton() override {
        ++restartButtonResets;
        log.push_back("restart-button");
    }
    void announceResult(std::string_view t) override {
        results.emplace_back(t);
        log.push_back("result");
    }

    std::array<Control, 14> controls;
    std::vector<std::string> log;
    std::string sideToMove;
    std::string whitePoints;
    std::string blackPoints;
    bool noteCleared = false;
    int smallButtonResets = 0;
    int restartButtonResets = 0;
    std::vector<std::string> results;
};

// Plays back a script of 0..7 values, then continues from a seeded engine, so a script
// may be left empty for many-seed tests.
class RecordingDice final : public Dice {
public:
    explicit RecordingDice(unsigned seed = 1) : engine_(seed) {}

    void load(std::vector<int> script) {
        script_ = std::move(script);
        next_ = 0;
    }
    void reseed() override {
        ++reseeds;
        rollsAtLastReseed = rolls;
    }
    int roll8() override {
        ++rolls;
        if (next_ < script_.size()) {
            return script_[next_++];
        }
        return eight_(engine_);
    }

    int reseeds = 0;
    int rolls = 0;
    int rollsAtLastReseed = -1;

private:
    std::vector<int> script_;
    std::size_t next_ = 0;
    std::mt19937 engine_;
    std::uniform_int_distribution<int> eight_{0, 7};
};

}  // namespace veltary::fakes
