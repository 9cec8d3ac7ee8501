// The easing formulas (the common Penner family; Back overshoots by 1.70158, Elastic has period 1/3).
#include "platform/tween/Ease.hpp"

#include <cmath>
#include <numbers>

namespace platform {
namespace {

// Maps a progress value to an eased one with a closed formula per curve and no stored state.
// EaseValue clamps the input, prepares its complement u and picks the formula; the Out curves for
// powers and Back are the In formulas applied to u and subtracted from 1. The bounce has its own
// helper because it is made of four pieces.
constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;

// Four parabolas that meet at height 1. At t = 1 / 2.75 the first gives 7.5625 / 7.5625 = 1, and
// the second gives 0.25 + 0.75 = 1. Each added constant is the low point of its bounce, so shifts
// and constants must change together.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) {
        return n * t * t;
    }
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

}  // namespace

float EaseValue(Ease ease, float t) {
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    const float u = 1.0f - t;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1.0f - u * u;
        case Ease::InOutQuad:
            // The second half mirrors the first: 0.25 gives 0.125 and 0.75 gives 0.875, with both
            // halves meeting at 0.5.
            return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * u * u;
        case Ease::InSine:
            return 1.0f - std::cos(t * kPi / 2.0f);
        case Ease::OutSine:
            return std::sin(t * kPi / 2.0f);
        case Ease::InOutSine:
            return (1.0f - std::cos(t * kPi)) / 2.0f;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1.0f - u * u * u;
        case Ease::InOutCubic:
            return t < 0.5f ? 4.0f * t * t * t : 1.0f - 4.0f * u * u * u;
        case Ease::InBack:
            // The subtracted square wins early on, so the value first goes below 0: about -0.088
            // at t = 0.5.
            return (kBack + 1.0f) * t * t * t - kBack * t * t;
        case Ease::OutBack:
            return 1.0f - ((kBack + 1.0f) * u * u * u - kBack * u * u);
        case Ease::InOutBack: {
            const float s = kBackInOut;
            if (t < 0.5f) {
                const float x = 2.0f * t;
                return x * x * ((s + 1.0f) * x - s) / 2.0f;
            }
            // Runs from -1 to 0 over the second half. Both halves give 0.5 at t = 0.5, so there is
            // no jump.
            const float x = 2.0f * t - 2.0f;
            return (x * x * ((s + 1.0f) * x + s) + 2.0f) / 2.0f;
        }
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::OutElastic:
            // The formula ends near 1.0005 at t = 1, so the ends are returned directly to land
            // exactly.
            if (t <= 0.0f || t >= 1.0f) {
                return t;
            }
            return std::pow(2.0f, -10.0f * t) * std::sin((10.0f * t - 0.75f) * (2.0f * kPi / 3.0f)) + 1.0f;
    }
    // Reached only by a value that is not one of the enumerators, which then behaves as Linear.
    return t;
}

}  // namespace platform
