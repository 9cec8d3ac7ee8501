// Per-frame cost of the tween phase (1,000 running tweens) and of the routine phase (200 routines).
#include "platform/core/Time.hpp"
#include "platform/routine/RoutineRunner.hpp"
#include "platform/tween/Sequence.hpp"
#include "platform/tween/Tween.hpp"
#include "platform/tween/TweenManager.hpp"

#include <benchmark/benchmark.h>
#include <glm/vec3.hpp>

#include <vector>

namespace {

// A fixed step advances the simulated time equally in each iteration, however long the iteration
// really took.
constexpr float kFrame = 1.0f / 60.0f;

// 1,000 endless yoyo moves of vec3 values (they never end, so every frame steps all of them).
void BM_Step1000Tweens(benchmark::State& state) {
    platform::Time::Reset();
    // Tweens live in a list shared by the whole process. Leftovers from another run would be
    // stepped and timed too.
    platform::KillAllTweens();
    std::vector<glm::vec3> positions(1000, glm::vec3(0.0f));
    for (size_t i = 0; i < positions.size(); ++i) {
        // Getter and setter keep this raw pointer. It stays valid because the vector gets its full
        // size up front and does not grow afterwards.
        glm::vec3* p = &positions[i];
        // Durations run from 0.5 s for i = 0 to about 1.5 s for i = 999, so the tweens turn around
        // in different frames instead of all at once.
        platform::TweenTo<glm::vec3>([p] { return *p; }, [p](const glm::vec3& v) { *p = v; },
                                     glm::vec3(static_cast<float>(i), 1.0f, 2.0f),
                                     0.5f + 0.001f * static_cast<float>(i))
            .SetLoops(-1, platform::LoopType::Yoyo)
            .SetEase(platform::Ease::InOutSine);
    }
    for (auto _ : state) {
        platform::Time::BeginFrame(kFrame);
        platform::StepAllTweens();
        benchmark::DoNotOptimize(positions.data());
    }
    // One item is one tween stepped for one frame, so the reported rate is tween steps per second.
    state.SetItemsProcessed(state.iterations() * 1000);
    // The setters point into the local vector, so the tweens must be gone before it is destroyed.
    platform::KillAllTweens();
}
BENCHMARK(BM_Step1000Tweens);

// 100 endless sequences of 10 children each (1,000 tweens through sequence timelines).
void BM_Step100Sequences(benchmark::State& state) {
    platform::Time::Reset();
    platform::KillAllTweens();
    std::vector<float> values(1000, 0.0f);
    for (size_t s = 0; s < 100; ++s) {
        platform::Sequence sequence = platform::MakeSequence();
        for (size_t c = 0; c < 10; ++c) {
            // Each child gets its own slot: s = 0, c = 0 uses 0, and s = 99, c = 9 uses 999, the
            // last one.
            float* v = &values[s * 10 + c];
            // Joined children start together and last 0.1 s to 1.0 s, so one loop takes 1.0 s and
            // fewer children are moving towards its end.
            sequence.Join(platform::TweenTo<float>([v] { return *v; }, [v](float x) { *v = x; }, 1.0f,
                                                   0.1f * static_cast<float>(c + 1)));
        }
        sequence.SetLoops(-1);
    }
    for (auto _ : state) {
        platform::Time::BeginFrame(kFrame);
        platform::StepAllTweens();
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * 1000);
    platform::KillAllTweens();
}
BENCHMARK(BM_Step100Sequences);

platform::Routine WaitLong(float seconds) {
    co_await platform::Wait(seconds);
}

// The coroutine keeps the reference, not a copy, so the counter has to exist whenever the routine
// is resumed.
platform::Routine EveryFrame(int& ticks) {
    for (;;) {
        co_await platform::NextFrame();
        ++ticks;
    }
}

// 200 routines that stay waiting: the cost of checking waits.
void BM_Step200WaitingRoutines(benchmark::State& state) {
    platform::Time::Reset();
    platform::RoutineRunner runner;
    for (int i = 0; i < 200; ++i) {
        // At 1/60 s per iteration a wait of 1e9 s would need about 6e10 iterations to run out, so
        // the routines stay waiting for the whole measurement.
        runner.Start(WaitLong(1e9f));
    }
    for (auto _ : state) {
        platform::Time::BeginFrame(kFrame);
        // The runner belongs to no engine here, so it is stepped by hand, after the clock has
        // moved on for this frame.
        runner.Step();
    }
    state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BM_Step200WaitingRoutines);

// 200 routines resumed every frame.
void BM_Step200ResumingRoutines(benchmark::State& state) {
    platform::Time::Reset();
    platform::RoutineRunner runner;
    int ticks = 0;
    for (int i = 0; i < 200; ++i) {
        // The 200 routines share one counter, which keeps the work after each resume down to a
        // single increment.
        runner.Start(EveryFrame(ticks));
    }
    for (auto _ : state) {
        platform::Time::BeginFrame(kFrame);
        runner.Step();
    }
    benchmark::DoNotOptimize(ticks);
    state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BM_Step200ResumingRoutines);

}  // namespace
