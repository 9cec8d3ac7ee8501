// Sequences: timeline layout (Append, Join, Insert, intervals, callbacks), children's start values,
// loops, kills and a sequence killed from its own callbacks.
#include "platform/tween/Sequence.hpp"

#include "platform/core/Lifetime.hpp"
#include "platform/core/Time.hpp"
#include "platform/tween/TweenManager.hpp"

#include <gtest/gtest.h>

#include "TweenFixture.hpp"

#include <map>
#include <string>
#include <vector>

using platform::Ease;
using platform::LoopType;
using platform::MakeSequence;
using platform::Sequence;
using platform::Time;
using platform::Tween;
using platform::TweenTo;

namespace {

// Children and notes write to one event list, so a test can compare the order and the frame of
// everything that happened in a single check. The lambdas hold this, which stays valid because
// TearDown kills the tweens first.
class TweenSequenceTest : public TweenFixture {
protected:
    void Frame(float dt) {
        StepTweens(dt);
        // Counted after the step, so callbacks running inside a frame still see the previous
        // number. That is why the log entries use frame + 1: the first frame is @1.
        ++frame;
    }
    // A linear tween of values[name] to `end`, logging its first update and its completion with the frame.
    Tween Child(const std::string& name, float end, float duration) {
        // The name is captured by value because the tween outlives this call. Reading values[name]
        // for the first time creates the entry at 0, which is therefore each child's start value.
        Tween tween = TweenTo<float>([this, name] { return values[name]; },
                                     [this, name](float v) { values[name] = v; }, end, duration)
                          .SetEase(Ease::Linear);
        tween
            .OnUpdate([this, name] {
                // The flag is never cleared, so "starts" appears once per name even when a looping
                // sequence plays the child again.
                if (!started[name]) {
                    started[name] = true;
                    events.push_back(name + " starts @" + std::to_string(frame + 1));
                }
            })
            .OnComplete([this, name] { events.push_back(name + " completes @" + std::to_string(frame + 1)); })
            .OnKill([this, name] { events.push_back(name + " killed"); });
        return tween;
    }
    // The frame number is read when the callback runs, not when the note is made.
    std::function<void()> Note(const std::string& what) {
        return [this, what] { events.push_back(what + " @" + std::to_string(frame + 1)); };
    }

    int frame = 0;
    std::map<std::string, float> values;
    std::map<std::string, bool> started;
    std::vector<std::string> events;
};

TEST_F(TweenSequenceTest, TimelineLayoutFromAppendJoinInsertAndIntervals) {
    Sequence sequence = MakeSequence();
    sequence
        .Append(Child("a", 1.0f, 1.0f))         // a: 0 .. 1
        .Join(Child("b", 1.0f, 0.5f))           // b: 0 .. 0.5
        .AppendInterval(0.5f)                   // end: 1.5
        .AppendCallback(Note("callback"))       // at 1.5
        .Insert(0.25f, Child("c", 1.0f, 0.5f))  // c: 0.25 .. 0.75
        .Join(Child("d", 1.0f, 0.25f))          // d: 0.25 .. 0.5
        .Append(Child("e", 1.0f, 0.5f))         // e: 1.5 .. 2
        .PrependInterval(0.5f);                 // everything half a second later
    sequence.OnComplete(Note("sequence completes")).OnKill(Note("sequence killed"));
    // The last child ends at 2.0, and the prepended interval moves it to 2.5.
    EXPECT_FLOAT_EQ(sequence.FullDuration(), 2.5f);
    // Twelve frames cover 3 seconds, so the last two show that nothing more happens after the end
    // at frame 10. Quarter seconds are exact in float, so the frame on which each event falls does
    // not drift.
    for (int i = 0; i < 12; ++i) {
        Frame(0.25f);
    }
    // All times are half a second later than in the layout. For example, a runs from 0.5 to 1.5
    // and so starts on frame 2 and completes on frame 6, and the callback at 2.0 falls on frame 8,
    // ahead of e, which starts at the same moment. The kill notices come last, children in the
    // order they were added, then the sequence.
    EXPECT_EQ(events, (std::vector<std::string>{
                          "a starts @2", "b starts @2", "c starts @3", "d starts @3", "b completes @4",
                          "d completes @4", "c completes @5", "a completes @6", "callback @8", "e starts @8",
                          "e completes @10", "sequence completes @10", "a killed", "b killed", "c killed",
                          "d killed", "e killed", "sequence killed @10"}));
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(TweenSequenceTest, ChildReadsItsStartValueWhenThePlayheadReachesIt) {
    float x = 0.0f;
    auto get = [&] { return x; };
    auto set = [&](float v) { x = v; };
    // Both tweens are made while x is 0. The second must start from the 10 left by the first,
    // giving 15 at its middle; a start value read at creation would give 10 there. The returned
    // handle is dropped, and the sequence plays on regardless.
    MakeSequence()
        .Append(TweenTo<float>(get, set, 10.0f, 1.0f).SetEase(Ease::Linear))
        .Append(TweenTo<float>(get, set, 20.0f, 1.0f).SetEase(Ease::Linear));
    std::vector<float> seen;
    for (int i = 0; i < 4; ++i) {
        Frame(0.5f);
        seen.push_back(x);
    }
    EXPECT_EQ(seen, (std::vector<float>{5.0f, 10.0f, 15.0f, 20.0f}));
}

TEST_F(TweenSequenceTest, OneLongFrameRunsEveryChildAndCallbackInOrder) {
    Sequence sequence = MakeSequence();
    sequence.Append(Child("a", 1.0f, 0.5f)).AppendCallback(Note("middle")).Append(Child("b", 2.0f, 0.5f));
    // The frame is five times as long as the whole sequence, yet no start, completion or callback
    // may be skipped or change places.
    Frame(5.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"a starts @1", "a completes @1", "middle @1", "b starts @1",
                                                "b completes @1", "a killed", "b killed"}));
    EXPECT_FLOAT_EQ(values["a"], 1.0f);
    EXPECT_FLOAT_EQ(values["b"], 2.0f);
}

