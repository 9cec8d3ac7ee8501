// RankTop100Mgr: the two generated top-100 leaderboards (by score and by level) and their files.
#pragma once

#include "frame/BroadcastCallBack.hpp"
#include "frame/Singleton.hpp"
#include "persistence/RankTop200SaveData.hpp"
#include "platform/storage/Storage.hpp"

#include <string_view>

// The lists live in memory and grow a little on every victory. SaveOnGameExit (focus loss and quit)
// writes them; SaveChanges, at the game's save moments, writes them when they changed since the last
// write. Rows never change place or RankRate. Needs the name table loaded (RefName) before Init.
class RankTop100Mgr : public Singleton<RankTop100Mgr> {
public:
    static constexpr int TopScoreBase = 843000;
    static constexpr int TopInitLevel = 3120;
    // File names inside platform::Storage::DataFolder().
    static constexpr std::string_view TopDataSavePath_Score = "dataScore.json";
    static constexpr std::string_view TopDataSavePath_Level = "dataLevel.json";

    RankTop200SaveData TopData_Score;
    RankTop200SaveData TopData_Level;

    // Loads both lists, each replaced by a new one when its file is missing, undecodable or short of 100
    // rows, then InitMes.
    void Init();
    // A new list: 100 named rows, best first, from TopScoreBase and TopInitLevel downwards.
    RankTop200SaveData InitTop100();
    void InitMes();
    void Clear() {}

    // Victory: every row's score and level grow.
    void OnChange(BroadcastPayload& objects);
    void OnChange_Score();
    void OnChange_Level();

    // Writes both files into the data folder, synced to the disk; the success line is logged only when
    // both were written. Nothing before Init.
    void SaveOnGameExit();
    // Writes both files if the lists changed (or were made new) since they were read or last written,
    // on the storage layer's helper thread (FileSync::Background).
    void SaveChanges();
    [[nodiscard]] bool HasUnsavedChanges() const { return m_unsaved; }

private:
    friend class Singleton<RankTop100Mgr>;
    RankTop100Mgr() = default;

    RankTop200SaveData LoadOrCreate(std::string_view fileName);
    bool Write(platform::FileSync sync);

    bool m_loaded = false;
    bool m_unsaved = false;
};
