// Single tweens: loops, yoyo, delays and start values, speed-based length, time scale, callback order,
// kills, dead targets, and changes made from inside callbacks.
#include "platform/tween/Tween.hpp"

#include "platform/core/Lifetime.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Time.hpp"
#include "platform/tween/TweenManager.hpp"

#include <gtest/gtest.h>

#include <glm/ext/quaternion_trigonometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include "TweenFixture.hpp"

#include <stdexcept>
#include <string>
#include <vector>

using platform::Ease;
using platform::LoopType;
using platform::Time;
using platform::Tween;
using platform::TweenTo;

namespace {

// Fixture for single tweens. The callbacks made here capture `this`, so they read and write the
// fields below for as long as their tween lives. Two tweens from Float share `value`, so a test
// that needs a second independent number makes its own with TweenTo.
class TweenTest : public TweenFixture {
protected:
    void Frame(float dt) { StepTweens(dt); }
    // value: 0 -> end, linear, counting every set.
    Tween Float(float end, float duration) {
        // The start is whatever the getter returns when the tween reads it, so a test that sets
        // `value` first starts from there. Linear easing keeps the expected numbers plain
        // fractions: 0 -> 10 over 1 s stands at 2.5 after 0.25 s.
        return TweenTo<float>([this] { return value; },
                              [this](float v) {
                                  // `sets` is kept apart from `value` so that a test can prove the
                                  // setter was not called, which an unchanged value alone would
                                  // not show.
                                  value = v;
                                  ++sets;
                              },
                              end, duration)
            .SetEase(Ease::Linear);
    }
    // Records every callback of the tween into `trace` as "<name>:<kind>".
    void Trace(Tween tween, const std::string& name) {
        // The handle comes by value but refers to the caller's tween. Each setter holds one
        // callback, so a test that calls OnUpdate or OnComplete after Trace replaces the traced
        // one and must push its own entry. `name` is copied into the lambdas because they outlive
        // this call.
        tween.OnUpdate([this, name] { trace.push_back(name + ":update"); })
            .OnStepComplete([this, name] { trace.push_back(name + ":step"); })
            .OnComplete([this, name] { trace.push_back(name + ":complete"); })
            .OnKill([this, name] { trace.push_back(name + ":kill"); });
    }
    // Empties the trace as it returns it, so each expectation sees only what was recorded since
    // the last take.
    std::vector<std::string> TakeTrace() { return std::exchange(trace, {}); }