TEST_F(TweenSequenceTest, RestartLoopsRewindAndRunCallbacksAgain) {
    int steps = 0;
    Sequence sequence = MakeSequence();
    sequence.InsertCallback(0.0f, Note("begin"))
        .Append(Child("a", 10.0f, 1.0f))
        .Append(Child("z", 5.0f, 0.0f))  // zero length: plays (and completes) once per loop
        .AppendCallback(Note("end"));
    sequence.SetLoops(2).OnStepComplete([&] { ++steps; });
    std::vector<float> seen;
    for (int i = 0; i < 4; ++i) {
        Frame(0.5f);
        seen.push_back(values["a"]);
    }
    // The second frame lands exactly on the end of the first pass and rewinds at once, so 0 is
    // seen and not 10. The last pass has no rewind after it and stays at 10.
    EXPECT_EQ(seen, (std::vector<float>{5.0f, 0.0f, 5.0f, 10.0f}));
    EXPECT_EQ(steps, 2);
    // "begin @2" belongs to the second pass, which opens in the same frame that closes the first.
    // The child z has no length but still completes on frames 2 and 4, once per pass.
    EXPECT_EQ(events, (std::vector<std::string>{"begin @1", "a starts @1", "a completes @2", "z starts @2",
                                                "z completes @2", "end @2", "begin @2", "a completes @4",
                                                "z completes @4", "end @4", "a killed", "z killed"}));
    EXPECT_FLOAT_EQ(values["z"], 5.0f);
}

TEST_F(TweenSequenceTest, YoyoBackPassSetsValuesWithoutCallbacks) {
    Sequence sequence = MakeSequence();
    sequence.InsertCallback(0.0f, Note("begin")).Append(Child("a", 10.0f, 1.0f)).AppendCallback(Note("end"));
    sequence.SetLoops(3, LoopType::Yoyo);
    std::vector<float> seen;
    for (int i = 0; i < 6; ++i) {
        Frame(0.5f);
        seen.push_back(values["a"]);
    }
    // The three passes run forward, back and forward. Unlike a restart, the turn at frame 2 keeps
    // the value at 10, since the back pass begins there.
    EXPECT_EQ(seen, (std::vector<float>{5.0f, 10.0f, 5.0f, 0.0f, 5.0f, 10.0f}));
    // Frames 3 and 4 bring no completion and no "end", although the values move. "begin @4" comes
    // from the third pass, which starts as the back pass reaches 0.
    EXPECT_EQ(events, (std::vector<std::string>{"begin @1", "a starts @1", "a completes @2", "end @2",
                                                "begin @4", "a completes @6", "end @6", "a killed"}));
}

