// Building a sequence's timeline.
#include "platform/tween/Sequence.hpp"

#include "platform/tween/TweenData.hpp"
#include "platform/tween/TweenManager.hpp"

#include <algorithm>
#include <cassert>

namespace platform {

using detail::kNoTween;
using detail::SequenceEntry;
using detail::TweenData;
using detail::TweenKind;

namespace {

// A sequence that may still be built, or nullptr.
TweenData* Buildable(TweenData* sequence) {
    // An empty handle or a sequence that is no longer alive makes the building calls do nothing
    // instead of failing.
    if (!sequence || !sequence->Alive()) {
        return nullptr;
    }
    assert(!sequence->started &&
           "a sequence cannot change once it started: build it in the frame it is made");
    // Where asserts are compiled out, a late change is ignored and the running timeline stays as
    // it was.
    return sequence->started ? nullptr : sequence;
}

// Keeps the entries ordered by start time. upper_bound places a new entry behind those with the
// same time, so entries that start together keep the order in which they were added.
void InsertSorted(TweenData& sequence, SequenceEntry entry) {
    auto at = std::upper_bound(sequence.entries.begin(), sequence.entries.end(), entry.at,
                               [](double value, const SequenceEntry& e) { return value < e.at; });
    sequence.entries.insert(at, std::move(entry));
}

}  // namespace

Sequence MakeSequence() {
    TweenData* tween = nullptr;
    return Sequence(TweenManager::Instance().Create(TweenKind::Sequence, tween));
}

// The current end becomes the start time. After a tween of 0.3 s and an interval of 0.1 s, the
// next one starts at 0.4. The 0.0 for a missing sequence has no effect, because Add rejects that
// case.
Sequence& Sequence::Append(const Tween& tween) {
    const TweenData* sequence = Data();
    return Add(sequence ? sequence->duration : 0.0, tween);
}

// lastAt moves only with tweens. After an interval or a callback, the joined tween therefore still
// starts together with the previous tween, not at the end of the timeline.
Sequence& Sequence::Join(const Tween& tween) {
    const TweenData* sequence = Data();
    return Add(sequence ? sequence->lastAt : 0.0, tween);
}

Sequence& Sequence::Insert(float at, const Tween& tween) {
    return Add(std::max(at, 0.0f), tween);
}

// Append, Join and Insert all end here. Everything is checked before the child is touched, so a
// refused tween remains an independent one and the timeline is unchanged.
Sequence& Sequence::Add(double at, const Tween& tween) {
    TweenData* sequence = Buildable(Data());
    TweenData* child = tween.Data();
    if (!sequence || !child || !child->Alive()) {
        return *this;
    }
    // Worked out apart from the asserts so that the same rules also hold in builds without them. A
    // negative loop count means endless, which would give the timeline no end.
    const bool usable = child != sequence && child->parent == kNoTween && !child->started &&
                        child->loops >= 0 && !child->speedBased;
    assert(child != sequence && "a sequence cannot contain itself");
    assert(child->parent == kNoTween && "this tween is already in a sequence");
    assert(!child->started && "only a tween that has not started yet can go into a sequence");
    assert(child->loops >= 0 && "an endless tween cannot go into a sequence");
    assert(!child->speedBased &&
           "a speed-based tween cannot go into a sequence: its length is unknown until it starts");
    if (!usable) {
        return *this;
    }
    TweenManager::Instance().Adopt(sequence->index, child->index);
    // A pause set before the tween was added is dropped.
    child->paused = false;
    child->elapsed = 0.0;  // a delay it began counting at the top level starts again on the timeline
    SequenceEntry entry;
    entry.at = at;
    entry.child = child->index;
    InsertSorted(*sequence, std::move(entry));
    sequence->lastAt = at;
    // The timeline only ever grows. With a duration of 1.0, a child at 0.5 with a span of 0.3 ends
    // at 0.8 and changes nothing; at 0.9 it would extend the timeline to 1.2.
    sequence->duration =
        static_cast<float>(std::max(static_cast<double>(sequence->duration), at + child->Span()));
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (TweenData* sequence = Buildable(Data())) {
        // Only the end moves and no entry is stored. A negative interval counts as 0, so it cannot
        // cut into tweens already placed.
        sequence->duration += std::max(seconds, 0.0f);
    }
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    TweenData* sequence = Buildable(Data());
    if (!sequence || seconds <= 0.0f) {
        return *this;
    }
    // Every entry moves by the same amount, so the order holds without sorting again. lastAt moves
    // as well, to keep Join aligned with the tween added last.
    for (SequenceEntry& entry : sequence->entries) {
        entry.at += seconds;
    }
    sequence->lastAt += seconds;
    sequence->duration += seconds;
    return *this;
}

// Placed at the current end without lengthening the timeline, so a tween appended next starts at
// the same time and comes after it in the entries.
Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    const TweenData* sequence = Data();
    return AddCallback(sequence ? sequence->duration : 0.0, std::move(callback));
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> callback) {
    return AddCallback(std::max(at, 0.0f), std::move(callback));
}

Sequence& Sequence::AddCallback(double at, std::function<void()> callback) {
    if (TweenData* sequence = Buildable(Data())) {
        SequenceEntry entry;
        entry.at = at;
        entry.callback = std::move(callback);
        InsertSorted(*sequence, std::move(entry));
        // A callback beyond the end extends the timeline to its own time, so the playhead can
        // reach it. lastAt is left alone.
        sequence->duration = static_cast<float>(std::max(static_cast<double>(sequence->duration), at));
    }
    return *this;
}

}  // namespace platform
