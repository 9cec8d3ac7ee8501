// Routine waits, nesting, stopping and errors on a plain RoutineRunner driven frame by frame.
#include "platform/routine/RoutineRunner.hpp"

#include "platform/core/Log.hpp"
#include "platform/core/Time.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using platform::LogCapture;
using platform::LogLevel;
using platform::MakeRoutine;
using platform::NextFrame;
using platform::Routine;
using platform::RoutineHandle;
using platform::RoutineRunner;
using platform::Time;
using platform::Wait;
using platform::WaitUnscaled;

namespace {

// Drives one RoutineRunner by hand, without a scene, and checks when routines resume, how they
// stop and where their errors go. Frame() advances the static Time and then calls Step(); a second
// Step() within the same frame resumes nothing. Tests watch progress through the trace, through
// flags passed by reference, and through the use counts of shared pointers kept in routine frames,
// which fall back once the frame is destroyed. The last test covers BlockPool alone.
class RoutineRunnerTest : public ::testing::Test {
protected:
    void SetUp() override { Time::Reset(); }
    // One test leaves the static time scale at 2, so the state has to be reset between tests.
    void TearDown() override { Time::Reset(); }

    // One frame: time advances, then the routine phase.
    void Frame(float dt) {
        Time::BeginFrame(dt);
        runner.Step();
    }
    // Frames until the flag is set; returns how many were run (or `limit` + 1 when it never was).
    int FramesUntil(const bool& flag, float dt, int limit = 1000) {
        for (int frame = 1; frame <= limit; ++frame) {
            Frame(dt);
            if (flag) {
                return frame;
            }
        }
        return limit + 1;
    }

    RoutineRunner runner;
    std::vector<std::string> trace;
};

Routine WaitThenSet(float seconds, bool& done) {
    co_await Wait(seconds);
    done = true;
}

Routine WaitUnscaledThenSet(float seconds, bool& done) {
    co_await WaitUnscaled(seconds);
    done = true;
}

// The "begin" entry is written inside Start, before the first wait. The name is taken by value
// because it is needed again after the wait, when a caller's temporary would be gone.
Routine Record(std::vector<std::string>& trace, std::string name, float seconds) {
    trace.push_back(name + " begin");
    co_await Wait(seconds);
    trace.push_back(name + " end");
}

// The parameter lives in the routine's frame, so the use count is one higher while that frame
// exists; the int counts the resumptions.
Routine HoldUntilStopped(std::shared_ptr<int> held) {
    for (;;) {
        co_await NextFrame();
        ++*held;
    }
}

struct WaitCase {
    float frameTime;
    float wait;
    int resumeFrame;  // counted from the frame the wait began in (frame 0)
};

class RoutineWaitTable : public RoutineRunnerTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(RoutineWaitTable, ResumesInTheFrameWhereTheTimeAddsUp) {
    const WaitCase c = GetParam();
    // Begun inside a step (frame 0 has already run its routine phase) ...
    bool insideDone = false;
    Frame(c.frameTime);
    runner.Start(WaitThenSet(c.wait, insideDone));
    EXPECT_EQ(FramesUntil(insideDone, c.frameTime), c.resumeFrame);

