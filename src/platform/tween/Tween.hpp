// The tween handle and the generic makers: a value (float, vec2, vec3, vec4) or a rotation driven
// through a getter and a setter, and a Catmull-Rom path.
//
//   platform::TweenTo<float>([&] { return alpha; }, [&](float a) { alpha = a; }, 1.0f, 0.3f)
//       .SetEase(platform::Ease::OutBack)
//       .SetTarget(owner.Watch())
//       .OnComplete([&] { shown = true; });
//
// Timing, in the frame's tween phase (StepAllTweens, after the routines):
// - A tween made during a frame is first stepped in that frame's tween phase, with that frame's time
//   (one made inside the tween phase, from a callback, waits for the next frame). Its start value is
//   read from the getter when it starts: in its first step once its delay is over.
// - The delay runs once, before the first loop. Loops (-1 = forever) restart from the start value or,
//   yoyo, run back and forth (the back pass uses the same curve mirrored in time). At a loop boundary
//   the next loop's first value shows.
// - A loop of zero length (duration 0, or a speed-based tween that is already there) ends all its
//   loops in its first step (endless loops count as one).
// - Each step: the value is set, then OnUpdate, then OnStepComplete once per loop that ended in this
//   step, then, when the last loop ended, OnComplete and OnKill. The tween is then gone.
// - Kill(false) stops where it is and calls OnKill. Kill(true) jumps to the end as if the remaining
//   time had passed at once (value, OnUpdate, OnStepComplete per loop left, an endless tween ends its
//   current loop), then OnComplete, then OnKill. From inside the tween's own callbacks Kill(true)
//   sets the end value without further OnUpdate/OnStepComplete, then OnComplete (unless it already
//   ran), then OnKill.
// - A tween bound to a target (SetTarget) checks it before each step and each value it sets: once the
//   target died the tween kills itself without completing (OnKill runs; nothing is set any more).
// - A callback, getter or setter that throws during the tween phase: the error is logged with
//   Log::Error ("Tween stopped by an error: ...") and the tween is dropped without further callbacks.
// Killing or creating tweens from any callback is safe. Handles are weak: after the tween ended,
// every call on its handle does nothing and IsActive() is false.
#pragma once

#include "platform/core/Lifetime.hpp"
#include "platform/tween/Ease.hpp"

#include <glm/ext/quaternion_float.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <functional>
#include <type_traits>
#include <vector>

namespace platform {

namespace detail {
struct TweenData;
}

enum class LoopType { Restart, Yoyo };

class Tween {
public:
    Tween() = default;

    // Made, and neither ended nor killed.
    [[nodiscard]] bool IsActive() const;
    // Active and not paused (a tween in its delay is playing).
    [[nodiscard]] bool IsPlaying() const;
    // See the timing notes above. A tween inside a sequence is controlled through its sequence: Kill,
    // Pause and Play on it do nothing.
    void Kill(bool complete = false) const;
    void Pause() const;
    void Play() const;

    // Settings: set them right after making the tween (and before putting it into a sequence, which
    // reads its delay, duration and loops when it is added).
    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    // 0 counts as 1; -1 loops forever (not inside a sequence).
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // The duration given at making is read as a speed instead (units per second; degrees per second for
    // rotations); the duration becomes distance / speed once the start value is known. Not for tweens
    // that go into a sequence.
    Tween& SetSpeedBased(bool speedBased = true);
    // Run on real time (Time::UnscaledDeltaTime), ignoring the time scale.
    Tween& SetUnscaled(bool unscaled = true);
    Tween& SetTarget(LifeWatch target);

    Tween& OnUpdate(std::function<void()> callback);
    Tween& OnStepComplete(std::function<void()> callback);
    Tween& OnComplete(std::function<void()> callback);
    Tween& OnKill(std::function<void()> callback);

    // Seconds of one loop (for a speed-based tween: 0 until it started); 0 for a dead handle.
    [[nodiscard]] float Duration() const;
    // Seconds of the whole tween, delay included; -1 for endless loops.
    [[nodiscard]] float FullDuration() const;

    friend bool operator==(const Tween& a, const Tween& b) {
        return a.m_index == b.m_index && a.m_generation == b.m_generation;
    }

protected:
    friend class Sequence;
    friend class TweenManager;
    Tween(uint32_t index, uint32_t generation) : m_index(index), m_generation(generation) {}
    [[nodiscard]] detail::TweenData* Data() const;

    uint32_t m_index = UINT32_MAX;
    uint32_t m_generation = 0;
};

namespace detail {
template <typename T>
inline constexpr bool kTweenable = std::is_same_v<T, float> || std::is_same_v<T, glm::vec2> ||
                                   std::is_same_v<T, glm::vec3> || std::is_same_v<T, glm::vec4>;

template <typename T>
glm::vec4 ToVec4(const T& v) {
    if constexpr (std::is_same_v<T, float>) {
        return {v, 0.0f, 0.0f, 0.0f};
    } else if constexpr (std::is_same_v<T, glm::vec2>) {
        return {v, 0.0f, 0.0f};
    } else if constexpr (std::is_same_v<T, glm::vec3>) {
        return {v, 0.0f};
    } else {
        return v;
    }
}

template <typename T>
T FromVec4(const glm::vec4& v) {
    if constexpr (std::is_same_v<T, float>) {
        return v.x;
    } else {
        return T(v);
    }
}

Tween MakeValueTween(std::function<glm::vec4()> getter, std::function<void(const glm::vec4&)> setter,
                     const glm::vec4& end, float duration);
// The same for a rotation (xyzw of a quaternion) and a path (xyz); the waypoints are copied into the
// tween's own storage, which a recycled tween keeps.
Tween MakeRotationTween(std::function<glm::vec4()> getter, std::function<void(const glm::vec4&)> setter,
                        const glm::quat& end, float duration);
Tween MakePathTween(std::function<glm::vec4()> getter, std::function<void(const glm::vec4&)> setter,
                    const glm::vec3* waypoints, size_t count, float duration, int resolution);
}  // namespace detail

// Tweens a value from what the getter reads when the tween starts to `end` over `duration` seconds.
template <typename T>
Tween TweenTo(std::type_identity_t<std::function<T()>> getter,
              std::type_identity_t<std::function<void(const T&)>> setter, const T& end, float duration) {
    static_assert(detail::kTweenable<T>, "TweenTo works on float, glm::vec2, glm::vec3 and glm::vec4");
    return detail::MakeValueTween(
        [get = std::move(getter)] { return detail::ToVec4<T>(get()); },
        [set = std::move(setter)](const glm::vec4& v) { set(detail::FromVec4<T>(v)); },
        detail::ToVec4<T>(end), duration);
}

// Tweens a rotation along the shortest arc (spherical interpolation). Speed-based: degrees per second.
Tween TweenRotation(std::function<glm::quat()> getter, std::function<void(const glm::quat&)> setter,
                    const glm::quat& end, float duration);

// Moves along a Catmull-Rom curve from where the getter reads at the start through every waypoint, at
// constant speed along the curve (the ease shapes the distance covered). A first waypoint equal to the
// start point is not doubled. `resolution` = length samples per segment (10 is smooth for game paths).
// Speed-based: units per second along the curve.
Tween TweenPath(std::function<glm::vec3()> getter, std::function<void(const glm::vec3&)> setter,
                std::vector<glm::vec3> waypoints, float duration, int resolution = 10);

}  // namespace platform
