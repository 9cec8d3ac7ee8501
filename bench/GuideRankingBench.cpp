// The ranking window and the tutorial on the whole game started headless: opening the window with its
// hundred entries (rows in view only), scrolling its list at full speed, and what the tutorial's frame
// step costs once the tutorial is over.
#include <benchmark/benchmark.h>

#include "AllocCounter.hpp"
#include "BenchConfig.hpp"
#include "StartedGame.hpp"
#include "platform/ui/RecyclingList.hpp"
#include "tutorial/ConditionGuideMgr.hpp"
#include "tutorial/GuideMgr.hpp"
#include "ui/RankingWindow.hpp"
#include "ui/WindowMgr.hpp"

#include <chrono>
#include <optional>

namespace {

using Clock = std::chrono::steady_clock;

// A player past the tutorial on the main screen, thirty frames after the start.
class MainScreen : public bench::StartedGame {
public:
    MainScreen() : StartedGame({.level = std::nullopt, .pastTutorial = true}) { Frames(29); }
};

// The open call and the frames until the list stands in the middle (the scroll waits one frame). The
// window exists already (made once, as the game keeps it); closing it again is not timed.
void BM_RankingWindowOpen(benchmark::State& state) {
    MainScreen game;
    (void)RankingWindow::Instance();
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        WindowMgr::Instance().OpenWindow<RankingWindow>();
        game.Frames(2);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        benchmark::DoNotOptimize(RankingWindow::Instance()->circularScroll->RowObjectCount());
        WindowMgr::Instance().CloseWindow<RankingWindow>();
        game.Frames(30);
    }
}
BENCHMARK(BM_RankingWindowOpen)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::Iterations(50));

// One frame of the list moving by a sixth of a row or more per frame, end to end and back; the rows
// that leave the view are refilled for the lines that enter it. Reports the heap allocations per frame.
void BM_RankingScrollFrame(benchmark::State& state) {
    MainScreen game;
    WindowMgr::Instance().OpenWindow<RankingWindow>();
    game.Frames(30);
    platform::RecyclingList& list = *RankingWindow::Instance()->circularScroll;
    float position = 0.5f;
    float step = -0.004f;
    auto move = [&] {
        position += step;
        if (position < 0.0f || position > 1.0f) {
            step = -step;
            position += 2.0f * step;
        }
        list.SetVerticalNormalizedPosition(position);
        game.Frames(1);
    };
    // Every row object there will be exists before the count starts.
    for (int i = 0; i < 600; ++i) {
        move();
    }
    const benchalloc::Scope allocations;
    int64_t frames = 0;
    for (auto _ : state) {
        move();
        ++frames;
    }
    state.counters["allocs/frame"] =
        static_cast<double>(allocations.Allocations()) / static_cast<double>(frames > 0 ? frames : 1);
    state.counters["rowObjects"] = list.RowObjectCount();
}
BENCHMARK(BM_RankingScrollFrame)->Unit(benchmark::kMicrosecond)->MinTime(bench::MinTime(0.5));

// The tutorial's part of Launch's frame step after the tutorial has ended (the chest hint still
// waiting, as for most players): the step runner and the conditional hints.
void BM_TutorialStepAfterItEnded(benchmark::State& state) {
    MainScreen game;
    for (auto _ : state) {
        GuideMgr::Instance().Update();
        ConditionGuideMgr::Instance().Update();
        benchmark::ClobberMemory();
    }
    state.counters["hintsWaiting"] =
        static_cast<double>(ConditionGuideMgr::Instance().conditionGuides.size());
}
BENCHMARK(BM_TutorialStepAfterItEnded)->Unit(benchmark::kNanosecond)->MinTime(bench::MinTime(0.2));

}  // namespace
