// JSON form of a leaderboard file: {"Top100":[...]}.
#include "persistence/RankTop200SaveData.hpp"

void to_json(JsonFields::Json& json, const RankTop200SaveData& data) {
    // Starting from a fresh object drops whatever json held before, so the result has the one
    // member Top100.
    json = JsonFields::Json::object();
    json["Top100"] = JsonFields::Write(data.Top100);
}

void from_json(const JsonFields::Json& json, RankTop200SaveData& data) {
    JsonFields::ReadMember(json, "Top100", data.Top100);
}
