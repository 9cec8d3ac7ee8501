#include "platform/core/Random.hpp"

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
