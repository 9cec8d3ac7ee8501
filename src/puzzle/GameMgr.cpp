// The rules controller of a level: model objects and level generation.
#include "puzzle/GameMgr.hpp"

#include "frame/ToolMgr.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Random.hpp"
#include "puzzle/CarData.hpp"
#include "puzzle/Chessboard.hpp"
#include "puzzle/ComboCTR.hpp"
#include "puzzle/GameDataMgr.hpp"
#include "puzzle/LockMap.hpp"
#include "puzzle/TimeCTR.hpp"
#include "puzzle/UnlockFruitMgr.hpp"
#include "tables/RefLvChessboard.hpp"

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <limits>

namespace {

size_t At(int index) {
    return static_cast<size_t>(index);
}

}  // namespace

GameMgr::GameMgr() = default;
GameMgr::~GameMgr() = default;

void GameMgr::Init() {
    chessboard = std::make_unique<Chessboard>();
    CarData = std::make_unique<::CarData>();
    ComboCTR = std::make_unique<::ComboCTR>();
    timeCTR = std::make_unique<TimeCTR>();
    propNum.clear();
    propNum_Init.clear();
    InitMsg();
}

void GameMgr::InitGameData() {
    // A fruit still held from the last attempt belongs to a board that is about to be replaced.
    ClearLogData();
    const int level = GameDataMgr::Instance().CurLV();
    if (level == 1) {
        GuideInit();
        return;
    }
    InitGame(level);
    initLock();
}

void GameMgr::InitGame(int Level) {
    assert(chessboard && CarData && "GameMgr::Init must run before a level is generated");
    std::vector<int> plateFruit;
    std::vector<int> backFruit;
    GetDivideFruits(Level, plateFruit, backFruit);
    const bool whole = ToolMgr::Instance().CheckFruits(plateFruit, backFruit);
    CarData->SetData(std::move(backFruit));
    chessboard->InitChessBoard(plateFruit);
    if (whole) {
        platform::Log::Info("初始化检查没有问题");
    } else {
        platform::Log::Warning("初始化出现了问题");
    }
}

void GameMgr::GetDivideFruits(int Level, std::vector<int>& PlateFruit, std::vector<int>& BackFruit) {
    int plates = RefLvChessboard::GetUnlockNum(Level);
    if (plates < 1 || plates > MaxPlateNum) {
        platform::Log::Error("关卡{0}的盘子数{1}不在1到{2}之间", Level, plates, MaxPlateNum);
        plates = std::clamp(plates, 1, MaxPlateNum);
    }
    chessboard->SetEnablePlateNum(plates);
    std::vector<int> fruits = GetAllFruits(Level, plates);
    DivideFruit(PlateFruit, BackFruit, fruits, plates);
}

std::vector<int> GameMgr::GetAllFruits(int Level, int EnablePlateNum) {
    ToolMgr& tool = ToolMgr::Instance();
    const std::vector<int> kinds = UnlockFruitMgr::Instance().GetFruits(GetFruitPoolSize(EnablePlateNum));
    // Index 0 of the type list is never drawn. kinds is shorter than E + 1 only for a table row that
    // asks for more plates than the level has fruit types (already logged).
    const int kindCount = std::min(EnablePlateNum + 1, static_cast<int>(kinds.size()));
    // In 64 bits and bounded before the list is made: a huge level must not overflow or exhaust memory.
    const int64_t wanted = std::max<int64_t>(2 * static_cast<int64_t>(Level) + 8, 0);
    if (wanted > MaxFruitGroups) {
        platform::Log::Error("Level {0} would have {1} groups of fruit; laying out {2}", Level, wanted,
                             MaxFruitGroups);
    }
    const size_t groups = static_cast<size_t>(std::min<int64_t>(wanted, MaxFruitGroups));
    const size_t empties = groups * 4 / 6;
    std::vector<int> fruits(groups * 4 + empties, -1);
    // The kind index of every group, drawn in group order into the front of the list, then spread out
    // into four equal fruits from the back (group g's fruits start at 4g, never before its index at g).
    platform::Random::FillRange(1, kindCount, fruits.data(), groups);
    for (size_t g = groups; g-- > 0;) {
        const int kind = kinds[At(fruits[g])];
        std::fill_n(fruits.begin() + static_cast<std::ptrdiff_t>(4 * g), 4, kind);
    }
    tool.RandomIntList(fruits);
    return fruits;
}

void GameMgr::DivideFruit(std::vector<int>& PlateFruit, std::vector<int>& BackFruit, std::vector<int>& Fruits,
                          int EnablePlateNum) {
    InitCheck(Fruits);
    const size_t boardSize = static_cast<size_t>(EnablePlateNum) * PerPlateFruitNum;
    const size_t split = std::min(boardSize, Fruits.size());
    PlateFruit.assign(Fruits.begin(), Fruits.begin() + static_cast<std::ptrdiff_t>(split));
    BackFruit.assign(Fruits.begin() + static_cast<std::ptrdiff_t>(split), Fruits.end());
    if (PlateFruit.size() < boardSize) {
        // A level table row with more plates than the level has fruits: the extra slots stay empty.
        platform::Log::Error("水果数量{0}不够填满{1}个盘子", Fruits.size(), EnablePlateNum);
        PlateFruit.resize(boardSize, -1);
    }
    CheckHasEmpty(PlateFruit, BackFruit);
}

