// The fruit-unlock schedule: which fruit types a level may use.
#include "puzzle/UnlockFruitMgr.hpp"

#include "frame/ToolMgr.hpp"
#include "platform/core/Log.hpp"
#include "puzzle/GameDataMgr.hpp"
#include "tables/RefFruitName.hpp"

#include <algorithm>
#include <string>

namespace {

// Works out the newest fruit type from the level number, builds the level's fruit list from it,
// and opens the new-fruit window after a win that completes an unlock step. GetUnlockFruitIndex is
// the one formula behind both the list and the window.
std::string FruitName(int type) {
    const RefFruitName* row = RefFruitName::GetRef(type);
    return row != nullptr ? row->Name : std::string();
}

}  // namespace

int UnlockFruitMgr::GetUnlockFruitIndex(int lvNow) {
    // Integer division makes the steps: levels 1 to 6 give 12, level 7 gives 12 + 1 * 2 = 14, and
    // from level 67 on the clamp holds the result at 33.
    const int index =
        std::clamp(BaseUnlockFruit + ((lvNow - 1) / UnlockGap) * PerUnlockNum, 0, HasFruitModelMaxNum);
    platform::Log::Info("新解锁的水果Index:{0},对于的水果名字是{1}", index, FruitName(index));
    return index;
}

std::vector<int> UnlockFruitMgr::GetFruits(int Num) {
    const int newest = GetUnlockFruitIndex(GameDataMgr::Instance().CurLV());
    platform::Log::Info("最多解锁到:{0},对于的水果名字是{1}", newest, FruitName(newest));
    // Types 1 .. newest-3 in random order (1 always last).
    std::vector<int> fruits = ToolMgr::Instance().GetRandomIntList(newest - 2, 1);
    // The three newest types are added below, so Num 5 needs 2 older ones; a Num under 3 needs
    // none.
    const int older = std::max(Num - 3, 0);
    if (older > static_cast<int>(fruits.size())) {
        platform::Log::Error("关卡需要{0}种旧水果,但只解锁了{1}种", older, fruits.size());
    } else {
        fruits.resize(static_cast<size_t>(older));
    }
    fruits.push_back(newest - 1);
    fruits.push_back(newest - 2);
    fruits.push_back(newest);
    return fruits;
}

bool UnlockFruitMgr::UnlocksNewFruit() const {
    const int lvNow = GameDataMgr::Instance().CurLV() - 1;
    // Without the first test, level counter 1 would pass too, since 0 % 6 is 0.
    return lvNow > 0 && lvNow % UnlockGap == 0;
}

void UnlockFruitMgr::WhenVictory(const BroadcastPayload& /*obj*/) {
    if (!UnlocksNewFruit()) {
        return;
    }
    const int startIndex = GetUnlockFruitIndex(GameDataMgr::Instance().CurLV() - 1);
    if (OpenNewFruitWindow) {
        OpenNewFruitWindow(startIndex);
    }
}
