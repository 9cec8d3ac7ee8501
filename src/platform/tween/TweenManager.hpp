// Owns every tween and steps them once per frame, in the tween phase (after the routines).
#pragma once

#include "platform/tween/Tween.hpp"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

namespace detail {
enum class TweenKind : uint8_t;
}

// Steps every running tween once: scaled ones by Time::DeltaTime(), unscaled ones by
// Time::UnscaledDeltaTime(), in the order they were made. Called by the frame.
void StepAllTweens();
// Kills every tween (OnKill runs; with `complete`, each first jumps to its end). Tests and scene resets.
void KillAllTweens(bool complete = false);
// Tweens alive outside sequences (a sequence counts once).
[[nodiscard]] size_t ActiveTweenCount();
// Tweens made so far (sequences and their parts included; never goes down).
[[nodiscard]] uint64_t TweensCreated();

// The store behind the handles. Tween storage is pooled: a finished tween's slot (with its vectors'
// capacity) serves the next one, so steady-state frames do not allocate. Slots are released only at
// the start and end of StepAllTweens, never while callbacks run, so a tween's data stays put while
// any of its callbacks is on the stack.
class TweenManager {
public:
    static TweenManager& Instance();

    TweenManager() = default;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;
    ~TweenManager();

    // A fresh top-level tween with default settings; `data` receives its storage.
    Tween Create(detail::TweenKind kind, detail::TweenData*& data);
    // The tween behind a handle, alive or dead but not yet released; nullptr once released.
    [[nodiscard]] detail::TweenData* Resolve(uint32_t index, uint32_t generation) const;
    [[nodiscard]] detail::TweenData& At(uint32_t index) const { return *m_slots[index]; }
    [[nodiscard]] uint32_t IndexOf(const detail::TweenData& data) const;

    // Moves a top-level tween into a sequence: it is stepped through the sequence from now on.
    void Adopt(uint32_t sequence, uint32_t child);

    void Step(float scaled, float unscaled);
    void Kill(detail::TweenData& tween, bool complete);
    // Ends a tween (and, for a sequence, its children first): marks it dead and calls OnKill.
    void Die(detail::TweenData& tween);
    void KillAll(bool complete);
    [[nodiscard]] size_t ActiveCount() const;
    [[nodiscard]] uint64_t CreatedCount() const { return m_created; }

private:
    void StepOne(detail::TweenData& tween, float scaled, float unscaled);
    void ReleaseDead();
    void Release(uint32_t index);

    std::vector<std::unique_ptr<detail::TweenData>> m_slots;
    std::vector<uint32_t> m_free;
    std::vector<uint32_t> m_active;  // top-level tweens in the order they were made
    uint64_t m_created = 0;
    bool m_stepping = false;
    bool m_hasDead = false;
};

}  // namespace platform
