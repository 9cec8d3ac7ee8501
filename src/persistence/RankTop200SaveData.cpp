// JSON form of a leaderboard file: {"Top100":[...]}.
#include "persistence/RankTop200SaveData.hpp"

void to_json(SaveJson::Json& json, const RankTop200SaveData& data) {
    json = SaveJson::Json::object();
    json["Top100"] = SaveJson::Write(data.Top100);
}

void from_json(const SaveJson::Json& json, RankTop200SaveData& data) {
    SaveJson::ReadMember(json, "Top100", data.Top100);
}
