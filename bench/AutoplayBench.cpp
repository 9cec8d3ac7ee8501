// The bot's thinking: one planner decision on a fresh generated board, from small to large boards.
#include <benchmark/benchmark.h>

#include "LevelModels.hpp"

#include "autoplay/MovePlanner.hpp"
#include "autoplay/PlanBoard.hpp"
#include "persistence/LocalSave.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Random.hpp"
#include "platform/resources/Resources.hpp"
#include "puzzle/CarData.hpp"
#include "puzzle/Chessboard.hpp"
#include "puzzle/GameDataMgr.hpp"
#include "puzzle/GameMgr.hpp"
#include "tables/RefDataMgr.hpp"
#include "tables/RefLvChessboard.hpp"

namespace {

// One decision (search two or three drags deep) on the first board of the level.
void BM_PlannerDecide(benchmark::State& state) {
    bench::PrepareLevelModels();
    const int level = static_cast<int>(state.range(0));
    LocalSave::SetInt(GameDataMgr::CUR_LEVEL, level);
    GameDataMgr::Instance().Init();
    GameMgr& game = GameMgr::Instance();
    game.InitGameData();
    std::vector<int32_t> queue;
    const PlanBoard board = PlanBoard::FromModel(*game.chessboard, *game.CarData, {}, queue);
    MovePlanner planner(1);
    PlanContext context;
    context.secondsLeft = game.GetGameTime();
    for (auto _ : state) {
        benchmark::DoNotOptimize(planner.Decide(board, context));
    }
    state.counters["plates"] = RefLvChessboard::GetUnlockNum(level);
}
BENCHMARK(BM_PlannerDecide)
    ->Arg(2)
    ->Arg(10)
    ->Arg(30)
    ->Arg(40)
    ->Arg(60)
    ->Arg(160)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
