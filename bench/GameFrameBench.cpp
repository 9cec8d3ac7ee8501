// The whole game started headless as the app starts it (real assets and tables, every component type, a
// fresh data folder): the cold start to the interactive main screen, and one frame of play on a board
// of sixteen plates with a finger dragging fruits, boxes rolling off and the truck refilling.
#include <benchmark/benchmark.h>

#include "BenchConfig.hpp"
#include "StartedGame.hpp"

#include "AllocCounter.hpp"
#include "autoplay/MovePlanner.hpp"
#include "autoplay/PlanBoard.hpp"
#include "autoplay/PointerDriver.hpp"
#include "autoplay/ScreenLocator.hpp"
#include "frame/BroadcastCallBack.hpp"
#include "frame/CoDelegator.hpp"
#include "frame/GameState.hpp"
#include "frame/GameStateMgr.hpp"
#include "frame/Send.hpp"
#include "platform/Engine.hpp"
#include "platform/core/Scene.hpp"
#include "platform/input/Input.hpp"
#include "platform/routine/RoutineRunner.hpp"
#include "platform/tween/TweenManager.hpp"
#include "puzzle/CarData.hpp"
#include "puzzle/Chessboard.hpp"
#include "puzzle/GameMgr.hpp"
#include "puzzle/TimeCTR.hpp"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <queue>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// The first level number with all sixteen plates in play.
constexpr int kFullBoardLevel = 160;

// Messages sent on the bus since the last look, whatever their kind.
uint64_t g_messages = 0;
void CountMessage(BroadcastPayload&) {
    ++g_messages;
}
uint64_t g_boxes = 0;
void CountBox(BroadcastPayload&) {
    ++g_boxes;
}
uint64_t g_refills = 0;
void CountRefill(BroadcastPayload&) {
    ++g_refills;
}

constexpr int kFirstSendType = static_cast<int>(SendType::TimeUpdate);
constexpr int kLastSendType = static_cast<int>(SendType::Reorder);

using bench::StartedGame;

// From main to the first frame after the start-up frame, when the main screen shows and takes input
// (what the app reports as "main screen ready after N ms"); a fresh data folder every time.
void BM_ColdStartHeadless(benchmark::State& state) {
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        auto game = std::make_unique<StartedGame>(StartedGame::Options{});
        game->Engine().Frame();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        benchmark::DoNotOptimize(GameStateMgr::Instance().curState);
        game.reset();
    }
}
BENCHMARK(BM_ColdStartHeadless)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::Iterations(20));

// A finger that plays the level: each drag is chosen by the bot's planner between frames (not timed)
// and played through the pointer, so the game sees presses, moves and releases as from a real finger.
class Player {
public:
    explicit Player(platform::Engine& engine) : m_engine(engine), m_planner(3) {}

    // Untimed frames until the level is being played: the start, and a new attempt after a result.
    void EnsureBattle() {
        int guard = 0;
        while (GameStateMgr::Instance().curState != GameState::Battle && guard++ < 2000) {
            m_finger.Cancel();
            switch (GameStateMgr::Instance().curState) {
                case GameState::Main:
                    GameMgr::Instance().JustOneStartGame(0, 0, 0);
                    m_planner.ResetLevel();
                    break;
                case GameState::GameVictory:
                    GameStateMgr::Instance().SwitchState(GameState::Main);
                    break;
                case GameState::GameOver:
                    GameMgr::Instance().Lose();
                    break;
                default:
                    break;
            }
            m_engine.Frame();
        }
    }

    // Before a frame: picks the next drag when the finger is free, and feeds the finger.
    void Feed() {
        if (!m_finger.Busy()) {
            Decide();
        }
        m_finger.Step();
    }

private:
    void Decide() {
        GameMgr& game = GameMgr::Instance();
        std::vector<int> pending;
        std::queue<int> cache = game.CheckBoxPlateCache;
        for (; !cache.empty(); cache.pop()) {
            pending.push_back(cache.front());
        }
        PlanBoard plan = PlanBoard::FromModel(*game.chessboard, *game.CarData, pending, m_queue);
        PlanContext context;
        context.secondsLeft = game.timeCTR->Timer();
        context.canRestart = true;
        const PlanDecision decision = m_planner.Decide(plan, context);
        switch (decision.action) {
            case PlanAction::Move: {
                const auto from = autoplay::SlotPoint(decision.move.fromPlate, decision.move.fromSlot);
                const auto to = autoplay::SlotPoint(decision.move.toPlate, decision.move.toSlot);
                if (from && to) {
                    m_planner.NoteBoard(plan);
                    m_finger.Drag(*from, *to);
                }
                m_finger.Pause(2);
                break;
            }
            case PlanAction::Stuck:
            case PlanAction::Restart:
                GameMgr::Instance().ReGame();
                m_planner.ResetLevel(true);
                m_finger.Pause(30);
                break;
            default:
                // A refill or an unlock is on its way.
                m_finger.Pause(10);
                break;
        }
    }

    platform::Engine& m_engine;
    autoplay::PointerDriver m_finger;
    MovePlanner m_planner;
    std::vector<int32_t> m_queue;
};

// What a frame started: bus messages, tweens, routines, components (new scene objects).
struct Activity {
    uint64_t messages = 0;
    uint64_t tweens = 0;    // made so far
    uint64_t routines = 0;  // started so far
    size_t components = 0;
    bool pressed = false;

