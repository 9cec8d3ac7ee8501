// The frame limiter on a simulated clock: even intervals, skipped periods instead of bursts, no wait
// when uncapped; and the statistics line of a run.
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "platform/core/FrameLimiter.hpp"
#include "platform/core/FrameStats.hpp"

namespace {

using Clock = platform::FrameLimiter::Clock;
using std::chrono::microseconds;
using std::chrono::milliseconds;

// A clock that only moves when a frame works or the limiter sleeps.
struct SimulatedTime {
    Clock::time_point now{milliseconds(1000)};
    int sleeps = 0;

    platform::FrameLimiter::Source Source() {
        return {[this] { return now; },
                [this](Clock::time_point until) {
                    ++sleeps;
                    if (until > now) {
                        now = until;
                    }
                }};
    }
};

// Starts of frames (after each wait) for frames whose work takes the given times.
std::vector<Clock::time_point> RunFrames(platform::FrameLimiter& limiter, SimulatedTime& time,
                                         const std::vector<microseconds>& work) {
    std::vector<Clock::time_point> starts;
    for (microseconds spent : work) {
        starts.push_back(time.now);
        time.now += spent;
        limiter.Wait();
    }
    starts.push_back(time.now);
    return starts;
}

std::vector<int64_t> IntervalsMicros(const std::vector<Clock::time_point>& starts) {
    std::vector<int64_t> out;
    for (size_t i = 1; i < starts.size(); ++i) {
        out.push_back(std::chrono::duration_cast<microseconds>(starts[i] - starts[i - 1]).count());
    }
    return out;
}

struct PacingCase {
    const char* name;
    std::vector<microseconds> work;
    // Frame intervals expected, in periods of 1/50 s (20 ms).
    std::vector<int> periods;
    int64_t skipped;
};

class FrameLimiterPacing : public ::testing::TestWithParam<PacingCase> {};

TEST_P(FrameLimiterPacing, KeepsFramesOnTheRhythm) {
    const PacingCase& entry = GetParam();
    SimulatedTime time;
    platform::FrameLimiter limiter(50.0, time.Source());
    const std::vector<int64_t> intervals = IntervalsMicros(RunFrames(limiter, time, entry.work));
    ASSERT_EQ(intervals.size(), entry.periods.size());
    // The first frame sets the rhythm a period after its work ended; from then on every start is on it.
    for (size_t i = 1; i < intervals.size(); ++i) {
        EXPECT_EQ(intervals[i], entry.periods[i] * 20000) << "frame " << i;
    }
    EXPECT_EQ(limiter.SkippedPeriods(), entry.skipped);
}

const microseconds kLight{3000};
const microseconds kLate{26000};      // misses one deadline
const microseconds kVeryLate{65000};  // misses three
const microseconds kJustLate{21000};  // a twentieth of a period late

INSTANTIATE_TEST_SUITE_P(
    Cases, FrameLimiterPacing,
    ::testing::Values(
        PacingCase{"SteadyLightFrames", {kLight, kLight, kLight, kLight, kLight}, {1, 1, 1, 1, 1}, 0},
        // A long frame takes two periods; the next ones are a full period again, never short to catch up.
        PacingCase{"OneLateFrameSkipsAPeriod", {kLight, kLight, kLate, kLight, kLight}, {1, 1, 2, 1, 1}, 1},
        PacingCase{"AVeryLateFrameSkipsSeveral", {kLight, kVeryLate, kLight, kLight}, {1, 4, 1, 1}, 3},
        PacingCase{"LateFramesInARow", {kLight, kLate, kLate, kLight}, {1, 2, 2, 1}, 2}),
    [](const ::testing::TestParamInfo<PacingCase>& param) { return std::string(param.param.name); });

TEST(FrameLimiter, AFrameOnlyJustLateGoesOnWithoutLosingTheRhythm) {
    SimulatedTime time;
    platform::FrameLimiter limiter(50.0, time.Source());
    const auto starts = RunFrames(limiter, time, {kLight, kLight, kJustLate, kLight, kLight});
    const std::vector<int64_t> intervals = IntervalsMicros(starts);
    EXPECT_EQ(intervals[2], 21000);  // the late frame itself
    EXPECT_EQ(intervals[3], 19000);  // its successor ends on the old rhythm
    EXPECT_EQ(intervals[4], 20000);
    EXPECT_EQ(limiter.SkippedPeriods(), 0);
}

TEST(FrameLimiter, UncappedNeverSleepsAndANewRateStartsANewRhythm) {
    SimulatedTime time;
    platform::FrameLimiter limiter(0.0, time.Source());
    RunFrames(limiter, time, {kLight, kLight, kLight});
    EXPECT_EQ(time.sleeps, 0);

    limiter.SetFps(100.0);
    // A rate set after a long pause does not owe the frames of the pause.
    time.now += std::chrono::seconds(5);
    const std::vector<int64_t> intervals =
        IntervalsMicros(RunFrames(limiter, time, {kLight, kLight, kLight}));
    EXPECT_EQ(intervals[1], 10000);
    EXPECT_EQ(intervals[2], 10000);
    EXPECT_EQ(limiter.SkippedPeriods(), 0);
}

TEST(FrameLimiter, RealClockWaitsAboutAPeriod) {
    platform::FrameLimiter limiter(200.0);
    limiter.Wait();  // sets the rhythm
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < 4; ++i) {
        limiter.Wait();
    }
    // Four periods of 5 ms; a loaded machine may wake late, but never early.
    EXPECT_GE(Clock::now() - start, milliseconds(15));
}

TEST(FrameStats, SummarisesIntervalsWorkAndDrawCalls) {
    platform::FrameStats stats;
    Clock::time_point at{milliseconds(500)};
    // Nineteen 10 ms intervals and one of 40 ms; work 2 ms each but one of 9 ms; 30 draw calls a frame.
    for (int i = 0; i < 21; ++i) {
        stats.Record(at, at + milliseconds(i == 7 ? 9 : 2), 30);
        at += milliseconds(i == 10 ? 40 : 10);
    }
    const platform::FrameSummary summary = stats.Summarise();
    EXPECT_EQ(summary.frames, 21);
    EXPECT_NEAR(summary.fps, 20.0 / 0.23, 1e-6);
    EXPECT_DOUBLE_EQ(summary.interval.median, 10.0);
    EXPECT_DOUBLE_EQ(summary.interval.max, 40.0);
    EXPECT_DOUBLE_EQ(summary.interval.p99, 40.0);
    EXPECT_DOUBLE_EQ(summary.work.median, 2.0);
    EXPECT_DOUBLE_EQ(summary.work.max, 9.0);
    EXPECT_DOUBLE_EQ(summary.drawCallsPerFrame, 30.0);
    EXPECT_NE(stats.Line().find("21 frames, 87.0 fps; interval ms median 10.00"), std::string::npos)
        << stats.Line();
}

}  // namespace
