// Level generation: the guided first level, fruit counts and empties, four-of-a-kind break-up, locks,
// the fruit-unlock schedule and the level length.
#include "PuzzleFixture.hpp"

#include "frame/ToolMgr.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Random.hpp"
#include "puzzle/CarData.hpp"
#include "puzzle/Chessboard.hpp"
#include "puzzle/UnlockFruitMgr.hpp"
#include "tables/RefLvChessboard.hpp"

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace {

int CountOf(const std::vector<int>& list, int value) {
    return static_cast<int>(std::count(list.begin(), list.end(), value));
}

// Fruit type -> count, empties left out.
std::map<int, int> FruitCounts(const std::vector<int>& list) {
    // Tests compare these counts before and after a step: moving fruit about must not change them,
    // while the number of empties may.
    std::map<int, int> counts;
    for (int fruit : list) {
        if (fruit >= 0) {
            ++counts[fruit];
        }
    }
    return counts;
}

// Also true for an empty map, so callers check the list's size separately.
bool AllMultiplesOfFour(const std::map<int, int>& counts) {
    return std::all_of(counts.begin(), counts.end(), [](const auto& entry) { return entry.second % 4 == 0; });
}

class LevelGenTest : public PuzzleFixture {
protected:
    GameMgr& game = GameMgr::Instance();
};

TEST_F(LevelGenTest, LevelOneIsTheGuidedLayoutWhateverTheTablesSay) {
    SetLevel(1);
    game.InitGameData();
    Chessboard& board = *game.chessboard;
    EXPECT_EQ(board.EnablePlateNum(), 4);
    // Sixteen entries, four for each plate in order; the last plate is entries 12 to 15, which the
    // next check reads from the board itself.
    EXPECT_EQ(board.LogInitList, (std::vector<int32_t>{1, 1, 1, -1, 1, 2, 3, 1, -1, 2, 3, 2, 3, -1, -1, -1}));
    EXPECT_EQ(board.plates[3].Fruits, (std::array<int32_t, 4>{3, -1, -1, -1}));
    EXPECT_EQ(game.CarData->Fruits,
              (std::vector<int>{1, -1, -1, 1, 3, 2, 1, 3, 1, 2, 3, 2, 3, 2, 1, 1, 3, 1, -1, 2}));
    for (const Plate& plate : board.plates) {
        EXPECT_FALSE(plate.islock());
    }
    EXPECT_FALSE(board.logLockDic.has_value()) << "no Lock call at level 1";

    // Board and queue have to be counted together: type 1 has 5 on the board and 7 in the queue,
    // and only the sum of 12 divides by four.
    std::vector<int> all = board.LogInitList;
    all.insert(all.end(), game.CarData->Fruits.begin(), game.CarData->Fruits.end());
    EXPECT_EQ(FruitCounts(all), (std::map<int, int>{{1, 12}, {2, 8}, {3, 8}}));
}

// Many levels, several seeds: the invariants of every generated level.
TEST_F(LevelGenTest, GeneratedLevelsKeepTheirInvariants) {
    ToolMgr& tool = ToolMgr::Instance();
    for (uint64_t seed : {1u, 7u, 2024u}) {
        platform::Random::Seed(seed);
        // Each level up to 40, then every seventh, which reaches the long levels without
        // generating all of them.
        for (int level = 2; level <= 160; level += (level < 40 ? 1 : 7)) {
            SCOPED_TRACE(::testing::Message() << "level " << level << " seed " << seed);
            SetLevel(level);
            const int plates = RefLvChessboard::GetUnlockNum(level);

            std::vector<int> fruits = game.GetAllFruits(level, plates);
            // Always a multiple of four. Level 2 has 48 fruits and 48 / 6 = 8 empties, 56 entries
            // in all; the division rounds down, so level 3 has 56 and 9.
            const int fruitCount = 8 * level + 32;
            ASSERT_EQ(static_cast<int>(fruits.size()), fruitCount + fruitCount / 6);
            EXPECT_EQ(CountOf(fruits, -1), fruitCount / 6);
            // Taken before DivideFruit, which rearranges the list in place.
            const std::map<int, int> before = FruitCounts(fruits);
            EXPECT_TRUE(AllMultiplesOfFour(before));
            // No more kinds than plates in play.
            EXPECT_LE(static_cast<int>(before.size()), plates);

            std::vector<int> plateFruit;
            std::vector<int> backFruit;
            // Has to exist before DivideFruit runs, since the error it may log decides which
            // checks apply below.
            platform::LogCapture log;
            game.DivideFruit(plateFruit, backFruit, fruits, plates);
            // This error means that a group of four alike found no partner to exchange with. It
            // then stays in the list, so the check for such groups is skipped for that draw.
            const bool unbreakable = log.Contains(platform::LogLevel::Error, "不应该出现的情况");
            if (!unbreakable) {
                // Only whole groups count: the 65 entries of level 3 make sixteen groups, and the
                // last entry belongs to none.
                for (int g = 0; g < static_cast<int>(fruits.size()) / 4; ++g) {
                    EXPECT_FALSE(game.isFourSame(g, fruits)) << "group " << g;
                }
            }
            EXPECT_EQ(FruitCounts(fruits), before) << "breaking up groups keeps every count";

            ASSERT_EQ(static_cast<int>(plateFruit.size()), 4 * plates);
            EXPECT_GE(CountOf(plateFruit, -1), 2);
            std::vector<int> all = plateFruit;
            all.insert(all.end(), backFruit.begin(), backFruit.end());
            EXPECT_EQ(FruitCounts(all), before);
            EXPECT_TRUE(tool.CheckFruits(all));
            // When the board has too little room, two of its fruits move to the end of the queue
            // and leave empties behind, which makes the total two longer. The fruit counts stay
            // the same.
            EXPECT_TRUE(all.size() == fruits.size() || all.size() == fruits.size() + 2);
        }
    }
}

TEST_F(LevelGenTest, BoardOfAGeneratedLevelAndItsLocks) {
    for (uint64_t seed : {3u, 11u}) {
        platform::Random::Seed(seed);
        // The player's levels only rise: a level below 5 never follows a locked one on the same board.
        game.Init();
        for (int level = 2; level <= 200; level += (level < 30 ? 1 : 9)) {
            SCOPED_TRACE(::testing::Message() << "level " << level << " seed " << seed);
            SetLevel(level);
            platform::LogCapture log;
            game.InitGameData();
            // The generator's own check of the finished level logs this line, so its absence means
            // the check did not pass.
            EXPECT_TRUE(log.Contains(platform::LogLevel::Info, "初始化检查没有问题"));
            Chessboard& board = *game.chessboard;
            const int plates = board.EnablePlateNum();
            ASSERT_EQ(plates, RefLvChessboard::GetUnlockNum(level));

            // Counted over the plates in play only; the plates beyond them would add empties that
            // no fruit can be dropped on.
            int empties = 0;
            for (int p = 0; p < plates; ++p) {
                empties += CountOf(
                    std::vector<int>(board.plates[p].Fruits.begin(), board.plates[p].Fruits.end()), -1);
            }
            EXPECT_GE(empties, 2);

            int locked = 0;
            // Base of the lock range, growing every second level. At level 10 it is 3, so a
            // counter lies between 5 and 9.
            const int a = (level - 3) / 2;
            for (int p = 0; p < GameMgr::MaxPlateNum; ++p) {
                const int lock = board.plates[p].UnlockTime();
                if (lock == 0) {
                    continue;
                }
                ++locked;
                EXPECT_LT(p, plates - 2) << "plate " << p << ": the last two plates stay open";
                EXPECT_GE(lock, a + 2) << "plate " << p;
                EXPECT_LE(lock, 2 * a + 3) << "plate " << p;
                // From four plates up the first plate stays open as well, so at least three plates
                // can be used from the start.
                if (plates >= 4) {
                    EXPECT_NE(p, 0);
                }
            }
            // One lock from level 5, two from level 8, three from level 13, but never more than a
            // third of the plates: with nine plates it stops at 3.
            const int expected = level < 5 ? 0 : std::clamp((level + 2) / 5, 0, plates / 3);
            EXPECT_EQ(locked, expected);
            EXPECT_EQ(board.logLockDic.has_value(), level >= 5);
        }
    }
}

// A level is a pure function of the seed: these fingerprints (plates, truck queue, locks) were taken from
// the generator before it was made faster, and the faster one must draw exactly the same levels.
TEST_F(LevelGenTest, ASeedDrawsTheSameLevelsAsEver) {
    // Folds the board and the queue into one number. Xor followed by a multiplication makes the
    // order count, so two swapped fruits change the result. The cast makes -1 a well-defined
    // unsigned value, and the product wraps at 64 bits.
    auto fingerprint = [this] {
        uint64_t hash = 1469598103934665603ull;
        auto mix = [&](int64_t value) {
            hash ^= static_cast<uint64_t>(value);
            hash *= 1099511628211ull;
        };
        // Goes through all the plates, not only those in play, so leftovers outside the play area
        // change the number too.
        for (const Plate& plate : game.chessboard->plates) {
            for (int fruit : plate.Fruits) {
                mix(fruit);
            }
            mix(plate.UnlockTime());
        }
        for (int fruit : game.CarData->Fruits) {
            mix(fruit);
        }
        return hash;
    };
    // The levels share one random stream, so an entry holds only at its place in this list:
    // adding, removing or moving a level changes the draws of those after it.
    const std::pair<int, uint64_t> levels[] = {{2, 1578970507503572637ull},
                                               {40, 10125406677611256433ull},
                                               {160, 7132116325917555238ull},
                                               {500, 17665192453589428681ull}};
    // Seeded once, before the loop; any extra or missing random draw in the generator shows up
    // from that point on.
    platform::Random::Seed(7);
    game.Init();
    for (const auto& [level, expected] : levels) {
        SetLevel(level);
        game.InitGameData();
        EXPECT_EQ(fingerprint(), expected) << "level " << level;
    }
}

// With four plates the last two and the first must stay open, so plate 1 is the only one left to
// lock.
TEST_F(LevelGenTest, FourPlateLevelFromFiveOnLocksPlateOne) {
    for (uint64_t seed : {1u, 2u, 3u, 4u}) {
        platform::Random::Seed(seed);
        SetLevel(5);
        // Sets the plate count by hand and calls only initLock, so the result does not depend on
        // how many plates the table gives level 5.
        game.chessboard->SetEnablePlateNum(4);
        game.initLock();
        ASSERT_TRUE(game.chessboard->logLockDic.has_value());
        EXPECT_EQ(game.chessboard->logLockDic->size(), 1u);
        EXPECT_TRUE(game.chessboard->logLockDic->Contains(1));
        const int lock = game.chessboard->plates[1].UnlockTime();
        // The base at level 5 is (5 - 3) / 2 = 1, which gives 1 + 2 = 3 up to 2 * 1 + 3 = 5.
        EXPECT_GE(lock, 3);
        EXPECT_LE(lock, 5);
    }
}

TEST_F(LevelGenTest, RandomIntListKeepsTheFirstValueLast) {
    ToolMgr& tool = ToolMgr::Instance();
    std::set<std::vector<int>> seen;
    for (uint64_t seed = 0; seed < 40; ++seed) {
        platform::Random::Seed(seed);
        // Three numbers counted up from 0. The 0 always ends up last and only the 1 and 2 before
        // it change places, so there are two possible results; with two numbers there is just one.
        std::vector<int> list = tool.GetRandomIntList(3, 0);
        EXPECT_TRUE(list == (std::vector<int>{1, 2, 0}) || list == (std::vector<int>{2, 1, 0}));
        seen.insert(list);
        EXPECT_EQ(tool.GetRandomIntList(2, 0), (std::vector<int>{1, 0}));
    }
    EXPECT_EQ(seen.size(), 2u) << "both orders occur";
    // A count of zero or less gives an empty list.
    EXPECT_TRUE(tool.GetRandomIntList(0, 0).empty());
    EXPECT_TRUE(tool.GetRandomIntList(-1, 0).empty());
}

TEST_F(LevelGenTest, FourOfAKindGroupsAreBrokenUpByExchange) {
    platform::Random::Seed(5);
    // Group 0 four 7s; group 1 refuses (three 7s); group 2 takes one.
    std::vector<int> list = {7, 7, 7, 7, 7, 7, 7, 2, 3, -1, 4, 5};
    // The first group needs to give up one 7. The second already has three and would become four
    // alike itself, so the third takes it and hands over its 3.
    game.InitCheck(list);
    EXPECT_FALSE(game.isFourSame(0, list));
    EXPECT_EQ((std::vector<int>(list.begin() + 4, list.begin() + 8)), (std::vector<int>{7, 7, 7, 2}));
    EXPECT_EQ((std::vector<int>(list.begin() + 8, list.end())), (std::vector<int>{7, -1, 4, 5}));
    EXPECT_EQ(CountOf(list, 7), 7);
    // Checks only that the 3 arrived, not in which slot, because the slot given up may vary.
    EXPECT_EQ(CountOf(std::vector<int>(list.begin(), list.begin() + 4), 3), 1);

    std::vector<int> empties = {-1, -1, -1, -1, 1, 2, 3, 4};
    game.InitCheck(empties);
    EXPECT_EQ(empties, (std::vector<int>{-1, -1, -1, -1, 1, 2, 3, 4}))
        << "an empty group is not four of a kind";
}

TEST_F(LevelGenTest, GroupNobodyCanTakeStaysAfterTheErrorLog) {
    // Both other whole groups already hold three 7s. The two 9s at the end could break the group,
    // but they do not make a full group and so are not considered.
    std::vector<int> list = {7, 7, 7, 7, 7, 7, 7, 1, 7, 7, 7, 2, 9, 9};
    platform::LogCapture log;
    game.InitCheck(list);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "不应该出现的情况"));
    // A failed exchange leaves the whole list as it was, with nothing moved halfway.
    EXPECT_EQ(list, (std::vector<int>{7, 7, 7, 7, 7, 7, 7, 1, 7, 7, 7, 2, 9, 9}));
}

