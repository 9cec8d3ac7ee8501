// A sequence: a timeline of tweens and callbacks that plays as one tween (delay, loops, ease,
// callbacks, kill).
//
//   platform::Sequence flight = platform::MakeSequence();
//   flight.Append(TweenMove(key, p0, 0.3f)).AppendInterval(0.1f).Append(TweenPath(...)).OnComplete(...);
//
// Build it right after making it, before the frame's tween phase steps it: nothing can be added once it
// started. A tween added is owned and stepped by the sequence from then on; its own delay, duration and
// loops are read when it is added (endless and speed-based tweens cannot go in). Children start when
// the playhead reaches them (their start value is read then) and get their OnUpdate, OnStepComplete
// and OnComplete; they die with the sequence (their OnKill runs before the sequence's). Within one step
// entries are visited in order of their start time. Callbacks run when the playhead passes them going
// forward; a yoyo back pass sets values only, and a restart loop arms the callbacks again.
#pragma once

#include "platform/tween/Tween.hpp"

#include <functional>

namespace platform {

class Sequence : public Tween {
public:
    Sequence() = default;

    // At the end of the timeline.
    Sequence& Append(const Tween& tween);
    // At the start time of the tween added last (by Append, Join or Insert); at 0 when there is none.
    Sequence& Join(const Tween& tween);
    // At `at` seconds; the timeline grows if the tween ends after its end.
    Sequence& Insert(float at, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    // Moves everything already in the timeline later by `seconds`.
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float at, std::function<void()> callback);

private:
    friend Sequence MakeSequence();
    explicit Sequence(const Tween& tween) : Tween(tween) {}
    Sequence& Add(double at, const Tween& tween);
    Sequence& AddCallback(double at, std::function<void()> callback);
};

Sequence MakeSequence();

}  // namespace platform