void GameMgr::InitCheck(std::vector<int>& list) {
    ToolMgr& tool = ToolMgr::Instance();
    const int groups = static_cast<int>(list.size()) / PerPlateFruitNum;
    for (int g = 0; g < groups; ++g) {
        if (!isFourSame(g, list)) {
            continue;
        }
        const int p = g * PerPlateFruitNum + tool.Range(0, PerPlateFruitNum);
        const int type = list[At(p)];
        bool changed = false;
        for (int g2 = 0; g2 < groups; ++g2) {
            if (g2 == g) {
                continue;
            }
            const int old = InitChangePlate(type, g2, list);
            if (old != type) {
                list[At(p)] = old;
                changed = true;
                break;
            }
        }
        if (!changed) {
            platform::Log::Error("不应该出现的情况");
        }
    }
}

bool GameMgr::isFourSame(int GroupIndex, const std::vector<int>& list) const {
    const int* group = list.data() + At(GroupIndex * PerPlateFruitNum);
    const int first = group[0];
    // Whether the first slot is empty is random, so it is not branched on alone; two equal neighbours
    // are rare enough to be.
    if ((first != -1) & (group[1] == first)) {
        return group[2] == first && group[3] == first;
    }
    return false;
}

int GameMgr::InitChangePlate(int NeedChangeFruitType, int GroupIndex, std::vector<int>& list) {
    const size_t start = At(GroupIndex * PerPlateFruitNum);
    const auto first = list.begin() + static_cast<std::ptrdiff_t>(start);
    const auto last = first + PerPlateFruitNum;
    if (std::count(first, last, NeedChangeFruitType) > 2) {
        return NeedChangeFruitType;
    }
    // At most two entries are the type, so another one exists.
    const auto other = std::find_if(first, last, [&](int fruit) { return fruit != NeedChangeFruitType; });
    const int old = *other;
    *other = NeedChangeFruitType;
    return old;
}

void GameMgr::CheckHasEmpty(std::vector<int>& PlateFruit, std::vector<int>& BackFruit) {
    if (std::count(PlateFruit.begin(), PlateFruit.end(), -1) >= 2 || PlateFruit.size() < 2) {
        return;
    }
    ToolMgr& tool = ToolMgr::Instance();
    const int length = static_cast<int>(PlateFruit.size());
    const int i1 = tool.Range(0, length);
    int i2 = tool.Range(0, length);
    while (i2 == i1) {
        i2 = tool.Range(0, length);
    }
    BackFruit.push_back(PlateFruit[At(i1)]);
    BackFruit.push_back(PlateFruit[At(i2)]);
    PlateFruit[At(i1)] = -1;
    PlateFruit[At(i2)] = -1;
}

void GameMgr::initLock() {
    const int level = GameDataMgr::Instance().CurLV();
    const int plates = chessboard->EnablePlateNum();
    if (level < 5) {
        return;
    }
    ToolMgr& tool = ToolMgr::Instance();
    // In 64 bits: level + 2 and 2a + 4 must not overflow for a level near the top of int.
    const int64_t wide = level;
    const int a = static_cast<int>((wide - 3) / 2);
    const int count = static_cast<int>(std::clamp<int64_t>((wide + 2) / 5, 0, plates / 3));
    const int lowest = static_cast<int>(std::min<int64_t>(int64_t{a} + 2, std::numeric_limits<int>::max()));
    const int highest =
        static_cast<int>(std::min<int64_t>(2 * int64_t{a} + 4, std::numeric_limits<int>::max()));
    // Plates 0 .. E-3 in random order with 0 last; count <= E / 3 never reaches plate 0 when E >= 4.
    const std::vector<int> keys = tool.GetRandomIntList(plates - 2, 0);
    LockMap locks;
    for (int i = 0; i < count; ++i) {
        locks[keys[At(i)]] = tool.Range(lowest, highest);
    }
    chessboard->Lock(&locks);
}

void GameMgr::GuideInit() {
    // The tutorial steps rely on exactly this layout: 12 of type 1 and 8 each of types 2 and 3.
    chessboard->SetEnablePlateNum(4);
    CarData->SetData({1, -1, -1, 1, 3, 2, 1, 3, 1, 2, 3, 2, 3, 2, 1, 1, 3, 1, -1, 2});
    chessboard->InitChessBoard({1, 1, 1, -1, 1, 2, 3, 1, -1, 2, 3, 2, 3, -1, -1, -1});
}

int GameMgr::GetGameTime() const {
    // In 64 bits: a level counter from a broken save must not overflow the clock.
    int64_t seconds = (static_cast<int64_t>(GameDataMgr::Instance().CurLV()) / 5) * 60 + 180;
    return static_cast<int>(std::min<int64_t>(seconds, std::numeric_limits<int32_t>::max()));
}
