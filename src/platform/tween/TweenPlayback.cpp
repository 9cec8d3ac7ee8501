// Moving one tween in time: loops, eases, start values, sequence timelines and callback order.
#include "platform/tween/TweenData.hpp"

#include "platform/tween/TweenManager.hpp"

#include <glm/ext/quaternion_common.hpp>
#include <glm/ext/quaternion_trigonometric.hpp>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>

namespace platform::detail {
namespace {

// Frame times are float sums: this close to a loop's end counts as reaching it.
constexpr double kTimeTolerance = 1e-5;
// A first waypoint this close to the start point is the start point.
constexpr float kSamePoint = 1e-4f;

// The end of a tween has done and index one apart: after 3 of 3 loops, done is 3 while index stays
// 2, so the last loop remains on show.
struct LoopPosition {
    int64_t done = 0;       // loops ended
    int64_t index = 0;      // the loop being shown
    float progress = 0.0f;  // within it, 0 to 1, already mirrored for yoyo back passes
    bool finished = false;
};

// Splits the time since the delay ended into whole loops and a remainder. With a duration of 2 and
// 3 loops, local 5 gives done 2, index 2 and progress 0.5; local 6 gives done 3, index 2, progress
// 1 and finished. A negative loop count never finishes unless the length is zero.
LoopPosition Locate(const TweenData& tween, double local) {
    LoopPosition at;
    const double length = tween.duration;
    // A zero length would divide by zero below, so it ends at once, and endless loops count as a
    // single one.
    if (length <= 0.0) {
        at.done = tween.loops < 0 ? 1 : tween.loops;
        at.index = at.done - 1;
        at.progress = 1.0f;
        at.finished = true;
    } else {
        // With length 1 and local 0.999995 the sum passes 1, so the loop counts as ended. The
        // remainder is then slightly negative, which the clamp below turns into 0.
        const double loops = std::floor((local + kTimeTolerance) / length);
        if (tween.loops >= 0 && loops >= tween.loops) {
            at.done = tween.loops;
            at.index = tween.loops - 1;
            at.progress = 1.0f;
            at.finished = true;
        } else {
            at.done = static_cast<int64_t>(loops);
            at.index = at.done;
            at.progress = static_cast<float>(std::clamp((local - loops * length) / length, 0.0, 1.0));
        }
    }
    // Odd loops run backward. A yoyo with 2 loops therefore ends at index 1 with progress 1
    // mirrored to 0, back at its start value.
    if (tween.loopType == LoopType::Yoyo && at.index % 2 == 1) {
        at.progress = 1.0f - at.progress;
    }
    return at;
}

// The glm constructor takes w first, while the vec4 keeps it last.
glm::quat AsQuat(const glm::vec4& v) {
    return glm::quat(v.w, v.x, v.y, v.z);
}

// Measures the way Begin divides by the speed. Rotations are measured in degrees, so their speed
// is in degrees too.
float Distance(const TweenData& tween) {
    switch (tween.kind) {
        case TweenKind::Value:
            return glm::length(tween.to - tween.from);
        case TweenKind::Rotation: {
            // A quaternion and its negative are the same rotation, so the absolute value picks the
            // shorter way round. The cap at 1 keeps rounding errors out of acos, which would
            // return NaN. A cosine of 0.7071 gives 45 degrees, doubled to 90.
            const float cosine = std::min(std::fabs(glm::dot(AsQuat(tween.from), AsQuat(tween.to))), 1.0f);
            return glm::degrees(2.0f * std::acos(cosine));
        }
        case TweenKind::Path:
            return tween.path.Length();
        case TweenKind::Sequence:
            return 0.0f;
    }
    return 0.0f;
}

// Takes progress before easing. The result of the ease is not clamped here, so a value above 1
// carries a Value tween past its end point. An expired target is checked first so that the setter
// does not run for an object that is gone.
void Render(TweenData& tween, float progress) {
    if ((tween.hasTarget && tween.target.expired()) || !tween.setter) {
        return;
    }
    const float eased = EaseValue(tween.ease, progress);
    switch (tween.kind) {
        case TweenKind::Value:
            tween.setter(tween.from + (tween.to - tween.from) * eased);
            break;
        case TweenKind::Rotation: {
            const glm::quat q = glm::slerp(AsQuat(tween.from), AsQuat(tween.to), eased);
            tween.setter(glm::vec4(q.x, q.y, q.z, q.w));
            break;
        }
        case TweenKind::Path:
            tween.setter(glm::vec4(tween.path.PointAt(eased), 0.0f));
            break;
        case TweenKind::Sequence:
            break;
    }
}

// Fires OnStepComplete for the loops that ended between the previous time and `now`.
bool FireStepCompletes(TweenData& tween, bool wasStarted, double previous, const LoopPosition& now) {
    // At time 0 no loop has ended yet, also for a zero-length tween set back to its start.
    const int64_t before = (!wasStarted || previous <= 0.0 || previous < tween.delay)
                               ? 0
                               : Locate(tween, previous - tween.delay).done;
    // Going from 1 ended loop to 3 fires twice. Moving backward fires nothing, because before is
    // then not below done. A callback that kills the tween stops the rest.
    for (int64_t loop = before; loop < now.done; ++loop) {
        if (!Fire(tween, TweenCallback::StepComplete)) {
            return false;
        }
    }
    return true;
}

// Order matters: Begin fixes the start value and duration, Locate needs that duration, and the
// value is set before Update and StepComplete run, so callbacks see the new state. Complete is not
// fired here; the caller gets Finished and decides.
GotoResult GotoLeaf(TweenData& tween, double time, bool fire) {
    // Both old values are read before they are overwritten, since FireStepCompletes compares the
    // old time with the new one.
    const double previous = tween.elapsed;
    const bool wasStarted = tween.started;
    tween.elapsed = time;
    if (time < tween.delay) {
        // Moving back into the delay shows the start value again. A tween that has not begun has
        // no captured start value to show.
        if (wasStarted) {
            Render(tween, 0.0f);
        }
        tween.finished = false;
        return tween.Alive() ? GotoResult::Running : GotoResult::Killed;
    }
    if (!wasStarted && !Begin(tween)) {
        return tween.Alive() ? GotoResult::Running : GotoResult::Killed;
    }
    const LoopPosition now = Locate(tween, time - tween.delay);
    Render(tween, now.progress);
    tween.finished = now.finished;
    if (fire &&
        (!Fire(tween, TweenCallback::Update) || !FireStepCompletes(tween, wasStarted, previous, now))) {
        return GotoResult::Killed;
    }
    // With fire off no callback result was checked, so this catches a setter that killed the
    // tween.
    if (!tween.Alive()) {
        return GotoResult::Killed;
    }
    return now.finished ? GotoResult::Finished : GotoResult::Running;
}

// Shows the sequence's timeline at `position`. Forward, entries are visited in start order, callbacks
// run (with `fire`) and children get their callbacks; backward (or `rewind`), children are set back in
// reverse order without callbacks and callback entries past the position are armed again.
GotoResult MoveTo(TweenData& sequence, double position, bool fire, bool rewind) {
    TweenManager& manager = TweenManager::Instance();
    // An unchanged position counts as forward, so a first move to 0 still runs the entries placed
    // at 0.
    const bool forward = !rewind && position >= sequence.playhead;
    sequence.playhead = position;
    if (forward) {
        for (size_t i = 0; i < sequence.entries.size(); ++i) {
            SequenceEntry& entry = sequence.entries[i];
            if (position + kTimeTolerance < entry.at) {
                continue;
            }
            if (entry.child == kNoTween) {
                if (!entry.done) {
                    // Marked before the call, so a callback that moves the sequence again does not
                    // run itself twice. Without fire the entry is marked as well, and so is passed
                    // silently.
                    entry.done = true;
                    if (fire && entry.callback) {
                        entry.callback();
                    }
                }
            } else {
                TweenData& child = manager.At(entry.child);
                const double span = child.Span();
                // Turns the sequence position into the child's own time, its delay included. A
                // child placed at 2 with a span of 1.5 gets 1 at position 3, and 1.5 at position
                // 10.
                const double local = std::clamp(position - entry.at, 0.0, span);
                // A child already at its end is left alone, so its setter does not keep
                // overwriting a later child that drives the same value.
                if (child.finished && local >= span) {
                    continue;
                }
                const bool wasFinished = child.finished;
                const GotoResult result = Goto(child, local, fire);
                // Goto reports the finish but does not fire Complete, so it is done here, once per
                // pass, when the child goes from unfinished to finished.
                if (fire && result == GotoResult::Finished && !wasFinished && sequence.Alive()) {
                    Fire(child, TweenCallback::Complete);
                }
            }
            // A callback or a child's setter may have killed the sequence, and then the remaining
            // entries must not run.
            if (!sequence.Alive()) {
                return GotoResult::Killed;
            }
        }
        return GotoResult::Running;
    }
    // In reverse order the earliest child is set last, so when several drive the same value, the
    // earliest one's value is what remains.
    for (size_t i = sequence.entries.size(); i-- > 0;) {
        SequenceEntry& entry = sequence.entries[i];
        if (entry.child == kNoTween) {
            // An entry exactly at the position is armed again too, so a rewind to 0 lets a
            // callback at 0 run in the next loop.
            if (entry.at + kTimeTolerance > position) {
                entry.done = false;
            }
            continue;
        }
        TweenData& child = manager.At(entry.child);
        // A child that never began has changed nothing and has no start value to go back to.
        if (child.started) {
            Goto(child, std::clamp(position - entry.at, 0.0, child.Span()), false);
        }
        // Set back to (or before) its end: the next forward pass plays it again, zero-length ones too.
        if (entry.at + child.Span() + kTimeTolerance > position) {
            child.finished = false;
        }
    }
    return sequence.Alive() ? GotoResult::Running : GotoResult::Killed;
}

// Works in two steps: the time gives a loop and a progress, then the eased progress gives a
// timeline position for MoveTo. The loopIndex field remembers which loop the timeline was left in,
// so that a long step can play through the loops between.
GotoResult GotoSequence(TweenData& sequence, double time, bool fire) {
    const double previous = sequence.elapsed;
    const bool wasStarted = sequence.started;
    sequence.elapsed = time;
    if (time < sequence.delay) {
        if (wasStarted) {
            sequence.loopIndex = 0;
            MoveTo(sequence, 0.0, false, true);
        }
        sequence.finished = false;
        return sequence.Alive() ? GotoResult::Running : GotoResult::Killed;
    }
    sequence.started = true;
    const double length = sequence.duration;
    const LoopPosition now = Locate(sequence, time - sequence.delay);
    if (fire) {
        // Finish each loop that ended on the way: to its end, then a restart rewinds to the start.
        while (sequence.loopIndex < now.index) {
            // An odd yoyo loop ends at the start of the timeline. Going from loop 0 to loop 2 with
            // length 2 moves to 2, then to 0, before the final position is shown.
            const bool backPass = sequence.loopType == LoopType::Yoyo && sequence.loopIndex % 2 == 1;
            if (MoveTo(sequence, backPass ? 0.0 : length, true, false) == GotoResult::Killed) {
                return GotoResult::Killed;
            }
            ++sequence.loopIndex;
            // Only a restart has to jump back; a yoyo pass continues from where the last one
            // ended.
            if (sequence.loopType == LoopType::Restart) {
                MoveTo(sequence, 0.0, false, true);
            }
        }
    } else {
        // A silent move goes straight to the target loop without visiting the ones between.
        sequence.loopIndex = static_cast<int>(now.index);
    }
    // The ease bends the whole timeline: length 4 at an eased 0.5 shows position 2. The clamp
    // keeps an overshooting ease inside the timeline.
    const double position = std::clamp(length * EaseValue(sequence.ease, now.progress), 0.0, length);
    if (MoveTo(sequence, position, fire, false) == GotoResult::Killed) {
        return GotoResult::Killed;
    }
    sequence.finished = now.finished;
    if (fire &&
        (!Fire(sequence, TweenCallback::Update) || !FireStepCompletes(sequence, wasStarted, previous, now))) {
        return GotoResult::Killed;
    }
    return now.finished ? GotoResult::Finished : GotoResult::Running;
}

// Marks a tween as moving for as long as the scope lasts (re-entrant: restores what it found).
class BusyScope {
public:
    explicit BusyScope(TweenData& tween) : m_tween(tween), m_was(tween.busy) { tween.busy = true; }
    ~BusyScope() { m_tween.busy = m_was; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    TweenData& m_tween;
    bool m_was;
};

// Returns a reference, because Fire both empties the slot and refills it.
std::function<void()>& Slot(TweenData& tween, TweenCallback which) {
    switch (which) {
        case TweenCallback::Update:
            return tween.onUpdate;
        case TweenCallback::StepComplete:
            return tween.onStepComplete;
        case TweenCallback::Complete:
            return tween.onComplete;
        case TweenCallback::Kill:
            break;
    }
    return tween.onKill;
}

}  // namespace

// Sets the tween back to defaults but moves the containers out and in again, so their allocated
// memory is reused. The index and generation survive as well, while callbacks, getter and setter
// are dropped.
void TweenData::Reset() {
    std::vector<glm::vec3> keptWaypoints = std::move(waypoints);
    std::vector<glm::vec3> keptPoints = std::move(pathPoints);
    std::vector<SequenceEntry> keptEntries = std::move(entries);
    CatmullRomPath keptPath = std::move(path);
    const uint32_t keptIndex = index;
    const uint32_t keptGeneration = generation;
    *this = TweenData();
    index = keptIndex;
    generation = keptGeneration;
    waypoints = std::move(keptWaypoints);
    waypoints.clear();
    pathPoints = std::move(keptPoints);
    pathPoints.clear();
    entries = std::move(keptEntries);
    entries.clear();
    path = std::move(keptPath);
}

// Delay 0.5, duration 2 and 3 loops give 6.5. The -1 for endless loops is a marker for no end, not
// a time.
double TweenData::Span() const {
    if (loops < 0) {
        return -1.0;
    }
    return static_cast<double>(delay) + static_cast<double>(duration) * loops;
}

// Captures the start value when playback first gets past the delay, so the tween departs from
// whatever the value is by then. Returns false when the target is gone. Without a getter the start
// is zero.
bool Begin(TweenData& tween) {
    tween.started = true;
    if (tween.kind == TweenKind::Sequence) {
        return true;
    }
    if (tween.hasTarget && tween.target.expired()) {
        return false;
    }
    tween.from = tween.getter ? tween.getter() : glm::vec4(0.0f);
    if (tween.kind == TweenKind::Path) {
        tween.pathPoints.clear();
        tween.pathPoints.push_back(glm::vec3(tween.from));
        for (const glm::vec3& point : tween.waypoints) {
            // Only checked while the list holds just the start point: waypoints on top of the
            // start are dropped, later repeats are kept. Start (0,0,0) with waypoints (0,0,0) and
            // (5,0,0) gives two points.
            if (tween.pathPoints.size() == 1 && glm::distance(point, tween.pathPoints.front()) < kSamePoint) {
                continue;
            }
            tween.pathPoints.push_back(point);
        }
        tween.path.Build(tween.pathPoints, tween.resolution);
    }
    // Until here a speed-based tween keeps its speed in duration. A distance of 10 at speed 4
    // becomes 2.5. This replaces the speed, so running it twice would read the duration as a
    // speed. It comes after the path is built because Distance needs the path's length.
    if (tween.speedBased) {
        const float speed = tween.duration;
        tween.duration = speed > 0.0f ? Distance(tween) / speed : 0.0f;
    }
    return true;
}

// The busy mark covers the callbacks and setters run on the way as well as the move itself.
GotoResult Goto(TweenData& tween, double time, bool fire) {
    BusyScope busy(tween);
    return tween.kind == TweenKind::Sequence ? GotoSequence(tween, time, fire) : GotoLeaf(tween, time, fire);
}

// Returns whether the tween is still alive afterwards, so callers know when to stop. An empty slot
// is not a failure.
bool Fire(TweenData& tween, TweenCallback which) {
    std::function<void()>& slot = Slot(tween, which);
    if (!slot) {
        return tween.Alive();
    }
    // Run it from a local: the callback may set a new callback in its own place (kept), and the
    // std::function must not be overwritten while it runs.
    const auto bit = static_cast<uint8_t>(1u << static_cast<unsigned>(which));
    // Cleared before the call, so a bit found set afterwards means the callback was replaced while
    // it ran.
    tween.replacedCallbacks = static_cast<uint8_t>(tween.replacedCallbacks & ~bit);
    // Puts the callback back from a destructor, so this also happens when the callback throws. A
    // replaced callback wins over the old one, and a freed tween gets nothing back.
    struct Restore {
        TweenData& tween;
        std::function<void()>& slot;
        std::function<void()> running;
        uint8_t bit;
        ~Restore() {
            if ((tween.replacedCallbacks & bit) == 0 && tween.life != TweenLife::Free) {
                slot = std::move(running);
            }
        }
    } restore{tween, slot, std::move(slot), bit};
    // A moved-from std::function has no specified content, so it is emptied explicitly. Firing the
    // same callback from within itself then does nothing.
    slot = nullptr;
    restore.running();
    return tween.Alive();
}

}  // namespace platform::detail
