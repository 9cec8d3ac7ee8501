#include "platform/core/Random.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace platform {

void Mt19937_64::seed(uint64_t value) {
    m_state[0] = value;
    for (size_t i = 1; i < kWords; ++i) {
        const uint64_t previous = m_state[i - 1];
        m_state[i] = 6364136223846793005ull * (previous ^ (previous >> 62)) + i;
    }
    m_next = kWords;
}

void Mt19937_64::Refill() {
    constexpr size_t kShift = 156;
    constexpr uint64_t kUpper = ~uint64_t{0} << 31;
    constexpr uint64_t kLower = ~kUpper;
    constexpr uint64_t kTwist = 0xB5026F5AA96619E9ull;
    // Word k becomes word k + 156 (old below 156, new from there on) mixed with the top bit of word k and
    // the low 31 bits of word k + 1 (new for the last word); the twist is masked in, not branched on.
    auto mix = [](uint64_t word, uint64_t next, uint64_t far) {
        const uint64_t y = (word & kUpper) | (next & kLower);
        return far ^ (y >> 1) ^ ((0 - (y & 1)) & kTwist);
    };
    size_t k = 0;
    for (; k < kWords - kShift; ++k) {
        m_state[k] = mix(m_state[k], m_state[k + 1], m_state[k + kShift]);
    }
    for (; k < kWords - 1; ++k) {
        m_state[k] = mix(m_state[k], m_state[k + 1], m_state[k - (kWords - kShift)]);
    }
    m_state[kWords - 1] = mix(m_state[kWords - 1], m_state[0], m_state[kShift - 1]);
    m_next = 0;
}

void Mt19937_64::Generate(uint64_t* out, size_t count) {
    size_t next = m_next;
    while (count > 0) {
        if (next >= kWords) {
            Refill();
            next = 0;
        }
        const size_t run = std::min(count, kWords - next);
        const uint64_t* words = m_state + next;
        for (size_t i = 0; i < run; ++i) {
            out[i] = Temper(words[i]);
        }
        out += run;
        next += run;
        count -= run;
    }
    m_next = next;
}

void UniformBelowBound::Fill(Mt19937_64& engine, uint64_t* out, size_t count) const {
    if (m_bound <= 1) {
        std::fill(out, out + count, uint64_t{0});
        return;
    }
    // Raw words in blocks, asking for no more than the draws still missing: a word that is thrown away
    // is replaced by the next one of the stream, as one call after another would do, and the engine ends
    // exactly where count calls would have left it.
    constexpr size_t kBlock = 128;
    uint64_t words[kBlock];
    size_t filled = 0;
    while (filled < count) {
        const size_t asked = std::min(count - filled, kBlock);
        engine.Generate(words, asked);
        for (size_t i = 0; i < asked; ++i) {
            if (words[i] >= m_surplus) {
                out[filled++] = Remainder(words[i]);
            }
        }
    }
}

Mt19937_64& Random::Engine() {
    static Mt19937_64 engine(
        static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    return engine;
}

void Random::Seed(uint64_t seed) {
    Engine().seed(seed);
}

int Random::Range(int min, int max) {
    if (max <= min) {
        return min;
    }
    return UniformInt(Engine(), min, max - 1);
}

void Random::FillRange(int min, int max, int* out, size_t count) {
    if (max <= min) {
        std::fill(out, out + count, min);
        return;
    }
    // The draws of UniformInt(min, max - 1), with the bound's division worked out once for the whole run
    // and the engine's words taken in blocks.
    const UniformBelowBound below(
        static_cast<uint64_t>(static_cast<int64_t>(max) - static_cast<int64_t>(min)));
    constexpr size_t kBlock = 128;
    uint64_t draws[kBlock];
    for (size_t done = 0; done < count;) {
        const size_t run = std::min(count - done, kBlock);
        below.Fill(Engine(), draws, run);
        for (size_t i = 0; i < run; ++i) {
            out[done + i] = static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(draws[i]));
        }
        done += run;
    }
}

float Random::Range(float min, float max) {
    if (!(max > min)) {
        return min;
    }
    // 24 random bits mapped onto [0, 1] with both ends reachable.
    uint64_t bits = Engine()() >> 40;
    float t = static_cast<float>(bits) / static_cast<float>((1u << 24) - 1u);
    return std::fma(max - min, t, min);
}

}  // namespace platform
