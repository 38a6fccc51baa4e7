#include "base/RandomSource.h"

#include <chrono>

RandomSource& CommonRandom() {
    // Seeded once from the clock, so torn edges and noise differ from run to
    // run as users expect; tests pass a generator of their own.
    static RandomSource generator(
        static_cast<uint32_t>(std::chrono::system_clock::now().time_since_epoch().count()));
    return generator;
}
