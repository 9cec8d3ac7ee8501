// The one shared random generator. `--seed` fixes it; unseeded runs seed it from the clock.
#pragma once

#include <cstdint>
#include <random>

namespace platform {

class Random {
public:
    // Integer uniform in [min, max); min when max <= min.
    static int Range(int min, int max);
    // Float uniform in [min, max] (both ends inclusive); min when max <= min.
    static float Range(float min, float max);
    // Float uniform in [0, 1].
    static float Value() { return Range(0.0f, 1.0f); }
    static void Seed(uint64_t seed);
    static std::mt19937_64& Engine();
};

}  // namespace platform
