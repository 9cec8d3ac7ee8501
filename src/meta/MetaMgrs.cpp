// The dormant meta managers: each reads its preferences keys at start-up and does nothing else.
#include "meta/GradeMgr.hpp"
#include "meta/ScoreMgr.hpp"
#include "meta/ShopMgr.hpp"
#include "meta/SignMgr.hpp"

#include "persistence/LocalSave.hpp"
#include "platform/core/Time.hpp"

#include <fmt/format.h>

#include <chrono>

namespace {

// Yesterday's local date at midnight in the en-US date and time form, e.g. "12/22/2026 12:00:00 AM".
std::string YesterdayText() {
    using namespace std::chrono;
    sys_days today = floor<days>(platform::Time::NowLocal());
    year_month_day yesterday{today - days{1}};
    return fmt::format("{0}/{1}/{2} 12:00:00 AM", static_cast<unsigned>(yesterday.month()),
                       static_cast<unsigned>(yesterday.day()), static_cast<int>(yesterday.year()));
}

}  // namespace

void GradeMgr::Init() {
    grade = LocalSave::GetInt(GRADE_KEY, 1);
}

void ScoreMgr::Init() {
    bestScore = LocalSave::GetInt(BEST_SCORE_KEY, 0);
}

void ShopMgr::Init() {
    useItemId = LocalSave::GetInt(USE_ITEM_KEY, 0);
}

void SignMgr::Init() {
    signInDay = LocalSave::GetInt(SIGN_DAY_KEY, 0);
    lastSignedTime = LocalSave::GetString(LAST_SIGNED_KEY, YesterdayText());
}
