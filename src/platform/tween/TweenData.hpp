// The tween manager's storage for one tween, and the playback functions that move it in time.
// Internal to platform/tween: game code holds Tween and Sequence handles only.
#pragma once

#include "platform/core/Lifetime.hpp"
#include "platform/tween/CatmullRomPath.hpp"
#include "platform/tween/Ease.hpp"
#include "platform/tween/Tween.hpp"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <functional>
#include <vector>

namespace platform::detail {

inline constexpr uint32_t kNoTween = UINT32_MAX;

enum class TweenKind : uint8_t { Value, Rotation, Path, Sequence };
enum class TweenLife : uint8_t { Free, Alive, Dead };
enum class TweenCallback : uint8_t { Update, StepComplete, Complete, Kill };
enum class GotoResult : uint8_t { Running, Finished, Killed };

// One step of a sequence's timeline: a nested tween or a callback, starting at `at` seconds.
struct SequenceEntry {
    double at = 0.0;
    uint32_t child = kNoTween;  // kNoTween: a callback entry
    std::function<void()> callback;
    bool done = false;  // callback entries: already called in the current pass
};

struct TweenData {
    uint32_t index = kNoTween;  // its slot in the manager, fixed for the slot's life
    uint32_t generation = 0;
    TweenLife life = TweenLife::Free;
    TweenKind kind = TweenKind::Value;
    uint32_t parent = kNoTween;  // the sequence that owns it

    // Settings.
    Ease ease = kDefaultEase;
    LoopType loopType = LoopType::Restart;
    int loops = 1;  // -1: endless
    float delay = 0.0f;
    float duration = 0.0f;  // one loop, seconds; for speed-based tweens the speed until started
    bool speedBased = false;
    bool unscaled = false;
    bool paused = false;
    bool hasTarget = false;
    LifeWatch target;

    // Progress.
    double elapsed = 0.0;   // seconds since it began, delay included
    bool started = false;   // start value read
    bool finished = false;  // at the end of its last loop
    bool busy = false;      // moving in time right now (its callbacks may be on the stack)
    bool completeFired = false;
    int loopIndex = 0;      // sequences: the loop the playhead is in
    double playhead = 0.0;  // sequences: position on the timeline last shown

    // Values and paths: set through vec4 (xyz for paths, xyzw quaternion for rotations).
    std::function<glm::vec4()> getter;
    std::function<void(const glm::vec4&)> setter;
    glm::vec4 from{0.0f};
    glm::vec4 to{0.0f};
    std::vector<glm::vec3> waypoints;
    std::vector<glm::vec3> pathPoints;  // start + waypoints, kept to reuse its storage
    CatmullRomPath path;
    int resolution = 10;

    std::function<void()> onUpdate;
    std::function<void()> onStepComplete;
    std::function<void()> onComplete;
    std::function<void()> onKill;
    uint8_t replacedCallbacks = 0;  // bit per TweenCallback: set anew while it was running

    // Sequences: entries ordered by `at` (stable); `lastAt` is where the last Append/Join/Insert went.
    std::vector<SequenceEntry> entries;
    double lastAt = 0.0;

    // Back to a fresh tween, keeping the vectors' storage.
    void Reset();
    [[nodiscard]] bool Alive() const { return life == TweenLife::Alive; }
    // Delay plus every loop; negative for endless loops.
    [[nodiscard]] double Span() const;
};

// Moves the tween to `time` seconds since it began (delay included). With `fire`, its callbacks run
// (and time is expected to move forward); without, only values are set. The result says whether it
// reached its end or was killed on the way.
GotoResult Goto(TweenData& tween, double time, bool fire);
// Reads the start value and, for speed-based tweens, works out the duration. False when the target died.
bool Begin(TweenData& tween);
// Runs one callback. False when the tween died during it.
bool Fire(TweenData& tween, TweenCallback which);

}  // namespace platform::detail
