// Table loading costs: the start-up load of the shipped tables and parsing a large generated table.
#include "platform/core/Log.hpp"
#include "platform/resources/Resources.hpp"
#include "tables/D2TableMgr.hpp"
#include "tables/RefDataMgr.hpp"
#include "tables/RefLvChessboard.hpp"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// The console would dominate the figures; the table work is what is measured.
struct QuietLog {
    QuietLog() { platform::Log::SetLevel("off"); }
    ~QuietLog() { platform::Log::SetLevel("info"); }
};

// Builds a title line, a line of column names and then the rows, separated by tabs. UnlockNum
// cycles through 4 to 16, and the level ranges join without gaps: i = 12 gives 13, 16, 121, 130,
// and the next row starts at 131. Rows end in a carriage return and line feed, the two lines above
// them in a line feed alone.
std::string GeneratedTable(int rows) {
    std::string text = "generated level ranges\nIndex\tUnlockNum\tMinLV\tMaxLV\n";
    for (int i = 0; i < rows; ++i) {
        text += std::to_string(i + 1) + '\t' + std::to_string(4 + i % 13) + '\t' +
                std::to_string(i * 10 + 1) + '\t' + std::to_string(i * 10 + 10) + "\r\n";
    }
    return text;
}

void BM_InitBasicShippedTables(benchmark::State& state) {
    QuietLog quiet;
    platform::Resources::SetRoot(PLATEFUL_BENCH_ASSETS);
    for (auto _ : state) {
        // Clearing inside the loop makes each iteration load into emptied tables; its cost is part
        // of the figure. The clear after the loop leaves no tables behind for later benchmarks.
        RefDataMgr::ClearAll();
        RefDataMgr::Instance().InitBasic();
        benchmark::DoNotOptimize(RefLvChessboard::cacheMap.Size());
    }
    RefDataMgr::ClearAll();
}
BENCHMARK(BM_InitBasicShippedTables)->Unit(benchmark::kMicrosecond);

void BM_ParseGeneratedTable(benchmark::State& state) {
    const std::string text = GeneratedTable(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        D2Table table = D2TableMgr::LoadTableByText("generated", text, 2, 3);
        benchmark::DoNotOptimize(table.Size());
    }
    // Lets the library report throughput in bytes per second, from the text's size times the
    // iterations.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ParseGeneratedTable)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_ParseAndConvertGeneratedTable(benchmark::State& state) {
    QuietLog quiet;
    const std::string text = GeneratedTable(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // Empties the map so that rows of the previous iteration are not there when the same
        // indexes are loaded again. Compared with BM_ParseGeneratedTable, the extra time is the
        // conversion into rows plus this clear.
        RefLvChessboard::cacheMap.Clear();
        D2TableMgr::LoadByTable(RefLvChessboard::cacheMap,
                                D2TableMgr::LoadTableByText("generated", text, 2, 3));
        benchmark::DoNotOptimize(RefLvChessboard::cacheMap.Size());
    }
    RefLvChessboard::cacheMap.Clear();
}
BENCHMARK(BM_ParseAndConvertGeneratedTable)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
