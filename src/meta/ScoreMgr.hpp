// ScoreMgr: the best score. Dormant: nothing feeds it; start-up only reads it.
#pragma once

#include "frame/Singleton.hpp"

#include <string_view>

class ScoreMgr : public Singleton<ScoreMgr> {
public:
    // The key is the name of the task type that tracks it.
    static constexpr std::string_view BEST_SCORE_KEY = "BestScore";

    int bestScore = 0;

    void Init();
    void Clear() {}

private:
    friend class Singleton<ScoreMgr>;
    ScoreMgr() = default;
};
