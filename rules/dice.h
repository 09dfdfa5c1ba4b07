#pragma once

#include <random>

namespace veltary {

// Source of the pawns' random cells; tests substitute a scripted one.
class Dice {
public:
    virtual ~Dice() = default;
    virtual void reseed() = 0;
    // Uniform over 0..7.
    virtual int roll8() = 0;
};

// Seeded from the time of day in milliseconds at every set-up.
class ClockDice final : public Dice {
public:
    void reseed() override;
    int roll8() override { return eight_(engine_); }

private:
    std::mt19937 engine_;
    std::uniform_int_distribution<int> eight_{0, 7};
};

}  // namespace veltary