TEST_F(LevelGenTest, FullBoardGivesTwoSlotsToTheEndOfTheQueue) {
    platform::Random::Seed(9);
    // All values differ, so every fruit can be followed to its new place.
    std::vector<int> plate = {1, 2, 3, 4, 5, 6, 7, 8};
    std::vector<int> back = {9};
    game.CheckHasEmpty(plate, back);
    EXPECT_EQ(CountOf(plate, -1), 2);
    ASSERT_EQ(back.size(), 3u);
    EXPECT_EQ(back[0], 9);
    // The two fruits come from different slots, and they go behind the 9 already waiting.
    EXPECT_NE(back[1], back[2]);
    std::vector<int> all = plate;
    all.insert(all.end(), back.begin(), back.end());
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all, (std::vector<int>{-1, -1, 1, 2, 3, 4, 5, 6, 7, 8, 9}));

    // Two empties are enough, so nothing is moved and the queue stays empty.
    std::vector<int> twoEmpty = {1, -1, 3, -1};
    std::vector<int> none;
    game.CheckHasEmpty(twoEmpty, none);
    EXPECT_TRUE(none.empty());
}

TEST_F(LevelGenTest, UnlockScheduleAndTypeList) {
    struct Case {
        int level;
        int newest;
    };
    UnlockFruitMgr& unlock = UnlockFruitMgr::Instance();
    // Two more types every six levels, starting at 12: level 61 gives 12 + 2 * 10 = 32. Level 67
    // would give 34 but stops at 33, the last type. Level 0 counts like level 1.
    for (const Case& c : {Case{1, 12}, Case{6, 12}, Case{7, 14}, Case{12, 14}, Case{13, 16}, Case{61, 32},
                          Case{66, 32}, Case{67, 33}, Case{500, 33}, Case{0, 12}}) {
        EXPECT_EQ(unlock.GetUnlockFruitIndex(c.level), c.newest) << "level " << c.level;
    }
    platform::LogCapture log;
    // GetFruits takes no level and works from the current one, so this also decides the lists
    // below: at level 7 the newest type is 14.
    SetLevel(7);
    unlock.GetUnlockFruitIndex(7);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Info, "新解锁的水果Index:14,对于的水果名字是"));

    for (int num : {5, 10, 14}) {
        std::vector<int> kinds = unlock.GetFruits(num);
        ASSERT_EQ(static_cast<int>(kinds.size()), num);
        // The three newest types are always part of the list and stand at its end in this fixed
        // order.
        EXPECT_EQ((std::vector<int>(kinds.end() - 3, kinds.end())), (std::vector<int>{13, 12, 14}));
        // The set sorts the older types and drops repeats: its size shows whether they are
        // distinct, its two ends give the range.
        std::set<int> older(kinds.begin(), kinds.end() - 3);
        EXPECT_EQ(static_cast<int>(older.size()), num - 3) << "distinct";
        EXPECT_GE(*older.begin(), 1);
        EXPECT_LE(*older.rbegin(), 11);
        // There are eleven older types, 1 to 11. A list of 14 needs all of them, while one of 10
        // needs seven and finds enough among 2 to 11.
        EXPECT_EQ(older.count(1) == 1, num == 14) << "type 1 only when every older type is taken";
    }
}

TEST_F(LevelGenTest, GameTimeGrowsEveryFiveLevels) {
    struct Case {
        int level;
        int seconds;
    };
    // Level / 5, rounded down, times 60 plus 180: level 9 gives 240 and level 100 gives 20 * 60 +
    // 180 = 1380.
    for (const Case& c : {Case{1, 180}, Case{4, 180}, Case{5, 240}, Case{9, 240}, Case{10, 300},
                          Case{14, 300}, Case{15, 360}, Case{100, 1380},
                          // a level counter from a broken save reads as the level table's last level
                          Case{2000000000, (99999 / 5) * 60 + 180}}) {
        SetLevel(c.level);
        EXPECT_EQ(game.GetGameTime(), c.seconds) << "level " << c.level;
    }
}

TEST_F(LevelGenTest, FruitPoolIsOneLongerThanThePlates) {
    EXPECT_EQ(game.GetFruitPoolSize(4), 5);
    EXPECT_EQ(game.GetFruitPoolSize(16), 17);
}

}  // namespace
