// Delayed calls and routines on CoDelegator and RoutineHelper, driven through real headless frames.
#include "frame/CoDelegator.hpp"
#include "frame/RoutineHelper.hpp"
#include "frame/ToolMgr.hpp"

#include "FrameFixture.hpp"
#include "platform/core/Log.hpp"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using platform::Routine;
using platform::RoutineHandle;

class CoDelegatorTest : public FrameFixture {
protected:
    // Frames until the flag is set, up to limit; limit + 1 when it never is.
    int FramesUntil(const bool& flag, int limit) {
        // Frames are counted from 1, the flag being read after each frame. A call that never comes
        // gives limit + 1, which cannot be mistaken for a call in the last allowed frame.
        for (int frame = 1; frame <= limit; ++frame) {
            engine.Frame();
            if (flag) {
                return frame;
            }
        }
        return limit + 1;
    }

    // Writes "<label><i>" after each of `steps` waits of `seconds`.
    static Routine Steps(std::vector<std::string>& journal, std::string label, int steps, float seconds) {
        // The journal is held by reference and must outlive the routine. The label is taken by
        // value, so the suspended coroutine keeps its own copy after the caller's temporary is
        // gone.
        for (int i = 1; i <= steps; ++i) {
            co_await platform::Wait(seconds);
            journal.push_back(label + std::to_string(i));
        }
    }
};

struct DelayCase {
    float delay;
    float timeScale;
    int framesUntilCall;  // with 0.25 s frames
};

TEST_F(CoDelegatorTest, DelayCallBackWaitsScaledGameTime) {
    // Each frame adds 0.25 s times the time scale. A delay of 0.3 is passed on the second frame,
    // at 0.5 s; at scale 0.5 a delay of 1 needs 1 / 0.125 = 8 frames. A delay of 0 still waits for
    // the next frame.
    const DelayCase cases[] = {
        {1.0f, 1.0f, 4}, {0.3f, 1.0f, 2}, {0.0f, 1.0f, 1}, {1.0f, 0.5f, 8}, {1.0f, 2.0f, 2}, {2.0f, 1.0f, 8},
    };
    for (const DelayCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "delay " << c.delay << " at time scale " << c.timeScale);
        platform::Time::SetTimeScale(c.timeScale);
        bool called = false;
        ToolMgr::Instance().DelayCallBack([&called] { called = true; }, c.delay);
        EXPECT_EQ(FramesUntil(called, 20), c.framesUntilCall);
    }
}

TEST_F(CoDelegatorTest, ATimeScaleOfZeroHoldsTheCallUntilTimeRunsAgain) {
    bool called = false;
    // Ten frames at scale 0 add nothing to the wait, so the full 0.5 s, two frames, is still to
    // run afterwards.
    ToolMgr::Instance().DelayCallBack([&called] { called = true; }, 0.5f);
    platform::Time::SetTimeScale(0.0f);
    Frames(10);
    EXPECT_FALSE(called);
    platform::Time::SetTimeScale(1.0f);
    EXPECT_EQ(FramesUntil(called, 5), 2);
}

TEST_F(CoDelegatorTest, AStoppedDelayNeverCalls) {
    int calls = 0;
    // The two calls add 1 and 10, so the final sum tells which of them ran. The stop comes after
    // two frames, halfway through the one-second delay.
    RoutineHandle stopped = ToolMgr::Instance().DelayCallBack([&calls] { ++calls; }, 1.0f);
    RoutineHandle kept = ToolMgr::Instance().DelayCallBack([&calls] { calls += 10; }, 1.0f);
    Frames(2);
    CoDelegator::StopRoutine(stopped);
    EXPECT_FALSE(stopped.IsRunning());
    EXPECT_TRUE(kept.IsRunning());
    Frames(10);
    EXPECT_EQ(calls, 10);
    CoDelegator::StopRoutine(stopped);  // again, and on an ended routine: nothing happens
    CoDelegator::StopRoutine(kept);
}

TEST_F(CoDelegatorTest, AnEmptyCallBackJustEnds) {
    // The wait runs as usual even with nothing to call, so the handle reports a running routine
    // until the 0.25 s are over.
    RoutineHandle handle = ToolMgr::Instance().DelayCallBack({}, 0.25f);
    EXPECT_TRUE(handle.IsRunning());
    Frames(1);
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(CoDelegatorTest, RoutinesRunOnALazilyCreatedCoDelegatorObject) {
    // The host object must be absent at first; the delayed call itself creates it.
    EXPECT_EQ(scene.Find("CoDelegator"), nullptr);
    ToolMgr::Instance().DelayCallBack({}, 1.0f);
    platform::GameObject* host = scene.Find("CoDelegator");
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->GetComponent<CoDelegator>(), &CoDelegator::Instance());
}

TEST_F(CoDelegatorTest, StopByNameStopsEveryRoutineOfThatName) {
    std::vector<std::string> journal;
    CoDelegator::StartRoutine(Steps(journal, "a", 3, 0.25f), "blink");
    CoDelegator::StartRoutine(Steps(journal, "b", 3, 0.25f), "blink");
    CoDelegator::StartRoutine(Steps(journal, "c", 3, 0.25f), "other");
    CoDelegator::StartRoutine(Steps(journal, "d", 3, 0.25f));
    // All four routines write once before the stop. Afterwards only "other" and the unnamed
    // routine go on, and within a frame they resume in the order they were started.
    Frames(1);
    CoDelegator::StopRoutine("blink");
    Frames(3);
    EXPECT_EQ(journal, (std::vector<std::string>{"a1", "b1", "c1", "d1", "c2", "d2", "c3", "d3"}));
}

