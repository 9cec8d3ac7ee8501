#include "platform/core/Random.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace platform {

std::mt19937_64& Random::Engine() {
    static std::mt19937_64 engine(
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
    // The draws of UniformInt(min, max - 1), with the bound's rejection threshold worked out once for the
    // whole run instead of once a draw.
    const uint64_t bound = static_cast<uint64_t>(static_cast<int64_t>(max) - static_cast<int64_t>(min));
    std::mt19937_64& engine = Engine();
    if (bound <= 1) {
        std::fill(out, out + count, min);
        return;
    }
    const uint64_t surplus = (0 - bound) % bound;
    for (size_t i = 0; i < count; ++i) {
        uint64_t value = engine();
        while (value < surplus) {
            value = engine();
        }
        out[i] = static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(value % bound));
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
