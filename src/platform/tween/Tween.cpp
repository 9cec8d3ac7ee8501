// The tween handle's calls and the generic makers.
#include "platform/tween/Tween.hpp"

#include "platform/tween/TweenData.hpp"
#include "platform/tween/TweenManager.hpp"

namespace platform {

using detail::kNoTween;
using detail::TweenCallback;
using detail::TweenData;
using detail::TweenKind;

namespace {

// Turns calls on a handle into reads and writes of the tween's pooled data, and fills in fresh
// tweens for the generic makers. A handle holds just an index and a generation, so calls resolve
// it anew through TweenManager, and a stale one yields null. A tween that has died but is not yet
// released still resolves, which is why the setters go through an extra life check. They return
// the handle for chaining even when nothing was changed. The makers store rotations and paths
// through vec4 getters and setters, so one pair of function types serves them and plain values.
TweenData* Settable(TweenData* tween) {
    return tween && tween->Alive() ? tween : nullptr;
}

void SetCallback(TweenData* tween, TweenCallback which, std::function<void()> callback) {
    if (!Settable(tween)) {
        return;
    }
    switch (which) {
        case TweenCallback::Update:
            tween->onUpdate = std::move(callback);
            break;
        case TweenCallback::StepComplete:
            tween->onStepComplete = std::move(callback);
            break;
        case TweenCallback::Complete:
            tween->onComplete = std::move(callback);
            break;
        case TweenCallback::Kill:
            tween->onKill = std::move(callback);
            break;
    }
    // One bit per callback, taken from its enum position: Update is 1, Kill is 1 << 3 = 8, so
    // setting both leaves 9. The bit tells whoever is running a callback that a new one was stored
    // meanwhile.
    tween->replacedCallbacks =
        static_cast<uint8_t>(tween->replacedCallbacks | (1u << static_cast<unsigned>(which)));
}

}  // namespace

TweenData* Tween::Data() const {
    return TweenManager::Instance().Resolve(m_index, m_generation);
}

bool Tween::IsActive() const {
    const TweenData* tween = Data();
    return tween && tween->Alive();
}

bool Tween::IsPlaying() const {
    const TweenData* tween = Data();
    return tween && tween->Alive() && !tween->paused;
}

void Tween::Kill(bool complete) const {
    if (TweenData* tween = Data()) {
        // No life check is needed before this call: the manager's Kill ignores dead tweens and
        // those owned by a sequence.
        TweenManager::Instance().Kill(*tween, complete);
    }
}

void Tween::Pause() const {
    if (TweenData* tween = Settable(Data()); tween && tween->parent == kNoTween) {
        tween->paused = true;
    }
}

void Tween::Play() const {
    if (TweenData* tween = Settable(Data()); tween && tween->parent == kNoTween) {
        tween->paused = false;
    }
}

Tween& Tween::SetEase(Ease ease) {
    if (TweenData* tween = Settable(Data())) {
        tween->ease = ease;
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (TweenData* tween = Settable(Data())) {
        // Negative values become 0, and so does NaN, because the comparison is false for it.
        tween->delay = seconds > 0.0f ? seconds : 0.0f;
    }
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (TweenData* tween = Settable(Data())) {
        // Negative counts fold into -1, the endless marker, and 0 becomes one pass: -3 gives -1, 0
        // gives 1, 4 stays 4.
        tween->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
        tween->loopType = type;
    }
    return *this;
}

Tween& Tween::SetSpeedBased(bool speedBased) {
    if (TweenData* tween = Settable(Data())) {
        assert(!tween->started && "SetSpeedBased on a tween that already started");
        assert(tween->kind != TweenKind::Sequence && "a sequence cannot be speed-based");
        // Asserts vanish in builds with NDEBUG, so the kind is tested again and a sequence keeps
        // speedBased false there too.
        tween->speedBased = speedBased && tween->kind != TweenKind::Sequence;
    }
    return *this;
}

Tween& Tween::SetUnscaled(bool unscaled) {
    if (TweenData* tween = Settable(Data())) {
        tween->unscaled = unscaled;
    }
    return *this;
}

Tween& Tween::SetTarget(LifeWatch target) {
    if (TweenData* tween = Settable(Data())) {
        // StepOne looks at target only when this flag is set, so a tween without a target is not
        // taken for one whose target died.
        tween->hasTarget = true;
        tween->target = std::move(target);
    }
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    SetCallback(Data(), TweenCallback::Update, std::move(callback));
    return *this;
}

Tween& Tween::OnStepComplete(std::function<void()> callback) {
    SetCallback(Data(), TweenCallback::StepComplete, std::move(callback));
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    SetCallback(Data(), TweenCallback::Complete, std::move(callback));
    return *this;
}

Tween& Tween::OnKill(std::function<void()> callback) {
    SetCallback(Data(), TweenCallback::Kill, std::move(callback));
    return *this;
}

float Tween::Duration() const {
    const TweenData* tween = Data();
    // Until a speed-based tween starts, its duration field holds the speed, which must not be
    // returned as seconds.
    if (!tween || (tween->speedBased && !tween->started)) {
        return 0.0f;
    }
    return tween->duration;
}

float Tween::FullDuration() const {
    const TweenData* tween = Data();
    if (!tween) {
        return 0.0f;
    }
    // Endless loops are caught before the product, where their -1 would subtract a duration.
    // Otherwise delay 0.5, duration 2 and 3 loops give 0.5 + 2 * 3 = 6.5.
    if (tween->loops < 0) {
        return -1.0f;
    }
    return tween->delay + Duration() * static_cast<float>(tween->loops);
}

namespace detail {
Tween MakeValueTween(std::function<glm::vec4()> getter, std::function<void(const glm::vec4&)> setter,
                     const glm::vec4& end, float duration) {
    TweenData* tween = nullptr;
    Tween handle = TweenManager::Instance().Create(TweenKind::Value, tween);
    tween->getter = std::move(getter);
    tween->setter = std::move(setter);
    tween->to = end;
    tween->duration = duration;
    return handle;
}

Tween MakeRotationTween(std::function<glm::vec4()> getter, std::function<void(const glm::vec4&)> setter,
                        const glm::quat& end, float duration) {
    TweenData* tween = nullptr;
    Tween handle = TweenManager::Instance().Create(TweenKind::Rotation, tween);
    tween->getter = std::move(getter);
    tween->setter = std::move(setter);
    tween->to = glm::vec4(end.x, end.y, end.z, end.w);
    tween->duration = duration;
    return handle;
}

Tween MakePathTween(std::function<glm::vec4()> getter, std::function<void(const glm::vec4&)> setter,
                    const glm::vec3* waypoints, size_t count, float duration, int resolution) {
    assert(count > 0 && "TweenPath needs at least one waypoint");
    TweenData* tween = nullptr;
    Tween handle = TweenManager::Instance().Create(TweenKind::Path, tween);
    tween->getter = std::move(getter);
    tween->setter = std::move(setter);
    // Copied, so the caller's array has to live only until this call returns.
    tween->waypoints.assign(waypoints, waypoints + count);
    tween->resolution = resolution;
    tween->duration = duration;
    // The path is built when the tween begins, which may be frames later (a delay, a sequence): its
    // storage is made now, so the frame it begins in does not allocate.
    tween->pathPoints.reserve(tween->waypoints.size() + 1);
    tween->path.Reserve(tween->waypoints.size() + 1, resolution);
    return handle;
}
}  // namespace detail

Tween TweenRotation(std::function<glm::quat()> getter, std::function<void(const glm::quat&)> setter,
                    const glm::quat& end, float duration) {
    // The vec4 carries x, y, z, w, while the glm::quat constructor takes w first, hence the
    // reordering in the setter.
    return detail::MakeRotationTween(
        [get = std::move(getter)] {
            const glm::quat q = get();
            return glm::vec4(q.x, q.y, q.z, q.w);
        },
        [set = std::move(setter)](const glm::vec4& v) { set(glm::quat(v.w, v.x, v.y, v.z)); }, end, duration);
}

Tween TweenPath(std::function<glm::vec3()> getter, std::function<void(const glm::vec3&)> setter,
                std::vector<glm::vec3> waypoints, float duration, int resolution) {
    // The fourth component is padding: the getter fills it with 0 and the setter drops it.
    return detail::MakePathTween([get = std::move(getter)] { return glm::vec4(get(), 0.0f); },
                                 [set = std::move(setter)](const glm::vec4& v) { set(glm::vec3(v)); },
                                 waypoints.data(), waypoints.size(), duration, resolution);
}

}  // namespace platform
