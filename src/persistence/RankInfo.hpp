// One leaderboard row as the leaderboard files hold it: rank, score, level and name.
#pragma once

#include "persistence/SaveJson.hpp"

#include <string>

class RankInfo {
public:
    int RankRate = 0;  // the rank, 1 is the best
    int Score = 0;
    int Level = 0;
    std::string Name;

    bool operator==(const RankInfo&) const = default;
};

// Members in declaration order: {"RankRate":..,"Score":..,"Level":..,"Name":".."}.
void to_json(SaveJson::Json& json, const RankInfo& info);
void from_json(const SaveJson::Json& json, RankInfo& info);
