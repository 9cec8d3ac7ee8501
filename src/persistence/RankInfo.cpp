// JSON form of a leaderboard row.
#include "persistence/RankInfo.hpp"

void to_json(JsonFields::Json& json, const RankInfo& info) {
    // Discards whatever json held; the ordered object then keeps the members in the order assigned
    // below.
    json = JsonFields::Json::object();
    json["RankRate"] = JsonFields::Write(info.RankRate);
    json["Score"] = JsonFields::Write(info.Score);
    json["Level"] = JsonFields::Write(info.Level);
    json["Name"] = JsonFields::Write(info.Name);
}

// Members are assigned one by one, so a bad Level throws after RankRate and Score have already
// changed.
void from_json(const JsonFields::Json& json, RankInfo& info) {
    JsonFields::ReadMember(json, "RankRate", info.RankRate);
    JsonFields::ReadMember(json, "Score", info.Score);
    JsonFields::ReadMember(json, "Level", info.Level);
    JsonFields::ReadMember(json, "Name", info.Name);
}