    static Activity Now(platform::Engine& engine) {
        return {g_messages, platform::TweensCreated(), platform::RoutinesStarted(),
                engine.GetScene().ComponentCount(), platform::Input::PointerHeld()};
    }
    // Something new began between `before` and now (a press or a release counts).
    [[nodiscard]] bool Spawned(const Activity& before) const {
        return messages != before.messages || tweens != before.tweens || routines != before.routines ||
               components != before.components || pressed != before.pressed;
    }
};

double Percentile(std::vector<double> values, double fraction) {
    if (values.empty()) {
        return 0.0;
    }
    const auto at = static_cast<size_t>(fraction * static_cast<double>(values.size() - 1));
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(at), values.end());
    return values[at];
}

// One headless frame in Battle on a full board (level 160): the finger drags every few frames, boxes
// roll off, the truck flies crates in, the clock runs. Timed is the engine's frame alone; the planner,
// the finger and the set-up of each attempt run between frames.
//
// Counters: median and 99th percentile frame time; heap allocations per frame over all frames, and over
// the quiet frames, in which nothing new is spawned (no bus message, no press or release, no tween,
// routine or scene object started): boxes roll, fruits fly, the clock and HUD tick, progress is saved
// now and then. PLATEFUL_BENCH_ALLOC_STACKS=1 prints the call stacks of quiet frames that allocate.
void BM_BattleFrame(benchmark::State& state) {
    StartedGame game({.level = kFullBoardLevel, .pastTutorial = false});
    platform::Engine& engine = game.Engine();
    for (int type = kFirstSendType; type <= kLastSendType; ++type) {
        Send::RegisterMsg(static_cast<SendType>(type), BroadcastCallBack(&CountMessage));
    }
    Send::RegisterMsg(SendType::FruitBoxStart, BroadcastCallBack(&CountBox));
    Send::RegisterMsg(SendType::CarFruitMove, BroadcastCallBack(&CountRefill));

    Player player(engine);
    // Ten seconds of play first fill the pool and the tween slots as a player's first moves would.
    player.EnsureBattle();
    for (int i = 0; i < (bench::Smoke() ? 60 : 600); ++i) {
        player.Feed();
        engine.Frame();
        player.EnsureBattle();
    }

    std::vector<double> micros;
    micros.reserve(static_cast<size_t>(state.max_iterations));
    uint64_t allocations = 0;
    uint64_t quietFrames = 0;
    uint64_t quietAllocations = 0;
    uint64_t quietAllocFrames = 0;
    g_boxes = 0;
    g_refills = 0;
    // PLATEFUL_BENCH_ALLOC_STACKS=1 prints where the quiet frames allocate; =all, where every frame does.
    const char* stacksAsked = std::getenv("PLATEFUL_BENCH_ALLOC_STACKS");
    const bool stacks = stacksAsked != nullptr;
    const bool allStacks = stacks && std::string_view(stacksAsked) == "all";
    for (auto _ : state) {
        player.EnsureBattle();
        player.Feed();
        benchalloc::Record(stacks);
        const Activity before = Activity::Now(engine);
        const uint64_t allocBefore = benchalloc::Count();
        const Clock::time_point start = Clock::now();
        engine.Frame();
        const Clock::time_point end = Clock::now();
        const uint64_t frameAllocations = benchalloc::Count() - allocBefore;
        benchalloc::Record(false);
        const double seconds = std::chrono::duration<double>(end - start).count();
        state.SetIterationTime(seconds);
        micros.push_back(seconds * 1e6);
        allocations += frameAllocations;
        if (!Activity::Now(engine).Spawned(before)) {
            ++quietFrames;
            quietAllocations += frameAllocations;
            quietAllocFrames += frameAllocations > 0 ? 1 : 0;
            if (stacks && frameAllocations > 0 && !allStacks) {
                benchalloc::DumpRecorded();
            }
        }
        if (allStacks && frameAllocations > 0) {
            benchalloc::DumpRecorded();
        }
        benchalloc::ForgetRecorded();
    }

    for (int type = kFirstSendType; type <= kLastSendType; ++type) {
        Send::UnregisterMsg(static_cast<SendType>(type), BroadcastCallBack(&CountMessage));
    }
    Send::UnregisterMsg(SendType::FruitBoxStart, BroadcastCallBack(&CountBox));
    Send::UnregisterMsg(SendType::CarFruitMove, BroadcastCallBack(&CountRefill));

    const auto frames = static_cast<double>(micros.size());
    state.counters["median_us"] = Percentile(micros, 0.5);
    state.counters["p99_us"] = Percentile(micros, 0.99);
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
    state.counters["quiet_frames"] = static_cast<double>(quietFrames);
    state.counters["quiet_allocs_per_frame"] =
        quietFrames == 0 ? 0.0 : static_cast<double>(quietAllocations) / static_cast<double>(quietFrames);
    state.counters["quiet_frames_allocating"] = static_cast<double>(quietAllocFrames);
    state.counters["boxes"] = static_cast<double>(g_boxes);
    state.counters["refills"] = static_cast<double>(g_refills);
    state.counters["plates"] = GameMgr::Instance().chessboard->EnablePlateNum();
}
// Five minutes of play at 60 frames a second.
BENCHMARK(BM_BattleFrame)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(bench::Iterations(18000));

}  // namespace
