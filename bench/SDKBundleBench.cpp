// The advert and analytics bundle: its per-frame step (the request throttles, the interstitial clock and
// the "not loaded" throttles, play time) with the allocations it makes, on a bundle started with both
// house adverts loaded.
#include "AllocCounter.hpp"
#include "BenchConfig.hpp"
#include "SDKBundle/AdManager.hpp"
#include "SDKBundle/AdsHandler.hpp"
#include "SDKBundle/Internal/KoSDKBundleBehaviour.hpp"
#include "SDKBundle/Internal/KoSDKTime.hpp"
#include "platform/Engine.hpp"
#include "platform/PlatformComponents.hpp"
#include "platform/backend/headless/HeadlessBackend.hpp"
#include "platform/core/Time.hpp"
#include "platform/prefs/Prefs.hpp"
#include "platform/resources/ComponentRegistry.hpp"
#include "platform/resources/Resources.hpp"
#include "platform/storage/Storage.hpp"

#include <benchmark/benchmark.h>

#include <unistd.h>
#include <chrono>
#include <filesystem>
#include <string>

namespace {

void BM_BundleFrameStep(benchmark::State& state) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("plateful-bench-bundle-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    platform::Storage::SetDataFolder(folder);
    platform::Resources::SetRoot(PLATEFUL_BENCH_ASSETS);
    {
        platform::ScopedPrefs prefs(folder);
        platform::HeadlessBackend backend({{540, 960}, 1.0f / 60.0f});
        platform::Engine engine(backend);
        KoSDKBundleBehaviour::CreateBundleObject(engine.GetScene());
        for (int i = 0; i < 120; ++i) {  // two seconds: both adverts load
            engine.Frame();
        }
        AdManager& manager = AdManager::Instance();
        AdsHandler& handler = AdsHandler::Instance();
        KoSDKTime& playTime = KoSDKTime::Instance();
        if (!handler.IsRewardADReady() || !handler.IsInterstitialADReady()) {
            state.SkipWithError("the house adverts did not load");
        }
        uint64_t allocations = 0;
        uint64_t steps = 0;
        for (auto _ : state) {
            const uint64_t before = benchalloc::Count();
            handler.FrameStep();
            manager.FrameStep();
            playTime.FrameStep();
            allocations += benchalloc::Count() - before;
            ++steps;
            // Kept on the full path: no minute is reached and the interstitial clock keeps running.
            if ((steps & 1023u) == 0) {
                playTime.countTime = 0.0f;
                manager.ResetInterTime();
            }
        }
        state.counters["allocs_per_step"] =
            benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(steps > 0 ? steps : 1));
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}
BENCHMARK(BM_BundleFrameStep)->Unit(benchmark::kNanosecond)->MinTime(bench::MinTime(0.5));

// What the bundle adds to the start-up: its root object's creation (settings, log, analytics, social,
// consent, the ad manager and the network adapter) and its first frame, in a fresh data folder each time.
void BM_BundleStart(benchmark::State& state) {
    platform::Resources::SetRoot(PLATEFUL_BENCH_ASSETS);
    int run = 0;
    for (auto _ : state) {
        const std::filesystem::path folder =
            std::filesystem::temp_directory_path() /
            ("plateful-bench-bundle-start-" + std::to_string(::getpid()) + "-" + std::to_string(run++));
        std::filesystem::create_directories(folder);
        platform::Storage::SetDataFolder(folder);
        {
            platform::ScopedPrefs prefs(folder);
            platform::HeadlessBackend backend({{540, 960}, 1.0f / 60.0f});
            platform::Engine engine(backend);
            const auto start = std::chrono::steady_clock::now();
            KoSDKBundleBehaviour::CreateBundleObject(engine.GetScene());
            engine.Frame();
            state.SetIterationTime(
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        }
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
}
BENCHMARK(BM_BundleStart)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(bench::Iterations(50));

}  // namespace
