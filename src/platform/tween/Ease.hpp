// Easing curves: how a tween's progress in [0, 1] maps to the share of the change applied.
#pragma once

namespace platform {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InSine,
    OutSine,
    InOutSine,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,
    InOutBack,
    OutBounce,
    OutElastic,
};

// The ease of every tween that names none. Sequences default to Linear (their children carry the eases).
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// Every curve gives 0 at 0 and 1 at 1; Back and Elastic leave [0, 1] in between. t is clamped to [0, 1].
float EaseValue(Ease ease, float t);

}  // namespace platform
