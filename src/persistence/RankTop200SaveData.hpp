// The contents of one leaderboard file ("dataScore.json" or "dataLevel.json").
#pragma once

#include "persistence/RankInfo.hpp"
#include "persistence/SaveJson.hpp"

#include <vector>

class RankTop200SaveData {
public:
    // Best first; the leaderboard keeps 100 of them.
    std::vector<RankInfo> Top100;

    bool operator==(const RankTop200SaveData&) const = default;
};

void to_json(SaveJson::Json& json, const RankTop200SaveData& data);
void from_json(const SaveJson::Json& json, RankTop200SaveData& data);
