// Tween storage, the per-frame step, kills and the release of finished tweens.
#include "platform/tween/TweenManager.hpp"

#include "platform/core/Log.hpp"
#include "platform/core/Time.hpp"
#include "platform/tween/TweenData.hpp"

#include <cassert>
#include <cmath>
#include <exception>

namespace platform {

using detail::GotoResult;
using detail::kNoTween;
using detail::TweenCallback;
using detail::TweenData;
using detail::TweenKind;
using detail::TweenLife;

namespace {

// Marks a tween and its children dead without any callback (after an error inside it).
void Drop(TweenData& tween) {
    tween.life = TweenLife::Dead;
    // The exception may have cut the move short with this flag still set.
    tween.busy = false;
    if (tween.kind == TweenKind::Sequence) {
        for (const detail::SequenceEntry& entry : tween.entries) {
            if (entry.child != kNoTween) {
                Drop(TweenManager::Instance().At(entry.child));
            }
        }
    }
}

// Kill(true) ends an endless tween with its current loop: it becomes a tween of that many loops.
void EndWithCurrentLoop(TweenData& tween) {
    if (tween.loops >= 0) {
        return;
    }
    // Without a length there is no current loop to work out, and the division below would be by
    // zero, so one loop stands for all.
    if (tween.duration <= 0.0f) {
        tween.loops = 1;
        return;
    }
    // With delay 1, duration 2 and elapsed 6, local is 5 and floor(2.5) + 1 = 3 loops, so the end
    // lies at 1 + 3 * 2 = 7. During the delay local is clamped to 0, which leaves one loop.
    // Exactly on a boundary, the loop just beginning counts as the current one.
    const double local = std::max(tween.elapsed - tween.delay, 0.0);
    tween.loops = static_cast<int>(std::floor(local / tween.duration)) + 1;
}

}  // namespace

void StepAllTweens() {
    TweenManager::Instance().Step(Time::DeltaTime(), Time::UnscaledDeltaTime());
}

void KillAllTweens(bool complete) {
    TweenManager::Instance().KillAll(complete);
}

size_t ActiveTweenCount() {
    return TweenManager::Instance().ActiveCount();
}

uint64_t TweensCreated() {
    return TweenManager::Instance().CreatedCount();
}

TweenManager& TweenManager::Instance() {
    static TweenManager manager;
    return manager;
}

TweenManager::~TweenManager() = default;

Tween TweenManager::Create(TweenKind kind, TweenData*& data) {
    uint32_t index = 0;
    if (!m_free.empty()) {
        index = m_free.back();
        m_free.pop_back();
    } else {
        index = static_cast<uint32_t>(m_slots.size());
        m_slots.push_back(std::make_unique<TweenData>());
        m_slots.back()->index = index;
        // Room for every slot is reserved here, so the push_back in Release does not allocate.
        m_free.reserve(m_slots.size());
    }
    ++m_created;
    TweenData& tween = *m_slots[index];
    tween.life = TweenLife::Alive;
    tween.kind = kind;
    if (kind == TweenKind::Sequence) {
        tween.ease = Ease::Linear;
    }
    m_active.push_back(index);
    data = &tween;
    return Tween(index, tween.generation);
}

TweenData* TweenManager::Resolve(uint32_t index, uint32_t generation) const {
    if (index >= m_slots.size()) {
        return nullptr;
    }
    TweenData* tween = m_slots[index].get();
    // A dead tween still resolves until its release. After that the raised generation turns old
    // handles away, even once the slot is in use again.
    return tween->generation == generation && tween->life != TweenLife::Free ? tween : nullptr;
}

void TweenManager::Adopt(uint32_t sequence, uint32_t child) {
    // Left in m_active (the step may be walking it); the step skips it and the next release drops it.
    m_slots[child]->parent = sequence;
    // Nothing died: the flag only makes ReleaseDead do its pass, which takes the child's index out
    // of m_active.
    m_hasDead = true;
}

void TweenManager::Step(float scaled, float unscaled) {
    assert(!m_stepping && "StepAllTweens called from inside a tween callback");
    ReleaseDead();
    m_stepping = true;
    // Tweens made by callbacks during this step wait for the next frame.
    const size_t count = m_active.size();
    for (size_t i = 0; i < count; ++i) {
        // The index is looked up each round because callbacks may grow m_active. The data sits
        // behind a unique_ptr, so this reference survives growth of m_slots.
        TweenData& tween = *m_slots[m_active[i]];
        if (!tween.Alive() || tween.paused || tween.parent != kNoTween) {
            continue;
        }
        // Caught per tween, so one that throws does not cost the others their step, and m_stepping
        // is still cleared afterwards.
        try {
            StepOne(tween, scaled, unscaled);
        } catch (const std::exception& e) {
            Log::Error("Tween stopped by an error: {0}", e.what());
            Drop(tween);
            m_hasDead = true;
        } catch (...) {
            Log::Error("Tween stopped by an error: unknown error");
            Drop(tween);
            m_hasDead = true;
        }
    }
    m_stepping = false;
    ReleaseDead();
}

void TweenManager::StepOne(TweenData& tween, float scaled, float unscaled) {
    if (tween.hasTarget && tween.target.expired()) {
        Die(tween);
        return;
    }
    const double delta = tween.unscaled ? unscaled : scaled;
    if (detail::Goto(tween, tween.elapsed + delta, true) == GotoResult::Finished && tween.Alive()) {
        // Set before the callback: a Kill(true) inside OnComplete then goes straight to Die
        // instead of calling OnComplete again. Fire returns false in that case, so Die is not
        // repeated here.
        tween.completeFired = true;
        if (detail::Fire(tween, TweenCallback::Complete)) {
            Die(tween);
        }
    }
}

void TweenManager::Kill(TweenData& tween, bool complete) {
    if (!tween.Alive() || tween.parent != kNoTween) {
        return;
    }
    if (complete && !tween.completeFired) {
        if (!tween.busy) {
            // The start has to come first: a speed-based tween has no length in seconds before
            // Begin, and Span below depends on it.
            if (!tween.started && !detail::Begin(tween)) {
                Die(tween);  // its target died: nothing to complete
                return;
            }
            EndWithCurrentLoop(tween);
            if (detail::Goto(tween, tween.Span(), true) == GotoResult::Killed) {
                return;
            }
        } else {
            // Called from one of its own callbacks: set the end without running them again.
            EndWithCurrentLoop(tween);
            detail::Goto(tween, tween.Span(), false);
        }
        // Callbacks run on the way to the end may have killed or completed the tween already; this
        // prevents a second OnComplete.
        if (!tween.Alive() || tween.completeFired) {
            return;
        }
        tween.completeFired = true;
        if (!detail::Fire(tween, TweenCallback::Complete)) {
            return;
        }
    }
    Die(tween);
}

void TweenManager::Die(TweenData& tween) {
    if (!tween.Alive()) {
        return;
    }
    // Marked dead before any callback runs, so a Kill from inside OnKill returns early and OnKill
    // is not called twice.
    tween.life = TweenLife::Dead;
    m_hasDead = true;
    if (tween.kind == TweenKind::Sequence) {
        for (size_t i = 0; i < tween.entries.size(); ++i) {
            if (tween.entries[i].child != kNoTween) {
                Die(At(tween.entries[i].child));
            }
        }
    }
    detail::Fire(tween, TweenCallback::Kill);
}

void TweenManager::KillAll(bool complete) {
    // Tweens made by the OnKill callbacks of this pass are left running.
    const size_t count = m_active.size();
    for (size_t i = 0; i < count; ++i) {
        TweenData& tween = *m_slots[m_active[i]];
        if (tween.parent == kNoTween) {
            Kill(tween, complete);
        }
    }
    // During a step the release is left to the end of Step, as callbacks of these tweens may still
    // be on the stack.
    if (!m_stepping) {
        ReleaseDead();
    }
}

size_t TweenManager::ActiveCount() const {
    size_t count = 0;
    for (uint32_t index : m_active) {
        const TweenData& tween = *m_slots[index];
        // Dead and adopted tweens can linger in m_active until the next release, so both are
        // filtered out; paused ones count.
        count += tween.Alive() && tween.parent == kNoTween ? 1 : 0;
    }
    return count;
}

void TweenManager::ReleaseDead() {
    if (!m_hasDead) {
        return;
    }
    // Cleared before the walk, so a kill made by a destructor during it sets the flag again for
    // the next release.
    m_hasDead = false;
    // In place, by index: releasing destroys user callables, whose destructors may make tweens.
    size_t kept = 0;
    // The size is read each round, so tweens added by destructors are visited too. The write
    // position never passes i: a list of live, dead, live keeps its first and third entries in
    // order.
    for (size_t i = 0; i < m_active.size(); ++i) {
        const uint32_t index = m_active[i];
        TweenData& tween = *m_slots[index];
        // A nested tween matches neither branch: its index is dropped here, and its slot is freed
        // when its sequence is released.
        if (tween.life == TweenLife::Alive && tween.parent == kNoTween) {
            m_active[kept++] = index;
        } else if (tween.life == TweenLife::Dead && tween.parent == kNoTween) {
            Release(index);
        }
    }
    m_active.resize(kept);
}

void TweenManager::Release(uint32_t index) {
    TweenData& tween = *m_slots[index];
    if (tween.kind == TweenKind::Sequence) {
        for (size_t i = 0; i < tween.entries.size(); ++i) {
            if (tween.entries[i].child != kNoTween) {
                Release(tween.entries[i].child);
            }
        }
    }
    // Old handles stop resolving before any user callable is destroyed.
    ++tween.generation;
    tween.life = TweenLife::Free;
    {
        // Moved into locals that are destroyed at the closing brace, so the callables are already
        // out of the slot when their destructors run.
        std::function<glm::vec4()> getter = std::move(tween.getter);
        std::function<void(const glm::vec4&)> setter = std::move(tween.setter);
        std::function<void()> update = std::move(tween.onUpdate);
        std::function<void()> step = std::move(tween.onStepComplete);
        std::function<void()> complete = std::move(tween.onComplete);
        std::function<void()> kill = std::move(tween.onKill);
        for (detail::SequenceEntry& entry : tween.entries) {
            std::function<void()> callback = std::move(entry.callback);
        }
    }
    tween.Reset();
    // Comes last so that Create cannot hand out the slot before the destructors have run and Reset
    // has finished.
    m_free.push_back(index);
}

}  // namespace platform
