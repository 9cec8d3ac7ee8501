// GradeMgr: the player's grade. Dormant: nothing raises it; start-up only reads it.
#pragma once

#include "frame/Singleton.hpp"

#include <string_view>

class GradeMgr : public Singleton<GradeMgr> {
public:
    static constexpr std::string_view GRADE_KEY = "Grade";

    int grade = 1;

    // Reads the grade (1 for a new player).
    void Init();
    void Clear() {}

private:
    friend class Singleton<GradeMgr>;
    GradeMgr() = default;
};