    float value = 0.0f;
    int sets = 0;
    std::vector<std::string> trace;
};

struct LoopCase {
    const char* name;
    // 0 plays once, like 1, and -1 goes on without end.
    int loops;
    LoopType type;
    float frameTime;
    // The number of entries is also the number of frames the test runs.
    std::vector<float> values;  // after each frame (0 -> 10 over 1 s, linear)
    // Total over all the frames; the end of the last loop counts too.
    int stepCompletes;
    bool activeAfter;
};

class TweenLoopTable : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoopTable, ValuesPerFrameAndLoopEnds) {
    const LoopCase& c = GetParam();
    int steps = 0;
    // The handle is kept so that IsActive can be asked after the last frame, when a finite tween
    // has already ended.
    Tween tween = Float(10.0f, 1.0f).SetLoops(c.loops, c.type).OnStepComplete([&] { ++steps; });
    for (size_t frame = 0; frame < c.values.size(); ++frame) {
        Frame(c.frameTime);
        EXPECT_NEAR(value, c.values[frame], 1e-4f) << "frame " << frame + 1;
    }
    EXPECT_EQ(steps, c.stepCompletes);
    EXPECT_EQ(tween.IsActive(), c.activeAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Loops, TweenLoopTable,
    ::testing::Values(LoopCase{"Once", 1, LoopType::Restart, 0.25f, {2.5f, 5.0f, 7.5f, 10.0f}, 1, false},
                      LoopCase{"ZeroIsOnce", 0, LoopType::Restart, 0.5f, {5.0f, 10.0f}, 1, false},
                      LoopCase{
                          "RestartTwice", 2, LoopType::Restart, 0.5f, {5.0f, 0.0f, 5.0f, 10.0f}, 2, false},
                      LoopCase{"YoyoTwice", 2, LoopType::Yoyo, 0.5f, {5.0f, 10.0f, 5.0f, 0.0f}, 2, false},
                      LoopCase{"YoyoThrice", 3, LoopType::Yoyo, 0.5f, {5, 10, 5, 0, 5, 10}, 3, false},
                      LoopCase{"YoyoUneven", 2, LoopType::Yoyo, 0.75f, {7.5f, 5.0f, 0.0f}, 2, false},
                      LoopCase{"Endless", -1, LoopType::Restart, 0.5f, {5, 0, 5, 0, 5, 0, 5, 0}, 4, true},
                      LoopCase{"FrameSpansLoops", 3, LoopType::Restart, 2.5f, {5.0f, 10.0f}, 3, false}),
    [](const ::testing::TestParamInfo<LoopCase>& param) { return std::string(param.param.name); });

TEST_F(TweenTest, CallbacksRunInOrderEachStep) {
    Tween tween = Float(10.0f, 1.0f).SetLoops(2);
    Trace(tween, "t");
    Frame(0.5f);
    EXPECT_EQ(TakeTrace(), (std::vector<std::string>{"t:update"}));
    Frame(0.5f);
    EXPECT_EQ(TakeTrace(), (std::vector<std::string>{"t:update", "t:step"}));
    Frame(0.5f);
    Frame(0.5f);
    // Two frames are taken together: the first adds one update, the second ends the last loop.
    // Complete comes after that loop's step, and kill closes the list even though nobody called
    // Kill.
    EXPECT_EQ(TakeTrace(),
              (std::vector<std::string>{"t:update", "t:update", "t:step", "t:complete", "t:kill"}));
    EXPECT_FALSE(tween.IsActive());
    // One more frame after the end shows that a finished tween calls nothing.
    Frame(0.5f);
    EXPECT_TRUE(trace.empty());
}

TEST_F(TweenTest, StartValueIsReadWhenTheDelayEnds) {
    value = 1.0f;
    Float(5.0f, 1.0f).SetDelay(0.5f);
    Frame(0.25f);
    // During the delay the setter is not called, so other code can go on moving the value.
    EXPECT_EQ(sets, 0);
    value = 3.0f;  // moved by someone else before the tween starts
    Frame(0.25f);
    // This frame uses up the delay exactly (0.25 + 0.25 = 0.5) and leaves no time for movement, so
    // the value is the start just read.
    EXPECT_FLOAT_EQ(value, 3.0f);
    Frame(0.5f);
    // Halfway from 3 to 5. A start read when the tween was made would have given 1 + 4 * 0.5 = 3.
    EXPECT_FLOAT_EQ(value, 4.0f);
    Frame(0.5f);
    EXPECT_FLOAT_EQ(value, 5.0f);
}

TEST_F(TweenTest, SpeedBasedDurationIsDistanceOverSpeed) {
    // With SetSpeedBased the second argument is units per second, not seconds: 6 units at 3 per
    // second take 2 s. The length needs the start value, hence the 0 before the first frame.
    Tween flat = Float(6.0f, 3.0f).SetSpeedBased();
    EXPECT_FLOAT_EQ(flat.Duration(), 0.0f);  // unknown until it starts
    glm::vec3 position(0.0f);
    // For a vector the distance is the straight length: (3, 4, 0) is 5 long, so 5 units per second
    // give 1 s.
    Tween spatial = TweenTo<glm::vec3>([&] { return position; }, [&](const glm::vec3& p) { position = p; },
                                       glm::vec3(3.0f, 4.0f, 0.0f), 5.0f)
                        .SetSpeedBased()
                        .SetEase(Ease::Linear);
    float still = 2.0f;
    bool stillDone = false;
    // Start and end are both 2, so the distance is 0. The returned handle is dropped, and the
    // tween runs without it.
    TweenTo<float>([&] { return still; }, [&](float v) { still = v; }, 2.0f, 1.5f)
        .SetSpeedBased()
        .OnComplete([&] { stillDone = true; });

    Frame(0.5f);
    EXPECT_FLOAT_EQ(flat.Duration(), 2.0f);
    EXPECT_FLOAT_EQ(spatial.Duration(), 1.0f);
    EXPECT_FLOAT_EQ(value, 1.5f);
    EXPECT_NEAR(position.x, 1.5f, 1e-5f);
    EXPECT_TRUE(stillDone);  // no distance: ends in its first step
    // After 1.0 s in all, the 1 s vector tween is over while the 2 s one is only halfway.
    Frame(0.5f);
    EXPECT_FALSE(spatial.IsActive());
    EXPECT_TRUE(flat.IsActive());
    Frame(1.0f);
    EXPECT_FALSE(flat.IsActive());
    EXPECT_FLOAT_EQ(value, 6.0f);
}

TEST_F(TweenTest, ScaledTweenStandsStillAtTimeScaleZeroUnscaledDoesNot) {
    float real = 0.0f;
    TweenTo<float>([&] { return real; }, [&](float v) { real = v; }, 10.0f, 1.0f)
        .SetEase(Ease::Linear)
        .SetUnscaled();
    Float(10.0f, 1.0f);
    // At scale 0 the scaled tween gets no time from the frame, while the unscaled one takes the
    // full 0.25 s and reaches 2.5.
    Time::SetTimeScale(0.0f);
    Frame(0.25f);
    EXPECT_FLOAT_EQ(real, 2.5f);
    EXPECT_FLOAT_EQ(value, 0.0f);
    // At scale 2 the 0.25 s frame counts as 0.5 s for the scaled tween, which goes from 0 to 5.
    // The unscaled one adds its plain 0.25 s and arrives at 5 as well.
    Time::SetTimeScale(2.0f);
    Frame(0.25f);
    EXPECT_FLOAT_EQ(real, 5.0f);
    EXPECT_FLOAT_EQ(value, 5.0f);
}

TEST_F(TweenTest, KillStopsWhereItIsAndKillCompleteJumpsToTheEnd) {
    Tween stopped = Float(10.0f, 1.0f);
    Trace(stopped, "a");
    Frame(0.5f);
    // Drops the update of the frame above, so the next check sees only what Kill itself calls.
    TakeTrace();
    stopped.Kill();
    EXPECT_EQ(TakeTrace(), (std::vector<std::string>{"a:kill"}));
    EXPECT_FALSE(stopped.IsActive());
    stopped.Kill(true);  // dead handle: nothing
    // Setters on a dead handle can still be chained but change nothing: "late" does not show up in
    // the trace below.
    stopped.SetEase(Ease::InBack).OnComplete([this] { trace.push_back("late"); });
    Frame(0.5f);
    EXPECT_FLOAT_EQ(value, 5.0f);
    EXPECT_TRUE(trace.empty());

    float yoyo = 0.0f;
    Tween completed = TweenTo<float>([&] { return yoyo; }, [&](float v) { yoyo = v; }, 10.0f, 1.0f)
                          .SetLoops(2, LoopType::Yoyo);
    Trace(completed, "b");
    Frame(0.5f);
    TakeTrace();
    // Completing from the middle of the first loop passes both loop ends: two steps, but one
    // update, because the value is set once, at the final position.
    completed.Kill(true);
    EXPECT_FLOAT_EQ(yoyo, 0.0f);  // the end of an even yoyo is its start
    EXPECT_EQ(TakeTrace(),
              (std::vector<std::string>{"b:update", "b:step", "b:step", "b:complete", "b:kill"}));
}

TEST_F(TweenTest, KillCompleteBeforeTheFirstStepReadsTheStartAndEnds) {
    value = 2.0f;
    Tween tween = Float(4.0f, 1.0f).SetLoops(-1);
    Trace(tween, "t");
    // No frame has run, so Kill(true) has to read the start and make the only update itself. It
    // must also end an endless tween, which has no last loop to jump to.
    tween.Kill(true);
    EXPECT_FLOAT_EQ(value, 4.0f);  // endless: the end of its current loop
    EXPECT_EQ(TakeTrace(), (std::vector<std::string>{"t:update", "t:step", "t:complete", "t:kill"}));
}

TEST_F(TweenTest, KillFromItsOwnCallbacks) {
    Tween selfComplete = Float(10.0f, 1.0f);
    Trace(selfComplete, "a");
    // Replaces the update callback from Trace; the step, complete and kill entries stay traced.
    selfComplete.OnUpdate([&] {
        trace.push_back("a:update");
        selfComplete.Kill(true);
    });
    Frame(0.25f);
    EXPECT_FLOAT_EQ(value, 10.0f);
    // Completing from inside OnUpdate does not call OnUpdate again, which would recurse, and this
    // path records no step entry. The value still jumps to its end of 10.
    EXPECT_EQ(TakeTrace(), (std::vector<std::string>{"a:update", "a:complete", "a:kill"}));

    float other = 0.0f;
    Tween selfKill = TweenTo<float>([&] { return other; }, [&](float v) { other = v; }, 1.0f, 0.5f);
    Trace(selfKill, "b");
    // The tween is already completing here, so neither Kill adds anything: complete and kill each
    // appear once.
    selfKill.OnComplete([&] {
        trace.push_back("b:complete");
        selfKill.Kill(true);
        selfKill.Kill();
    });
    Frame(0.5f);
    EXPECT_EQ(TakeTrace(), (std::vector<std::string>{"b:update", "b:step", "b:complete", "b:kill"}));
}

TEST_F(TweenTest, DeadTargetKillsTheTweenWithoutCompletingIt) {
    auto owner = std::make_unique<platform::Lifetime>();
    Tween tween = Float(10.0f, 1.0f).SetTarget(owner->Watch());
    Trace(tween, "t");
    Frame(0.25f);
    TakeTrace();
    const int setsBefore = sets;
    // From here the watched lifetime is gone. The next frame must notice that before it writes, as
    // a real target's setter would touch freed memory.
    owner.reset();
    Frame(0.25f);
    EXPECT_EQ(sets, setsBefore);
    // OnKill still runs for a dead target; update, step and complete do not.
    EXPECT_EQ(TakeTrace(), (std::vector<std::string>{"t:kill"}));
    EXPECT_FALSE(tween.IsActive());

    platform::Lifetime gone;
    Tween late = Float(10.0f, 1.0f).SetTarget(gone.Watch());
    Trace(late, "late");
    // End marks the lifetime as over while the object itself still exists. Kill(true) then may not
    // jump to the end value: it kills without setting anything.
    gone.End();
    late.Kill(true);
    EXPECT_EQ(TakeTrace(), (std::vector<std::string>{"late:kill"}));
    EXPECT_EQ(sets, setsBefore);
}

TEST_F(TweenTest, TweensMadeOrKilledInCallbacks) {
    float earlier = 0.0f;
    float later = 0.0f;
    float spawned = 0.0f;
    Tween first = TweenTo<float>([&] { return earlier; }, [&](float v) { earlier = v; }, 1.0f, 10.0f);
    Trace(first, "first");
    // The order of creation matters: `first`, `killer` and `last` step in that order. `killer`
    // lasts exactly one 0.25 s frame, so its OnComplete runs after `first` has moved and before
    // `last` has.
    Tween killer = Float(10.0f, 0.25f);
    Tween last = TweenTo<float>([&] { return later; }, [&](float v) { later = v; }, 1.0f, 10.0f);
    Trace(last, "last");
    // Declared outside the callback, so the handle made inside it can still be checked afterwards.
    Tween child;
    killer.OnComplete([&] {
        first.Kill();
        last.Kill();
        child = TweenTo<float>([&] { return spawned; }, [&](float v) { spawned = v; }, 1.0f, 0.5f)
                    .SetEase(Ease::Linear);
    });
    Frame(0.25f);
    EXPECT_EQ(TakeTrace(), (std::vector<std::string>{"first:update", "first:kill", "last:kill"}));
    EXPECT_FLOAT_EQ(later, 0.0f);    // killed before its turn
    EXPECT_FLOAT_EQ(spawned, 0.0f);  // made during the tween phase: starts next frame
    EXPECT_TRUE(child.IsActive());
    Frame(0.25f);
    EXPECT_FLOAT_EQ(spawned, 0.5f);
    // Only the child is left: `killer` has completed and the other two were killed.
    EXPECT_EQ(platform::ActiveTweenCount(), 1u);
}

TEST_F(TweenTest, CallbackMayReplaceItselfWhileRunning) {
    std::vector<int> calls;
    Tween tween = Float(1.0f, 0.5f).SetLoops(3);
    tween.OnStepComplete([&] {
        calls.push_back(1);
        // This replaces the callback that is running right now. The replacement is first used at
        // the next loop end, which gives 1, 2, 2 for the three loops.
        tween.OnStepComplete([&] { calls.push_back(2); });
    });
    for (int i = 0; i < 3; ++i) {
        Frame(0.5f);
    }
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 2}));
}

