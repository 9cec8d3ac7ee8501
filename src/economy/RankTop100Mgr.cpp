// RankTop100Mgr: generating, growing, loading and saving the two leaderboard lists.
#include "economy/RankTop100Mgr.hpp"

#include "frame/Send.hpp"
#include "persistence/Saturating.hpp"
#include "persistence/SaveAndLoad.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Random.hpp"
#include "platform/storage/Storage.hpp"
#include "tables/RefName.hpp"

#include <string>

namespace {

constexpr size_t kListRows = 100;

}  // namespace

void RankTop100Mgr::Init() {
    TopData_Score = LoadOrCreate(TopDataSavePath_Score);
    TopData_Level = LoadOrCreate(TopDataSavePath_Level);
    m_loaded = true;
    InitMes();
}

RankTop200SaveData RankTop100Mgr::LoadOrCreate(std::string_view fileName) {
    platform::Log::Info(fileName);
    const std::string folder = platform::Storage::DataFolder().string();
    // An undecodable file is logged by SaveAndLoad and then treated like a missing one.
    std::optional<RankTop200SaveData> loaded = SaveAndLoad::TryLoadData<RankTop200SaveData>(folder, fileName);
    if (!loaded) {
        platform::Log::Warning("重新创建一个");
        m_unsaved = true;
        return InitTop100();
    }
    if (loaded->Top100.size() < kListRows) {
        platform::Log::Warning("{0}: {1} rows, fewer than {2}; 重新创建一个", fileName, loaded->Top100.size(),
                               kListRows);
        m_unsaved = true;
        return InitTop100();
    }
    return std::move(*loaded);
}

RankTop200SaveData RankTop100Mgr::InitTop100() {
    const std::vector<const RefName*> names = RefName::RandomGetName(static_cast<int>(kListRows));
    platform::Log::Info("Name数量：{0}", names.size());
    RankTop200SaveData data;
    data.Top100.reserve(kListRows);
    int score = TopScoreBase;
    int level = TopInitLevel;
    for (size_t i = 0; i < kListRows; ++i) {
        RankInfo row;
        row.RankRate = static_cast<int>(i) + 1;
        row.Score = score;
        row.Level = level;
        // A name the table could not give (short table, missing id) stays empty.
        if (i < names.size() && names[i] != nullptr) {
            row.Name = names[i]->Name;
        }
        data.Top100.push_back(std::move(row));
        score -= 100 * platform::Random::Range(4, 20);
        level -= platform::Random::Range(1, 10);
    }
    return data;
}

void RankTop100Mgr::InitMes() {
    Send::RegisterMsg(SendType::Victory, BroadcastCallBack(this, &RankTop100Mgr::OnChange));
}

void RankTop100Mgr::OnChange(BroadcastPayload&) {
    OnChange_Score();
    OnChange_Level();
}

// Rows read from a file may sit anywhere in int: growth stops at its top.
void RankTop100Mgr::OnChange_Score() {
    for (RankInfo& row : TopData_Score.Top100) {
        row.Score = SaturatingAdd(row.Score, 100 * platform::Random::Range(2, 10));
    }
    m_unsaved = true;
}

void RankTop100Mgr::OnChange_Level() {
    for (RankInfo& row : TopData_Level.Top100) {
        row.Level = SaturatingAdd(row.Level, platform::Random::Range(0, 3));
    }
    m_unsaved = true;
}

void RankTop100Mgr::SaveOnGameExit() {
    if (!m_loaded) {
        // Nothing was read: writing would replace the player's lists with empty ones.
        return;
    }
    // The success line only when both files were written (each failure is logged where it failed).
    if (Write(platform::FileSync::Now)) {
        platform::Log::Info("成功保存！！！！！");
    }
}

void RankTop100Mgr::SaveChanges() {
    if (m_loaded && m_unsaved) {
        Write(platform::FileSync::Background);
    }
}

bool RankTop100Mgr::Write(platform::FileSync sync) {
    const std::string folder = platform::Storage::DataFolder().string();
    // Both files are tried.
    const bool score = SaveAndLoad::saveData(TopData_Score, folder, TopDataSavePath_Score, sync);
    const bool level = SaveAndLoad::saveData(TopData_Level, folder, TopDataSavePath_Level, sync);
    // A failed write is tried again at the next moment.
    m_unsaved = !(score && level);
    return score && level;
}
