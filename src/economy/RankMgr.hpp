// RankMgr: the player's rank from a fixed score-to-rank curve, and the generated neighbours of a climb.
#pragma once

#include "frame/Singleton.hpp"
#include "persistence/RankInfo.hpp"

#include <string_view>
#include <vector>

// Nothing here is stored: the climb shown by the victory window is generated anew each time. Needs the
// name table loaded (RefName).
class RankMgr : public Singleton<RankMgr> {
public:
    static constexpr std::string_view YouName = "You";
    // Marker rows of a climb: the player's place before and after the level.
    static constexpr std::string_view YouOccupy = "You_Ocupy";
    static constexpr std::string_view YouOccupyUp = "You_Ocupy_Up";

    static constexpr float minScore = 1000.0f;
    static constexpr float maxScore = 100000000.0f;
    static constexpr float minRank = 9999.0f;
    static constexpr float maxRank = 6.0f;
    static constexpr float exponent = 0.5f;

    // 9999 at or below minScore, 6 at or above maxScore, a square-root curve between.
    [[nodiscard]] int MapScoreToRank(int score) const;

    // The player's own row: rank from the curve, the score, the current level, named "You".
    [[nodiscard]] RankInfo GetYourRank(int GoalScore) const;

    // The rows around the player's climb from score lastScore (before the level) to GoalScore (after),
    // in rank order: NumUp rows above, "You_Ocupy_Up", the rows passed, "You_Ocupy", numDown rows below.
    // GoalScore must not be below lastScore.
    [[nodiscard]] std::vector<RankInfo> GetFakedRankResult(int GoalScore, int lastScore, int NumUp,
                                                           int numDown);

    // num steps of a random walk from YouScore, up (or down when isUp is false) by 0 or GapBaseValue
    // each, never below 0.
    [[nodiscard]] std::vector<int> GetRangeScore(int YouScore, int num, bool isUp, int GapBaseValue);
    // Num rising scores from just above BomScore up to UpScore, in whole hundreds (truncated).
    [[nodiscard]] std::vector<int> GetRangeScore(int UpScore, int BomScore, int Num);

private:
    friend class Singleton<RankMgr>;
    RankMgr() = default;
};