TEST_F(TweenTest, ThrowingCallbackIsLoggedAndDropsOnlyThatTween) {
    platform::LogCapture log;
    float other = 0.0f;
    Tween bad = Float(10.0f, 1.0f);
    Trace(bad, "bad");
    // Takes the place of the traced update, so an "update" entry cannot appear for this tween.
    bad.OnUpdate([] { throw std::runtime_error("boom"); });
    // Made after `bad`, so it steps after the throw in the same frame; its movement shows that the
    // frame went on.
    Tween good = TweenTo<float>([&] { return other; }, [&](float v) { other = v; }, 1.0f, 1.0f);
    Frame(0.5f);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Tween stopped by an error: boom"));
    EXPECT_FALSE(bad.IsActive());
    EXPECT_TRUE(trace.empty());  // dropped: no OnKill
    EXPECT_TRUE(good.IsActive());
    EXPECT_GT(other, 0.0f);
}

TEST_F(TweenTest, OldHandleNeverReachesTheTweenThatReusesItsStorage) {
    Tween old = Float(1.0f, 1.0f);
    old.Kill();
    Frame(0.1f);  // released
    // Made only after the frame that releases the old tween, when the old storage can be used
    // again. The handles must still differ, or the calls on `old` below would kill or pause the
    // new tween.
    Tween reused = Float(1.0f, 1.0f);
    EXPECT_NE(old, reused);
    old.Kill();
    old.Pause();
    EXPECT_TRUE(reused.IsPlaying());
    // A default handle refers to no tween: it reads as inactive and Kill does nothing.
    EXPECT_FALSE(Tween().IsActive());
    Tween().Kill(true);
}