    // ... and begun during an update, before the routine phase of frame 0: frame 0 does not count either.
    bool updateDone = false;
    Time::BeginFrame(c.frameTime);
    runner.Start(WaitThenSet(c.wait, updateDone));
    runner.Step();
    EXPECT_FALSE(updateDone);
    EXPECT_EQ(FramesUntil(updateDone, c.frameTime), c.resumeFrame);
}

// With 0.25 s frames a wait of 0.9 s ends in frame 4 (0.75 is too little, 1.0 enough) and 1.01 s
// needs frame 5. Zero and negative waits still cost one frame. 0.1, 0.7 and 1/60 have no exact
// float value, so those rows demand that rounding neither adds a frame nor drops one.
INSTANTIATE_TEST_SUITE_P(Frames, RoutineWaitTable,
                         ::testing::Values(WaitCase{0.25f, 1.0f, 4}, WaitCase{0.25f, 0.9f, 4},
                                           WaitCase{0.25f, 1.01f, 5}, WaitCase{0.25f, 0.0f, 1},
                                           WaitCase{0.25f, -3.0f, 1}, WaitCase{0.1f, 1.0f, 10},
                                           WaitCase{0.7f, 7.0f, 10}, WaitCase{1.0f / 60.0f, 1.0f, 60},
                                           WaitCase{1.0f / 60.0f, 3.0f, 180}, WaitCase{2.0f, 1.0f, 1}));

TEST_F(RoutineRunnerTest, ScaledWaitStandsStillAtTimeScaleZeroWhileUnscaledRuns) {
    bool scaled = false;
    bool unscaled = false;
    runner.Start(WaitThenSet(0.5f, scaled));
    runner.Start(WaitUnscaledThenSet(0.5f, unscaled));
    Time::SetTimeScale(0.0f);
    EXPECT_EQ(FramesUntil(unscaled, 0.25f), 2);
    EXPECT_EQ(FramesUntil(scaled, 0.25f, 20), 21);
    Time::SetTimeScale(2.0f);
    // Scale 2 turns 0.125 s into 0.25 s per frame, so the 0.5 s wait takes two frames: nothing had
    // accumulated during the standstill.
    EXPECT_EQ(FramesUntil(scaled, 0.125f), 2);
}

TEST_F(RoutineRunnerTest, StartRunsSynchronouslyUntilTheFirstSuspension) {
    auto body = [](std::vector<std::string>& out) -> Routine {
        out.push_back("a");
        co_await NextFrame();
        out.push_back("b");
        co_await NextFrame();
        out.push_back("c");
    };
    RoutineHandle handle = runner.Start(body(trace));
    EXPECT_EQ(trace, (std::vector<std::string>{"a"}));
    runner.Step();  // same frame: nothing resumes
    EXPECT_EQ(trace.size(), 1u);
    Frame(0.1f);
    EXPECT_EQ(trace, (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(handle.IsRunning());
    Frame(0.1f);
    EXPECT_EQ(trace, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_FALSE(handle.IsRunning());

    auto instant = []() -> Routine { co_return; };
    EXPECT_FALSE(runner.Start(instant()).IsRunning());
}

TEST_F(RoutineRunnerTest, RoutineStartedInsideAStepRunsAtOnceAndWaitsForTheNextFrame) {
    auto starter = [](RoutineRunner& r, std::vector<std::string>& out) -> Routine {
        co_await NextFrame();
        out.push_back("starter");
        // Runs the inner routine up to its wait before returning, so its entry falls between the
        // two of the starter. The zero wait still ends in the next frame, not later in this step.
        r.Start(Record(out, "inner", 0.0f));
        out.push_back("starter after start");
    };
    runner.Start(starter(runner, trace));
    Frame(0.1f);
    EXPECT_EQ(trace, (std::vector<std::string>{"starter", "inner begin", "starter after start"}));
    Frame(0.1f);
    EXPECT_EQ(trace.back(), "inner end");
}

// Inner ends in frame 2 (2 x 0.25 = 0.5 s) and middle goes on in the same step; its own 0.25 s end
// in frame 3, where outer finishes as well. Handing over from a nested routine costs no frame.
TEST_F(RoutineRunnerTest, NestedRoutinesRunToTheirEndThenTheOuterResumesInTheSameStep) {
    auto middle = [](std::vector<std::string>& out) -> Routine {
        out.push_back("middle begin");
        co_await Record(out, "inner", 0.5f);
        out.push_back("middle after inner");
        co_await Wait(0.25f);
        out.push_back("middle end");
    };
    // The routine reaches middle through this lambda object, so the lambda has to be a named local
    // that outlives it.
    auto outer = [&middle](std::vector<std::string>& out) -> Routine {
        co_await middle(out);
        out.push_back("outer end");
    };
    RoutineHandle handle = runner.Start(outer(trace));
    EXPECT_EQ(trace, (std::vector<std::string>{"middle begin", "inner begin"}));
    Frame(0.25f);
    EXPECT_EQ(trace.size(), 2u);
    Frame(0.25f);
    EXPECT_EQ(trace.back(), "middle after inner");
    Frame(0.25f);
    EXPECT_EQ(trace, (std::vector<std::string>{"middle begin", "inner begin", "inner end",
                                               "middle after inner", "middle end", "outer end"}));
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(RoutineRunnerTest, StoppingDestroysTheFrameAtOnceWithItsNestedRoutines) {
    auto held = std::make_shared<int>(0);
    auto heldNested = std::make_shared<int>(0);
    // The pointer is moved on, so only the nested frame holds it and the count below is 2, not 3.
    auto outer = [](std::shared_ptr<int> nested) -> Routine { co_await HoldUntilStopped(std::move(nested)); };
    RoutineHandle plain = runner.Start(HoldUntilStopped(held));
    RoutineHandle nested = runner.Start(outer(heldNested));
    Frame(0.1f);
    EXPECT_EQ(*held, 1);
    EXPECT_EQ(held.use_count(), 2);
    EXPECT_EQ(heldNested.use_count(), 2);

    plain.Stop();
    nested.Stop();
    EXPECT_EQ(held.use_count(), 1);
    EXPECT_EQ(heldNested.use_count(), 1);
    EXPECT_FALSE(plain.IsRunning());
    Frame(0.1f);
    EXPECT_EQ(*held, 1);
    plain.Stop();  // a second stop, and a stop after the entry was dropped, do nothing
    EXPECT_EQ(runner.RunningCount(), 0u);
}

TEST_F(RoutineRunnerTest, RoutineStoppingItselfRunsOnlyToItsNextSuspension) {
    auto held = std::make_shared<int>(0);
    // Filled only when Start returns. The body reads it through a reference, and only after its
    // first co_await, by which time the assignment is done.
    RoutineHandle self;
    auto body = [](RoutineHandle& me, std::shared_ptr<int> h, std::vector<std::string>& out) -> Routine {
        co_await NextFrame();
        me.Stop();
        out.push_back(me.IsRunning() ? "still running" : "stopped");
        co_await NextFrame();
        out.push_back("never");
        ++*h;
    };
    self = runner.Start(body(self, held, trace));
    Frame(0.1f);
    EXPECT_EQ(trace, (std::vector<std::string>{"stopped"}));
    // A frame cannot be freed while its code runs; it goes at the next suspension, still within
    // this step.
    EXPECT_EQ(held.use_count(), 1);
    Frame(0.1f);
    EXPECT_EQ(trace.size(), 1u);
}

TEST_F(RoutineRunnerTest, RoutineCanStopOthersBeforeAndAfterItInTheSameStep) {
    auto before = std::make_shared<int>(0);
    auto after = std::make_shared<int>(0);
    RoutineHandle first = runner.Start(HoldUntilStopped(before));
    RoutineHandle killer;
    RoutineHandle last;
    auto body = [](RoutineHandle& a, RoutineHandle& b) -> Routine {
        co_await NextFrame();
        a.Stop();
        b.Stop();
    };
    // Step runs routines in start order: first, killer, last. The handle last is still empty here,
    // which works because the body waits a frame before it uses the references.
    killer = runner.Start(body(first, last));
    last = runner.Start(HoldUntilStopped(after));
    Frame(0.1f);
    EXPECT_EQ(*before, 1);  // it ran before the killer in this step
    EXPECT_EQ(*after, 0);   // stopped before its turn came
    EXPECT_EQ(before.use_count(), 1);
    EXPECT_EQ(after.use_count(), 1);
    EXPECT_EQ(runner.RunningCount(), 0u);
}

TEST_F(RoutineRunnerTest, StartedRoutineMayStopTheRoutineThatStartedIt) {
    RoutineHandle starter;
    auto child = [](RoutineHandle& parent, std::vector<std::string>& out) -> Routine {
        parent.Stop();
        out.push_back("child stopped parent");
        co_await NextFrame();
        out.push_back("child end");
    };
    auto parentBody = [&child](RoutineRunner& r, RoutineHandle& me,
                               std::vector<std::string>& out) -> Routine {
        co_await NextFrame();
        // The parent is in the middle of this call when the child stops it, so its frame has to
        // survive until its next co_await. The child does not end with the parent that started it.
        r.Start(child(me, out));
        out.push_back("parent goes on to its next wait");
        co_await NextFrame();
        out.push_back("never");
    };
    starter = runner.Start(parentBody(runner, starter, trace));
    Frame(0.1f);
    EXPECT_FALSE(starter.IsRunning());
    Frame(0.1f);
    EXPECT_EQ(trace, (std::vector<std::string>{"child stopped parent", "parent goes on to its next wait",
                                               "child end"}));
}

TEST_F(RoutineRunnerTest, StopByNameAndStopAllFromInsideARoutine) {
    auto a = std::make_shared<int>(0);
    auto b = std::make_shared<int>(0);
    runner.Start(HoldUntilStopped(a), "blink");
    // Both share one pointer, so its count is 3 until Stop("blink") ends the two together and
    // brings it to 1.
    runner.Start(HoldUntilStopped(a), "blink");
    runner.Start(HoldUntilStopped(b), "other");
    runner.Stop("blink");
    EXPECT_EQ(a.use_count(), 1);
    EXPECT_EQ(runner.RunningCount(), 1u);

    auto stopper = [](RoutineRunner& r) -> Routine {
        co_await NextFrame();
        // Covers the calling routine too: it ends at the co_await below, so the running count is 0
        // after this frame.
        r.StopAll();
        co_await NextFrame();
    };
    runner.Start(stopper(runner));
    Frame(0.1f);
    EXPECT_EQ(b.use_count(), 1);
    EXPECT_EQ(runner.RunningCount(), 0u);
}

TEST_F(RoutineRunnerTest, ThrowingRoutineIsLoggedAndDroppedWhileTheFrameGoesOn) {
    LogCapture log;
    auto thrower = [](std::vector<std::string>& out) -> Routine {
        co_await NextFrame();
        out.push_back("thrower");
        throw std::runtime_error("plate index 17");
    };
    RoutineHandle bad = runner.Start(thrower(trace), "refill");
    // Started after the thrower and so stepped after it: "after end" in the same frame shows that
    // the error did not cut the step short.
    runner.Start(Record(trace, "after", 0.1f));
    Frame(0.1f);
    EXPECT_FALSE(bad.IsRunning());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Routine 'refill' stopped by an error: plate index 17"));
    EXPECT_EQ(trace, (std::vector<std::string>{"after begin", "thrower", "after end"}));

    auto atStart = []() -> Routine {
        throw std::logic_error("at once");
        // Not reached, but it makes the lambda a coroutine. Without it the throw would happen in
        // the call atStart(), before Start is entered.
        co_return;
    };
    EXPECT_FALSE(runner.Start(atStart()).IsRunning());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Routine stopped by an error: at once"));
}

TEST_F(RoutineRunnerTest, NestedErrorComesOutOfTheAwaitAndCanBeCaught) {
    LogCapture log;
    auto inner = []() -> Routine {
        co_await NextFrame();
        throw std::runtime_error("inner failed");
    };
    auto outer = [&inner](std::vector<std::string>& out) -> Routine {
        try {
            // The inner exception comes out here, in the outer routine. Once caught it does not
            // reach the runner, so nothing is logged.
            co_await inner();
        } catch (const std::runtime_error& e) {
            out.push_back(std::string("caught ") + e.what());
        }
        co_await NextFrame();
        out.push_back("outer end");
    };
    runner.Start(outer(trace));
    Frame(0.1f);
    Frame(0.1f);
    EXPECT_EQ(trace, (std::vector<std::string>{"caught inner failed", "outer end"}));
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(RoutineRunnerTest, MakeRoutineKeepsLambdaCapturesAliveUntilTheRoutineEnds) {
    auto held = std::make_shared<int>(0);
    // The lambda is a temporary whose captures the loop needs across frames; MakeRoutine keeps
    // them with the routine. Steps 0, 1 and 2 take three frames, and the third one also ends the
    // loop and releases the captures.
    RoutineHandle handle = runner.Start(MakeRoutine([held, step = 0]() mutable -> Routine {
        for (; step < 3; ++step) {
            co_await NextFrame();
            ++*held;
        }
    }));
    EXPECT_EQ(held.use_count(), 2);
    for (int i = 0; i < 3; ++i) {
        Frame(0.1f);
    }
    EXPECT_EQ(*held, 3);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(held.use_count(), 1);
}

TEST_F(RoutineRunnerTest, HandleOutlivesItsRunner) {
    auto held = std::make_shared<int>(0);
    RoutineHandle handle;
    {
        RoutineRunner local;
        handle = local.Start(HoldUntilStopped(held));
        EXPECT_TRUE(handle.IsRunning());
    }
    // Leaving the block destroyed the runner and with it the routine's frame, while the handle can
    // still be asked and stopped.
    EXPECT_EQ(held.use_count(), 1);
    EXPECT_FALSE(handle.IsRunning());
    handle.Stop();
    EXPECT_FALSE(RoutineHandle().IsRunning());
    EXPECT_NE(handle, RoutineHandle());
}

}  // namespace

// Routine frames and their entries are recycled: blocks come back for the next allocation of their size,
// and a block of one size class never serves a larger request.
TEST(BlockPool, RecyclesBlocksBySizeClass) {
    void* first = platform::BlockPool::Allocate(100);
    platform::BlockPool::Free(first, 100);
    void* again = platform::BlockPool::Allocate(120);  // the same 64-byte class (65..128)
#if !defined(__SANITIZE_ADDRESS__)
    EXPECT_EQ(again, first);
#endif
    void* larger = platform::BlockPool::Allocate(200);
    EXPECT_NE(larger, again);
    platform::BlockPool::Free(again, 120);
    platform::BlockPool::Free(larger, 200);
    // One byte above the largest class: such a request has to work as well, with the same size
    // given to Allocate and Free.
    void* huge = platform::BlockPool::Allocate(platform::BlockPool::kLargest + 1);
    platform::BlockPool::Free(huge, platform::BlockPool::kLargest + 1);
}