TEST_F(TweenSequenceTest, KillCompleteFinishesEveryChildKillLeavesThemWhereTheyAre) {
    Sequence completed = MakeSequence();
    completed.Append(Child("a", 1.0f, 1.0f)).AppendCallback(Note("callback")).Append(Child("b", 2.0f, 1.0f));
    completed.OnComplete(Note("sequence completes")).OnKill(Note("sequence killed"));
    Frame(0.5f);
    // Drops the start of a, so the list below holds only what Kill(true) itself causes.
    events.clear();
    completed.Kill(true);
    EXPECT_FLOAT_EQ(values["a"], 1.0f);
    EXPECT_FLOAT_EQ(values["b"], 2.0f);
    // Kill(true) plays out the rest of the timeline: b has not been reached yet but still starts
    // and completes. Only then do the kill notices follow.
    EXPECT_EQ(events, (std::vector<std::string>{"a completes @2", "callback @2", "b starts @2",
                                                "b completes @2", "sequence completes @2", "a killed",
                                                "b killed", "sequence killed @2"}));

    events.clear();
    Sequence stopped = MakeSequence();
    stopped.Append(Child("c", 1.0f, 1.0f)).Append(Child("d", 1.0f, 1.0f));
    stopped.OnKill(Note("sequence killed"));
    Frame(0.5f);
    stopped.Kill();
    // A plain Kill leaves c at 0.5, halfway through its second. The child d hears of the kill even
    // though it never started.
    EXPECT_FLOAT_EQ(values["c"], 0.5f);
    EXPECT_EQ(events,
              (std::vector<std::string>{"c starts @2", "c killed", "d killed", "sequence killed @3"}));
    EXPECT_FALSE(started["d"]);
}

TEST_F(TweenSequenceTest, SequenceCallbackMayKillItsOwnSequence) {
    Sequence sequence;
    sequence = MakeSequence();
    // The callback captures the handle by reference, so the handle has to stay in scope while the
    // sequence plays.
    sequence.Append(Child("a", 1.0f, 0.5f))
        .AppendCallback([&] {
            events.push_back("kill it");
            sequence.Kill(true);
        })
        .Append(Child("b", 1.0f, 0.5f));
    sequence.OnComplete(Note("sequence completes"));
    Frame(0.5f);
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_FLOAT_EQ(values["b"], 1.0f);  // set to its end without its callbacks
    // A kill from inside its own callback differs from one made outside: b reports neither start
    // nor completion. The sequence still completes once, and each child is killed once.
    EXPECT_EQ(events, (std::vector<std::string>{"a starts @1", "a completes @1", "kill it",
                                                "sequence completes @1", "a killed", "b killed"}));
}

TEST_F(TweenSequenceTest, ChildrenAreControlledThroughTheirSequence) {
    Tween child = Child("a", 1.0f, 1.0f);
    Sequence sequence = MakeSequence();
    sequence.Append(child).SetDelay(0.5f);
    // Once appended, the child belongs to the sequence, and both calls have no effect: it stays
    // active here and goes on to move below.
    child.Kill();
    child.Pause();
    EXPECT_TRUE(child.IsActive());
    // The sequence counts as the one active tween; its child is not counted separately.
    EXPECT_EQ(platform::ActiveTweenCount(), 1u);
    Frame(0.25f);
    EXPECT_FALSE(started["a"]);  // the sequence's delay
    Frame(0.75f);
    // The two frames add up to 1 second, of which the delay takes 0.5. The remaining 0.5 brings
    // the one-second child halfway.
    EXPECT_FLOAT_EQ(values["a"], 0.5f);
    sequence.Kill();
    EXPECT_FALSE(child.IsActive());
}

TEST_F(TweenSequenceTest, DeadTargetKillsTheSequence) {
    platform::Lifetime owner;
    Sequence sequence = MakeSequence();
    sequence.Append(Child("a", 1.0f, 1.0f)).SetTarget(owner.Watch());
    Frame(0.5f);
    owner.End();
    // This frame would have carried a to 1.0. The ended owner is noticed before the sequence
    // moves, so the value stays at 0.5.
    Frame(0.5f);
    EXPECT_FLOAT_EQ(values["a"], 0.5f);
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_EQ(events.back(), "a killed");
}

TEST_F(TweenSequenceTest, NestedSequenceAndEmptySequence) {
    Sequence inner = MakeSequence();
    inner.Append(Child("a", 1.0f, 0.5f)).AppendCallback(Note("inner end"));
    Sequence outer = MakeSequence();
    // The inner sequence takes its own length of 0.5 on the outer timeline, so 0.5 + 0.5 + 0.5
    // gives 1.5.
    outer.AppendInterval(0.5f).Append(inner).Append(Child("b", 1.0f, 0.5f));
    EXPECT_FLOAT_EQ(outer.FullDuration(), 1.5f);

    bool emptyDone = false;
    MakeSequence().OnComplete([&] { emptyDone = true; });
    Frame(0.5f);
    // With nothing to play, the length is zero and completion comes on the first frame, not never.
    EXPECT_TRUE(emptyDone);
    Frame(0.5f);
    Frame(0.5f);
    // The inner callback at 1.0 runs before b, which starts at the same time. Killing the outer
    // sequence reaches a through the inner one.
    EXPECT_EQ(events, (std::vector<std::string>{"a starts @1", "a completes @2", "inner end @2",
                                                "b starts @2", "b completes @3", "a killed", "b killed"}));
}

}  // namespace
