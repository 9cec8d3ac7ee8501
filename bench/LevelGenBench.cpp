// Level generation: building the board, truck queue and locks of a level as the main state does.
#include <benchmark/benchmark.h>

#include "BenchConfig.hpp"

#include "LevelModels.hpp"

#include "persistence/LocalSave.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Random.hpp"
#include "platform/resources/Resources.hpp"
#include "puzzle/GameDataMgr.hpp"
#include "puzzle/GameMgr.hpp"
#include "tables/RefDataMgr.hpp"
#include "tables/RefLvChessboard.hpp"

namespace {

void SetLevel(int level) {
    LocalSave::SetInt(GameDataMgr::CUR_LEVEL, level);
    GameDataMgr::Instance().Init();
}

// One level per iteration, walking levels 2 to 500 over and over: the mean over the whole level range.
void BM_InitGameDataSweep(benchmark::State& state) {
    bench::PrepareLevelModels();
    GameMgr& game = GameMgr::Instance();
    int level = 2;
    for (auto _ : state) {
        SetLevel(level);
        game.InitGameData();
        benchmark::DoNotOptimize(game.chessboard.get());
        level = level == 500 ? 2 : level + 1;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_InitGameDataSweep)->Repetitions(bench::Repetitions(5))->ReportAggregatesOnly(true);

// A single level, small to largest board.
void BM_InitGameDataLevel(benchmark::State& state) {
    bench::PrepareLevelModels();
    GameMgr& game = GameMgr::Instance();
    const int level = static_cast<int>(state.range(0));
    SetLevel(level);
    for (auto _ : state) {
        game.InitGameData();
        benchmark::DoNotOptimize(game.chessboard.get());
    }
    state.counters["plates"] = RefLvChessboard::GetUnlockNum(level);
}
BENCHMARK(BM_InitGameDataLevel)->Arg(2)->Arg(10)->Arg(50)->Arg(150)->Arg(500);

}  // namespace
