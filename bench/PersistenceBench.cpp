// Cost of the writes the game makes: at quit and focus loss (leaderboard files, the preferences flush)
// and at a level's end, the save moment a player is in the middle of.
#include "persistence/RankTop200SaveData.hpp"
#include "persistence/SaveAndLoad.hpp"
#include "persistence/SaveFileFrame.hpp"
#include "platform/prefs/SqlitePrefsStore.hpp"
#include "platform/storage/BackgroundSync.hpp"
#include "platform/storage/Storage.hpp"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// A throw-away folder on the same disk the tests use, removed afterwards.
class BenchFolder {
public:
    BenchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "plateful-bench-XXXXXX").string();
        m_path = ::mkdtemp(pattern.data());
    }
    ~BenchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    std::string Str() const { return m_path.string(); }

private:
    std::filesystem::path m_path;
};

RankTop200SaveData Leaderboard() {
    RankTop200SaveData data;
    for (int i = 0; i < 100; ++i) {
        data.Top100.push_back({i + 1, 250000 - i * 1379, 300 - i, "玩家名字" + std::to_string(i)});
    }
    return data;
}

// saveData: JSON, frame, temporary file, fsync, rename, folder fsync.
void BM_SaveLeaderboard(benchmark::State& state) {
    BenchFolder folder;
    const RankTop200SaveData data = Leaderboard();
    for (auto _ : state) {
        benchmark::DoNotOptimize(SaveAndLoad::saveData(data, folder.Str(), "dataScore.json"));
    }
}
BENCHMARK(BM_SaveLeaderboard)->Unit(benchmark::kMillisecond);

// The same without touching the disk, to show what the sync costs.
void BM_EncodeLeaderboard(benchmark::State& state) {
    const RankTop200SaveData data = Leaderboard();
    for (auto _ : state) {
        benchmark::DoNotOptimize(SaveFileFrame::Encode(JsonFields::Dump(JsonFields::Write(data))));
    }
}
BENCHMARK(BM_EncodeLeaderboard)->Unit(benchmark::kMicrosecond);

void BM_LoadLeaderboard(benchmark::State& state) {
    BenchFolder folder;
    SaveAndLoad::saveData(Leaderboard(), folder.Str(), "dataScore.json");
    for (auto _ : state) {
        benchmark::DoNotOptimize(SaveAndLoad::loadData<RankTop200SaveData>(folder.Str(), "dataScore.json"));
    }
}
BENCHMARK(BM_LoadLeaderboard)->Unit(benchmark::kMicrosecond);

// 50 changed keys (ints, floats, strings) and one Save, including the disk sync.
void BM_PrefsSave50ChangedKeys(benchmark::State& state) {
    BenchFolder folder;
    auto store = platform::SqlitePrefsStore::Open(folder.Str());
    int generation = 0;
    for (auto _ : state) {
        ++generation;
        for (int k = 0; k < 50; ++k) {
            const std::string key = "key" + std::to_string(k);
            switch (k % 3) {
                case 0:
                    store->SetInt(key, generation);
                    break;
                case 1:
                    store->SetFloat(key, static_cast<float>(generation) * 0.5f);
                    break;
                default:
                    store->SetString(key, std::to_string(generation) + "00");
                    break;
            }
        }
        benchmark::DoNotOptimize(store->Save());
    }
}
BENCHMARK(BM_PrefsSave50ChangedKeys)->Unit(benchmark::kMillisecond);

// One save moment at a level's end as the game makes it: eight changed preferences in one transaction
// and both leaderboard files. Arg 0: as the game does it (the commit here, syncs and file writes on
// the storage helper thread); arg 1: everything synced before returning (as at quit); arg 2: the
// preferences' log synced before returning (what closing the power-cut window before the victory
// window shows would cost the frame), the leaderboard files on the helper. The helper's queue is
// drained between iterations, outside the timing, as the seconds between two level ends do.
void BM_LevelEndSave(benchmark::State& state) {
    const bool synced = state.range(0) == 1;
    const bool walSynced = state.range(0) == 2;
    BenchFolder folder;
    auto store = platform::SqlitePrefsStore::Open(folder.Str());
    const RankTop200SaveData data = Leaderboard();
    int generation = 0;
    for (auto _ : state) {
        ++generation;
        for (const char* key : {"CurLV", "UnlockLevelSent", "OnlyOne_PROPNUM_Prompt",
                                "OnlyOne_PROPNUM_Freeze", "OnlyOne_PROPNUM_Reorder", "HASOPENTIME"}) {
            store->SetInt(key, generation);
        }
        store->SetString("Gold", std::to_string(generation * 100));
        store->SetString("GoldAll", std::to_string(generation * 300));
        const platform::FileSync files = synced ? platform::FileSync::Now : platform::FileSync::Background;
        benchmark::DoNotOptimize(
            store->Save(synced || walSynced ? platform::PrefsSync::Full : platform::PrefsSync::Background));
        benchmark::DoNotOptimize(SaveAndLoad::saveData(data, folder.Str(), "dataScore.json", files));
        benchmark::DoNotOptimize(SaveAndLoad::saveData(data, folder.Str(), "dataLevel.json", files));
        state.PauseTiming();
        platform::BackgroundSync::Finish();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LevelEndSave)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