TEST_F(CoDelegatorTest, DestroyingTheHostStopsItsRoutinesAndTheNextCallMakesANewOne) {
    int calls = 0;
    RoutineHandle lost = ToolMgr::Instance().DelayCallBack([&calls] { ++calls; }, 0.5f);
    // The delay needs two frames and the host goes before the first has run, so the lost call can
    // never add its 1.
    scene.Destroy(&CoDelegator::Instance().gameObject());
    Frames(1);
    EXPECT_FALSE(lost.IsRunning());
    ToolMgr::Instance().DelayCallBack([&calls] { calls += 10; }, 0.5f);
    Frames(5);
    EXPECT_EQ(calls, 10);
}

// --- RoutineHelper ------------------------------------------------------------------------------------

TEST_F(CoDelegatorTest, RoutineHelperStopAllStopsOnlyItsOwnRoutines) {
    RoutineHelper group;
    int calls = 0;
    group.StartCo([&calls] { ++calls; }, 0.5f);
    group.StartCo([&calls] { ++calls; }, 1.0f);
    // Started outside the group with the same delay as the group's second call. StopAll comes
    // after 0.25 s, before either group call is due, so the expected 100 comes from this one
    // alone.
    RoutineHandle outside = ToolMgr::Instance().DelayCallBack([&calls] { calls += 100; }, 1.0f);
    EXPECT_EQ(group.Count(), 2u);
    Frames(1);
    group.StopAll();
    EXPECT_EQ(group.Count(), 0u);
    Frames(10);
    EXPECT_EQ(calls, 100);
    EXPECT_FALSE(outside.IsRunning());
}

TEST_F(CoDelegatorTest, RoutineHelperForgetsARoutineWhenItEnds) {
    RoutineHelper group;
    std::vector<std::string> journal;
    group.StartCo(Steps(journal, "short", 1, 0.25f));
    group.StartCo(Steps(journal, "long", 3, 0.25f));
    EXPECT_EQ(group.Count(), 2u);
    // The first frame ends "short" after its single wait, while "long" has two waits left.
    Frames(1);
    EXPECT_EQ(group.Count(), 1u) << "the ended one is forgotten, the running one kept";
    group.StopAll();
    Frames(3);
    EXPECT_EQ(journal, (std::vector<std::string>{"short1", "long1"}));
}

TEST_F(CoDelegatorTest, RoutineHelperDoesNotRecordARoutineThatEndsAtOnce) {
    RoutineHelper group;
    bool ran = false;
    // The body has no wait, so it runs to its end inside StartCo, before any frame. Recording it
    // afterwards would leave an ended routine in the group.
    RoutineHandle handle = group.StartCo(platform::MakeRoutine([&ran]() -> Routine {
        ran = true;
        co_return;
    }));
    EXPECT_TRUE(ran);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(group.Count(), 0u);
}

TEST_F(CoDelegatorTest, RoutineHelperStopAllStopsANestedRoutineMidWay) {
    RoutineHelper group;
    std::vector<std::string> journal;
    group.StartCo(Steps(journal, "n", 4, 0.25f));
    // Two of the four waits are over when the group stops, so "n3" and "n4" must never appear.
    Frames(2);
    group.StopAll();
    Frames(4);
    EXPECT_EQ(journal, (std::vector<std::string>{"n1", "n2"}));
}

TEST_F(CoDelegatorTest, AGroupDestroyedBeforeItsRoutinesEndIsNotTouchedByThem) {
    int calls = 0;
    {
        // Leaving the scope destroys the group but does not stop its routine, unlike StopAll. The
        // routine's end must therefore not reach back into the group.
        RoutineHelper group;
        group.StartCo([&calls] { ++calls; }, 0.5f);
    }
    Frames(3);
    EXPECT_EQ(calls, 1) << "the routine still runs, and ends without reporting to the dead group";
}

TEST_F(CoDelegatorTest, RoutineHelperPassesARoutineErrorOnAndStillForgetsIt) {
    platform::LogCapture log;
    RoutineHelper group;
    group.StartCo(platform::MakeRoutine([]() -> Routine {
        // The wait puts the error after StartCo has recorded the routine; thrown at once, it would
        // not test the forgetting. The error ends up in the log and does not escape the frame.
        co_await platform::NextFrame();
        throw std::runtime_error("boom");
    }));
    EXPECT_EQ(group.Count(), 1u);
    Frames(1);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "boom"));
    EXPECT_EQ(group.Count(), 0u);
}

TEST_F(CoDelegatorTest, TheDefaultRoutineHelperIsOneSharedGroup) {
    EXPECT_EQ(&RoutineHelper::Instance(), &RoutineHelper::Instance());
    bool called = false;
    RoutineHelper::Instance().StartCo([&called] { called = true; }, 0.25f);
    Frames(1);
    EXPECT_TRUE(called);
    // The shared group outlives this test, so its routine must have been forgotten by now.
    EXPECT_EQ(RoutineHelper::Instance().Count(), 0u);
}

}  // namespace
