// The one shared random generator, and the distributions every draw in the game goes through.
// `--seed` fixes the generator; unseeded runs seed it from the clock.
//
// The standard library's distributions (std::uniform_int_distribution, std::shuffle, ...) are free to
// turn the same engine output into different numbers in each library, so a seed would mean another game
// in the browser build than on the desktop. These are ours: the same numbers from the same engine on
// every toolchain.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <limits>
#include <random>
#include <utility>

namespace platform {

// Uniform in [0, bound) from any 32- or 64-bit unsigned engine (mt19937, mt19937_64, our SplitMix64);
// 0 when bound is 0. Unbiased: draws that would favour low values are thrown away and drawn again.
template <typename Engine>
uint64_t UniformBelow(Engine& engine, uint64_t bound) {
    static_assert(Engine::min() == 0, "UniformBelow needs an engine starting at 0");
    if (bound <= 1) {
        return 0;
    }
    auto draw = [&engine]() -> uint64_t {
        if constexpr (Engine::max() >= std::numeric_limits<uint64_t>::max()) {
            return static_cast<uint64_t>(engine());
        } else {
            static_assert(Engine::max() == std::numeric_limits<uint32_t>::max(), "32 or 64-bit engines only");
            uint64_t high = static_cast<uint64_t>(engine());
            return (high << 32) | static_cast<uint64_t>(engine());
        }
    };
    // 2^64 mod bound values at the bottom are the surplus that would bias the remainder.
    const uint64_t surplus = (0 - bound) % bound;
    uint64_t value = draw();
    while (value < surplus) {
        value = draw();
    }
    return value % bound;
}

// Uniform integer in [min, max], both ends inclusive; min when max <= min.
template <typename Int, typename Engine>
Int UniformInt(Engine& engine, Int min, Int max) {
    if (max <= min) {
        return min;
    }
    const uint64_t span = static_cast<uint64_t>(max) - static_cast<uint64_t>(min);
    if (span == std::numeric_limits<uint64_t>::max()) {
        return static_cast<Int>(static_cast<uint64_t>(min) + UniformBelow(engine, span) +
                                UniformBelow(engine, 2));
    }
    return static_cast<Int>(static_cast<uint64_t>(min) + UniformBelow(engine, span + 1));
}

// Uniform double in [min, max) from 53 random bits; min when max <= min.
template <typename Engine>
double UniformReal(Engine& engine, double min, double max) {
    if (!(max > min)) {
        return min;
    }
    const double unit = static_cast<double>(UniformBelow(engine, uint64_t{1} << 53)) / 9007199254740992.0;
    return min + (max - min) * unit;
}

// Fisher-Yates from the back: every order equally likely.
template <typename RandomIt, typename Engine>
void Shuffle(RandomIt first, RandomIt last, Engine& engine) {
    auto count = static_cast<uint64_t>(std::distance(first, last));
    for (uint64_t i = count; i > 1; --i) {
        uint64_t j = UniformBelow(engine, i);
        using std::swap;
        swap(first[static_cast<std::ptrdiff_t>(i - 1)], first[static_cast<std::ptrdiff_t>(j)]);
    }
}

class Random {
public:
    // Integer uniform in [min, max); min when max <= min.
    static int Range(int min, int max);
    // count draws of Range(min, max) into out, the same values as count calls would give.
    static void FillRange(int min, int max, int* out, size_t count);
    // Float uniform in [min, max] (both ends inclusive); min when max <= min.
    static float Range(float min, float max);
    // Float uniform in [0, 1].
    static float Value() { return Range(0.0f, 1.0f); }
    static void Seed(uint64_t seed);
    static std::mt19937_64& Engine();
};

}  // namespace platform
