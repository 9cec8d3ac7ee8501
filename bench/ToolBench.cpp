// Hot helpers of the frame: number texts the HUD rebuilds, the pool's hand-out and take-back cycle, delayed
// calls.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>

#include "frame/CoDelegator.hpp"
#include "frame/ObjectPool.hpp"
#include "frame/ToolMgr.hpp"
#include "platform/Engine.hpp"
#include "platform/backend/headless/HeadlessBackend.hpp"
#include "platform/resources/Resources.hpp"
#include "tables/D2TableMgr.hpp"
#include "tables/RefUnits.hpp"

namespace {

// Fills the unit table only when it is empty, so a table that is already loaded stays as it is.
// ACNum is measured with these three units in place, and the load stays outside the timed loop.
void LoadUnits() {
    if (RefUnits::cacheMap.Size() == 0) {
        D2Table table =
            D2TableMgr::LoadTableByText("units", "units\nUnitsID\tPart\n0\tK\n1\tM\n2\tB\n", 2, 3);
        D2TableMgr::LoadByTable(RefUnits::cacheMap, table);
    }
}

void BM_ACNum(benchmark::State& state) {
    LoadUnits();
    // The values run from 12 to nearly a hundred million, so the loop covers texts of different
    // magnitudes. The index wraps at a literal 8, which must match the number of values.
    const double values[] = {999.0, 1234.0, 123456.0, 2.5e6, 98765432.1, 100000.0, 12.0, 7777777.0};
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ToolMgr::Instance().ACNum(values[i++ % 8], false, 3));
    }
}
BENCHMARK(BM_ACNum);

void BM_GetTimeDesc(benchmark::State& state) {
    float seconds = 0.0f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ToolMgr::Instance().GetTimeDesc(seconds, true));
        // Steps through 0 to 3601 and then starts over: 3600 is not yet above the limit, so one
        // value past the hour is formatted too.
        seconds = seconds > 3600.0f ? 0.0f : seconds + 1.0f;
    }
}
BENCHMARK(BM_GetTimeDesc);

// A fruit handed out under a plate and recycled, as the board views do for every fruit they show.
void BM_ObjectPoolGetRecycle(benchmark::State& state) {
    std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("plateful-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "templates");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the pool asks for the template.
    std::ofstream(root / "templates" / "Fruit.json")
        << R"({"name": "Fruit", "children": [{"name": "model"}, {"name": "shadow"}]})";
    platform::Resources::SetRoot(root);
    {
        platform::HeadlessBackend backend;
        platform::Engine engine(backend);
        ObjectPool& pool = ObjectPool::Instance();
        // The pool is a singleton and may still hold objects of an earlier engine's scene, so it
        // is emptied before this one uses it.
        pool.Clear();
        pool.Init();
        platform::GameObject& plate = engine.GetScene().CreateObject("Plate");
        for (auto _ : state) {
            platform::GameObject* fruit = pool.Get("Fruit", &plate.transform(), true);
            benchmark::DoNotOptimize(fruit);
            // Each iteration gives back what it took, so no more than one fruit is out at a time.
            pool.Recycle(*fruit, true);
        }
        // Done while the engine is still alive, since the pool outlives this scene.
        pool.Clear();
    }
    // The asset root is put back before the folder goes, so later benchmarks do not look for
    // assets in a deleted place.
    platform::Resources::SetRoot(PLATEFUL_BENCH_ASSETS);
    std::filesystem::remove_all(root);
}
BENCHMARK(BM_ObjectPoolGetRecycle);

// Starting and stopping a delayed call (the boxing rule schedules and cancels these).
void BM_DelayCallBackStartStop(benchmark::State& state) {
    platform::HeadlessBackend backend;
    platform::Engine engine(backend);
    int calls = 0;
    for (auto _ : state) {
        // No frame runs between start and stop, so the one second never passes and the figure
        // holds the scheduling and cancelling alone.
        platform::RoutineHandle handle = ToolMgr::Instance().DelayCallBack([&calls] { ++calls; }, 1.0f);
        CoDelegator::StopRoutine(handle);
    }
    benchmark::DoNotOptimize(calls);
}
BENCHMARK(BM_DelayCallBackStartStop);

}  // namespace
