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

class Mt19937_64;

namespace detail {

// One 64-bit word from a 32- or 64-bit engine (two draws of a 32-bit one, the first in the high half).
template <typename Engine>
uint64_t Draw64(Engine& engine) {
    static_assert(Engine::min() == 0, "our distributions need an engine starting at 0");
    if constexpr (Engine::max() >= std::numeric_limits<uint64_t>::max()) {
        return static_cast<uint64_t>(engine());
    } else {
        static_assert(Engine::max() == std::numeric_limits<uint32_t>::max(), "32 or 64-bit engines only");
        uint64_t high = static_cast<uint64_t>(engine());
        return (high << 32) | static_cast<uint64_t>(engine());
    }
}

// The high 64 bits of the 128-bit product a * b.
inline uint64_t MulHigh(uint64_t a, uint64_t b) {
#if defined(__SIZEOF_INT128__)
    return static_cast<uint64_t>((static_cast<unsigned __int128>(a) * b) >> 64);
#else
    const uint64_t aLow = a & 0xFFFFFFFFu, aHigh = a >> 32;
    const uint64_t bLow = b & 0xFFFFFFFFu, bHigh = b >> 32;
    const uint64_t lowLow = aLow * bLow;
    const uint64_t highLow = aHigh * bLow;
    const uint64_t lowHigh = aLow * bHigh;
    const uint64_t middle = (lowLow >> 32) + (highLow & 0xFFFFFFFFu) + (lowHigh & 0xFFFFFFFFu);
    return aHigh * bHigh + (highLow >> 32) + (lowHigh >> 32) + (middle >> 32);
#endif
}

}  // namespace detail

// Uniform in [0, bound) from any 32- or 64-bit unsigned engine (mt19937, mt19937_64, our SplitMix64);
// 0 when bound is 0. Unbiased: draws that would favour low values are thrown away and drawn again.
template <typename Engine>
uint64_t UniformBelow(Engine& engine, uint64_t bound) {
    if (bound <= 1) {
        return 0;
    }
    uint64_t value = detail::Draw64(engine);
    // The 2^64 mod bound values at the bottom are the surplus that would bias the remainder. The surplus
    // is below bound, so it only needs working out for a draw that is below bound too (almost never).
    if (value < bound) {
        const uint64_t surplus = (0 - bound) % bound;
        while (value < surplus) {
            value = detail::Draw64(engine);
        }
    }
    return value % bound;
}

// UniformBelow for one bound drawn from many times: the same numbers from the same engine, with the
// rejection threshold and the division by bound worked out once (the remainder of a draw comes from one
// multiplication by the reciprocal and at most one correction).
class UniformBelowBound {
public:
    explicit UniformBelowBound(uint64_t bound)
        : m_bound(bound),
          m_surplus(bound > 1 ? (0 - bound) % bound : 0),
          m_reciprocal(bound > 1 ? std::numeric_limits<uint64_t>::max() / bound : 0) {}

    uint64_t Bound() const { return m_bound; }

    template <typename Engine>
    uint64_t operator()(Engine& engine) const {
        if (m_bound <= 1) {
            return 0;
        }
        uint64_t value = detail::Draw64(engine);
        while (value < m_surplus) {
            value = detail::Draw64(engine);
        }
        return Remainder(value);
    }

    // count draws into out, the same numbers as count calls of operator() with a Mt19937_64.
    void Fill(Mt19937_64& engine, uint64_t* out, size_t count) const;

private:
    // value % bound. With r = floor((2^64 - 1) / bound), floor(value * r / 2^64) is the quotient or one
    // less, so one subtraction at most finishes the remainder. Which of the two it is, is random: the
    // subtraction is masked in rather than branched on.
    uint64_t Remainder(uint64_t value) const {
        const uint64_t rest = value - detail::MulHigh(value, m_reciprocal) * m_bound;
        return rest - (m_bound & (0 - static_cast<uint64_t>(rest >= m_bound)));
    }

    uint64_t m_bound;
    uint64_t m_surplus;
    uint64_t m_reciprocal;
};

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

// The 64-bit Mersenne Twister, word for word the numbers of std::mt19937_64 (the standard defines them
// exactly), with a refill of its state that does not branch on random bits: the library's refill
// mispredicts on half of its 312 words, and level generation draws a thousand numbers at once.
class Mt19937_64 {
public:
    using result_type = uint64_t;
    static constexpr uint64_t default_seed = 5489u;

    explicit Mt19937_64(uint64_t value = default_seed) { seed(value); }

    static constexpr result_type min() { return 0; }
    static constexpr result_type max() { return std::numeric_limits<uint64_t>::max(); }

    void seed(uint64_t value);

    result_type operator()() {
        if (m_next >= kWords) {
            Refill();
        }
        return Temper(m_state[m_next++]);
    }

    // The next count draws into out: the same numbers as count calls, in a loop that keeps its place in a
    // register rather than in the engine.
    void Generate(uint64_t* out, size_t count);

private:
    static constexpr size_t kWords = 312;
    static uint64_t Temper(uint64_t y) {
        y ^= (y >> 29) & 0x5555555555555555ull;
        y ^= (y << 17) & 0x71D67FFFEDA60000ull;
        y ^= (y << 37) & 0xFFF7EEE000000000ull;
        return y ^ (y >> 43);
    }
    void Refill();

    uint64_t m_state[kWords];
    size_t m_next = kWords;
};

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
    static Mt19937_64& Engine();
};

}  // namespace platform
