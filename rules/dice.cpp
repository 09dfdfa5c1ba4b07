/*
 * Restarts the engine's sequence from the system clock.
 */
#include "dice.h"

#include <chrono>

namespace veltary {

void ClockDice::reseed() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const auto sinceMidnight = now - floor<days>(now);
    // The day starts at midnight UTC, so 00:00:01.500 gives seed 1500.
    engine_.seed(
        static_cast<std::mt19937::result_type>(duration_cast<milliseconds>(sinceMidnight).count()));
}

}  // namespace veltary
