// JSON form of a leaderboard row.
#include "persistence/RankInfo.hpp"

// Converts a row member by member through SaveJson; on reading, a member the text lacks keeps its
// value, and one of the wrong kind throws JsonShapeError naming that member.
void to_json(SaveJson::Json& json, const RankInfo& info) {
    json = SaveJson::Json::object();
    json["RankRate"] = SaveJson::Write(info.RankRate);
    json["Score"] = SaveJson::Write(info.Score);
    json["Level"] = SaveJson::Write(info.Level);
    json["Name"] = SaveJson::Write(info.Name);
}

void from_json(const SaveJson::Json& json, RankInfo& info) {
    SaveJson::ReadMember(json, "RankRate", info.RankRate);
    SaveJson::ReadMember(json, "Score", info.Score);
    SaveJson::ReadMember(json, "Level", info.Level);
    SaveJson::ReadMember(json, "Name", info.Name);
}