TEST_F(TweenTest, PausedTweenHoldsItsPlace) {
    Tween tween = Float(10.0f, 1.0f);
    Frame(0.25f);
    tween.Pause();
    EXPECT_TRUE(tween.IsActive());
    EXPECT_FALSE(tween.IsPlaying());
    Frame(0.25f);
    // The paused frame does not count: 2.5 stays, and after Play the next 0.25 s leads to 5, not
    // 7.5.
    EXPECT_FLOAT_EQ(value, 2.5f);
    tween.Play();
    Frame(0.25f);
    EXPECT_FLOAT_EQ(value, 5.0f);
}

TEST_F(TweenTest, RotationTakesTheShortArcAndSpeedInDegrees) {
    // glm::quat takes w first, so this is the identity rotation.
    glm::quat rotation(1.0f, 0.0f, 0.0f, 0.0f);
    const glm::quat quarter = glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    // 90 is a speed in degrees per second here. The arc is 90 degrees, so the tween takes 1 s and
    // stands at 45 degrees after half of it.
    Tween tween = platform::TweenRotation([&] { return rotation; }, [&](const glm::quat& q) { rotation = q; },
                                          quarter, 90.0f)
                      .SetSpeedBased()
                      .SetEase(Ease::Linear);
    Frame(0.5f);
    EXPECT_FLOAT_EQ(tween.Duration(), 1.0f);
    EXPECT_NEAR(glm::degrees(glm::angle(rotation)), 45.0f, 1e-3f);
    Frame(0.5f);
    // q and -q are the same rotation, so the sign of the dot product is ignored.
    EXPECT_NEAR(glm::abs(glm::dot(rotation, quarter)), 1.0f, 1e-6f);
}

}  // namespace
