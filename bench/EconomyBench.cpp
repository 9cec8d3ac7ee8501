// Leaderboard costs: generating a new top-100 list, the growth step of a victory, and a climb list; and
// the cost of one progress report (identifier, log line, appended and flushed analytics line).
#include "SDKBundle/SDKBundle.hpp"
#include "economy/RankMgr.hpp"
#include "economy/RankTop100Mgr.hpp"
#include "platform/core/Log.hpp"
#include "platform/resources/Resources.hpp"
#include "platform/storage/Storage.hpp"
#include "tables/RefDataMgr.hpp"

#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>
#include <string>

namespace {

// The shipped name table loaded, the console silenced (its cost is not what is measured).
struct NameTable {
    NameTable() {
        platform::Log::SetLevel("off");
        platform::Resources::SetRoot(PLATEFUL_BENCH_ASSETS);
        RefDataMgr::ClearAll();
        RefDataMgr::Instance().InitBasic();
    }
    ~NameTable() {
        RefDataMgr::ClearAll();
        platform::Log::SetLevel("info");
    }
};

void BM_InitTop100(benchmark::State& state) {
    NameTable table;
    for (auto _ : state) {
        RankTop200SaveData data = RankTop100Mgr::Instance().InitTop100();
        benchmark::DoNotOptimize(data.Top100.data());
    }
}
BENCHMARK(BM_InitTop100)->Unit(benchmark::kMicrosecond);

void BM_VictoryGrowth(benchmark::State& state) {
    NameTable table;
    RankTop100Mgr& top = RankTop100Mgr::Instance();
    top.TopData_Score = top.InitTop100();
    top.TopData_Level = top.InitTop100();
    for (auto _ : state) {
        top.OnChange_Score();
        top.OnChange_Level();
        benchmark::DoNotOptimize(top.TopData_Score.Top100.data());
    }
}
BENCHMARK(BM_VictoryGrowth)->Unit(benchmark::kMicrosecond);

// (old score, new score): a first win (45 rows passed) and a large one (the neighbours outnumber the
// name table, so names run out).
void BM_FakedRankResult(benchmark::State& state) {
    NameTable table;
    const int last = static_cast<int>(state.range(0));
    const int goal = static_cast<int>(state.range(1));
    for (auto _ : state) {
        std::vector<RankInfo> rows = RankMgr::Instance().GetFakedRankResult(goal, last, 10, 10);
        benchmark::DoNotOptimize(rows.data());
    }
}
BENCHMARK(BM_FakedRankResult)->Args({1000, 3000})->Args({1000, 50000})->Unit(benchmark::kMicrosecond);

// One report as a level end sends it, into a throw-away data folder.
void BM_TrackCustomEvent(benchmark::State& state) {
    platform::Log::SetLevel("off");
    const std::filesystem::path oldFolder = platform::Storage::DataFolder();
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("plateful-bench-analytics-" + std::to_string(getpid()));
    platform::Storage::SetDataFolder(folder);
    int32_t level = 1;
    for (auto _ : state) {
        SDKBundle::TrackCustomEvent("UploadEvent", {std::string("UnlockLevel"), ++level});
    }
    platform::Storage::SetDataFolder(oldFolder);
    std::filesystem::remove_all(folder);
    platform::Log::SetLevel("info");
}
BENCHMARK(BM_TrackCustomEvent)->Unit(benchmark::kMicrosecond);

}  // namespace
