/*
 * Stands in for the display and the dice, so the rules can run with no window open. A display call
 * first updates its own field, which holds the latest value, a count or a list, and then, except
 * for news, adds a line to one shared log. A test can therefore check either the outcome or the
 * order of calls. The dice give scripted values first and engine values after, counting rolls and
 * reseeds on the way.
 */
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "dice.h"
#include "gamestate.h"
#include "geometry.h"
#include "presentation.h"
#include "printers.h"

namespace veltary::fakes {

// Records what the rules tell the windows: the latest of each kind, and every call in order.
class FakePresentation final : public Presentation {
public:
    void placePiece(int piece, Cell cell) override {
        // at() throws std::out_of_range for a piece outside 0..kPieceCount - 1, before anything is
        // logged. A negative number turns into a huge index and throws as well.
        shown.at(index(piece)) = cell;
        log.push_back("place " + std::to_string(piece) + " " + cellText(cell));
    }
    void removePiece(int piece) override {
        shown.at(index(piece)).reset();
        log.push_back("remove " + std::to_string(piece));
    }
    void showBoardVerdict(bool legal) override {
        boardVerdict = legal;
        log.push_back(std::string("board ") + (legal ? "hand" : "arrow"));
    }
    void showPieceVerdict(int piece, bool legal) override {
        pieceVerdicts.at(index(piece)) = legal;
        log.push_back("piece " + std::to_string(piece) + (legal ? " hand" : " arrow"));
    }
    void showSideToMove(std::string_view t) override {
        sideToMove = t;
        // The label calls log only their kind; the text is kept in the field, so checks of the
        // order don't depend on wording.
        log.push_back("side");
    }
    void showWhitePoints(std::string_view t) override {
        whitePoints = t;
        log.push_back("white-points");
    }
    void showBlackPoints(std::string_view t) override {
        blackPoints = t;
        log.push_back("black-points");
    }
    void clearNote() override {
        ++noteClears;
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
    void openResults(std::string_view t) override {
        results.emplace_back(t);
        log.push_back("results");
    }
    // Kept apart from the log: what is said is checked on its own.
    void tellNews(std::string_view t) override { news.emplace_back(t); }

    std::array<std::optional<Cell>, kPieceCount> shown{};  // empty: removed, or never placed
    std::optional<bool> boardVerdict;
    std::array<std::optional<bool>, kPieceCount> pieceVerdicts{};
    std::string sideToMove;
    std::string whitePoints;
    std::string blackPoints;
    int noteClears = 0;
    int smallButtonResets = 0;
    int restartButtonResets = 0;
    std::vector<std::string> results;
    std::vector<std::string> news;
    std::vector<std::string> log;

private:
    static std::size_t index(int piece) { return static_cast<std::size_t>(piece); }
};

// Plays back a script of 0..7 values, then continues from a seeded engine, so a script
// may be left empty for many-seed tests.
class RecordingDice final : public Dice {
public:
    explicit RecordingDice(unsigned seed = 1) : engine_(seed) {}

    void load(std::vector<int> script) {
        // Drops what was left of an earlier script. The counters and the engine carry on from
        // where they were.
        script_ = std::move(script);
        next_ = 0;
    }
    void reseed() override {
        ++reseeds;
        // After three rolls and a reseed this is 3; -1 means no reseed yet. The engine is left
        // alone, so the values still depend only on the constructor's seed.
        rollsAtLastReseed = rolls;
    }
    int roll8() override {
        ++rolls;
        // After load({3, 5}) the rolls are 3, 5 and then engine values from 0 to 7.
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
