// RankMgr: the rank curve and the generator of a climb's neighbour rows.
#include "economy/RankMgr.hpp"

#include "frame/ToolMgr.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Random.hpp"
#include "puzzle/GameDataMgr.hpp"
#include "tables/RefName.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <string>

namespace {

// Generated neighbour rows show level 0.
RankInfo Row(int rankRate, int score, std::string_view name, int level = 0) {
    RankInfo row;
    row.RankRate = rankRate;
    row.Score = score;
    row.Level = level;
    row.Name = std::string(name);
    return row;
}

// The drawn name at index, empty when the table gave fewer names or had no row for the id.
std::string_view NameAt(const std::vector<const RefName*>& names, int index) {
    if (index < 0 || index >= static_cast<int>(names.size()) ||
        names[static_cast<size_t>(index)] == nullptr) {
        return {};
    }
    return names[static_cast<size_t>(index)]->Name;
}

}  // namespace

// Clamping keeps t within 0 to 1. maxRank is the smaller number, so a higher score lowers the
// result, and the cast drops the fraction. For example, 25000750 gives t = 0.25, root 0.5, then
// 9999 - 9993 * 0.5 = 5002.5, returned as 5002.
int RankMgr::MapScoreToRank(int score) const {
    const float clamped = std::clamp(static_cast<float>(score), minScore, maxScore);
    const float t = (clamped - minScore) / (maxScore - minScore);
    const float rank = minRank + (maxRank - minRank) * std::pow(t, exponent);
    return static_cast<int>(rank);
}

RankInfo RankMgr::GetYourRank(int GoalScore) const {
    return Row(MapScoreToRank(GoalScore), GoalScore, YouName, GameDataMgr::Instance().CurLV());
}

std::vector<int> RankMgr::GetRangeScore(int YouScore, int num, bool isUp, int GapBaseValue) {
    std::vector<int> scores;
    scores.reserve(static_cast<size_t>(std::max(num, 0)));
    int value = YouScore;
    for (int i = 0; i < num; ++i) {
        const int step = GapBaseValue * platform::Random::Range(0, 2);
        value = isUp ? value + step : value - step;
        // The next step starts from the clamped value, so a downward walk that reaches 0 stays
        // there.
        value = std::max(value, 0);
        scores.push_back(value);
    }
    return scores;
}

std::vector<int> RankMgr::GetRangeScore(int UpScore, int BomScore, int Num) {
    const std::vector<float> fractions = ToolMgr::Instance().GetRandomFloatList(Num);
    std::vector<int> scores;
    scores.reserve(fractions.size());
    for (float f : fractions) {
        const float value = static_cast<float>(BomScore) + static_cast<float>(UpScore - BomScore) * f;
        // The cast drops the fraction, then the integer division drops tens and units: 1250 to
        // 2250 at f = 0.5 gives 1750, kept as 1700.
        scores.push_back(static_cast<int>(value) / 100 * 100);
    }
    return scores;
}

std::vector<RankInfo> RankMgr::GetFakedRankResult(int GoalScore, int lastScore, int NumUp, int numDown) {
    assert(GoalScore >= lastScore && "GetFakedRankResult: a level only adds coins; pass the new score first");
    const int rg = MapScoreToRank(GoalScore);
    const int rs = MapScoreToRank(lastScore);
    // When both scores map to one rank, the old place is shown one below the new one, and midNum
    // of 1 keeps the divisions below off zero. Otherwise a climb from 5005 to 5002 gives midNum 3:
    // passed rows at 5003 and 5004, old place at 5005. Either way oldRank equals rg + midNum.
    int midNum = 1;
    int oldRank = rg + 1;
    if (rs != rg) {
        midNum = rs - rg;
        oldRank = rs;
    }
    const int diff = GoalScore - lastScore;
    // Average gain per rank in whole hundreds: 2550 over 4 ranks gives 637, then 600. An average
    // below 100 gives 0, and the outer rows then repeat the player's own scores.
    const int gap = diff / midNum / 100 * 100;
    platform::Log::Info("分差{0} midNum:{1}  ScoreGap:{2}", diff, midNum, diff / midNum);

    // One draw serves the whole climb: the rows above, passed and below read consecutive index
    // ranges, so no index is used twice.
    const std::vector<const RefName*> names = RefName::RandomGetName(NumUp + numDown + midNum);
    std::vector<RankInfo> rows;
    rows.reserve(static_cast<size_t>(std::max(NumUp + midNum + numDown + 1, 0)));

    const std::vector<int> up = GetRangeScore(GoalScore, NumUp, true, gap);
    for (int d = 0; d < NumUp; ++d) {
        // The walk rises, so it is read backwards to put the highest score at the top.
        rows.push_back(Row(rg - NumUp + d, up[static_cast<size_t>(NumUp - 1 - d)], NameAt(names, d)));
    }
    rows.push_back(Row(rg, GoalScore, YouOccupyUp));

    // mid[0], the lowest, is not shown: the old place takes that slot.
    const std::vector<int> mid = GetRangeScore(GoalScore, lastScore, midNum);
    for (int i = 1; i < midNum; ++i) {
        rows.push_back(Row(rg + i, mid[static_cast<size_t>(midNum - i)], NameAt(names, NumUp + i - 1)));
    }
    rows.push_back(Row(oldRank, lastScore, YouOccupy));

    const std::vector<int> down = GetRangeScore(lastScore, numDown, false, gap);
    for (int k = 0; k < numDown; ++k) {
        // Ranks continue right after oldRank, and the falling walk is read forwards.
        rows.push_back(
            Row(rg + midNum + 1 + k, down[static_cast<size_t>(k)], NameAt(names, NumUp + midNum - 1 + k)));
    }
    return rows;
}
