// Uniform pseudo-random numbers in [0, 1). The program shares one generator
// (CommonRandom), seeded from the clock at its first use; code
// that draws from it takes a RandomSource& so tests can pass a seeded one.
#pragma once
#include <cstdint>
#include <random>

class RandomSource {
public:
    explicit RandomSource(uint32_t seed = 5489u) : engine_(seed) {}
    void Seed(uint32_t seed) { engine_.seed(seed); }
    // The next number, uniform in [0, 1).
    double Next() { return static_cast<double>(engine_() >> 5) * (1.0 / 134217728.0); }

private:
    std::mt19937 engine_;
};

RandomSource& CommonRandom();
