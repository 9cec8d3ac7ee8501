// The shipped tables meet what the game expects of them (key runs, names, level ranges and their limits).
#include "platform/core/Log.hpp"
#include "platform/resources/Resources.hpp"
#include "support/TestSupport.hpp"
#include "tables/RefDataMgr.hpp"
#include "tables/RefFruitName.hpp"
#include "tables/RefLanguage.hpp"
#include "tables/RefLvChessboard.hpp"
#include "tables/RefName.hpp"
#include "tables/RefUnits.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace {

// The last level of the sweep below, which must also still be covered by a range.
constexpr int kMaxLevel = 99999;

// Newest fruit type a level may use, as the fruit unlock schedule computes it.
int NewestFruitType(int level) {
    // Integer division raises the type by 2 every 6 levels: levels 1 to 6 give 12, level 7 gives
    // 14, level 61 gives 32, and from level 67 on the clamp holds it at 33.
    return std::clamp(12 + ((level - 1) / 6) * 2, 0, 33);
}

class RealTables : public ::testing::Test {
protected:
    void SetUp() override {
        // The root must point at the shipped assets before InitBasic, which reads the tables
        // through the resources.
        platform::Resources::SetRoot(testsupport::AssetRoot());
        RefDataMgr::ClearAll();
        platform::LogCapture capture;
        RefDataMgr::Instance().InitBasic();
        // A single error while loading fails the test, and EXPECT lets all of them be reported
        // with their text.
        for (const auto& entry : capture.Entries()) {
            EXPECT_NE(entry.level, platform::LogLevel::Error) << entry.text;
        }
    }
    // The caches are static members, so without this the shipped rows would still be there for the
    // next test.
    void TearDown() override { RefDataMgr::ClearAll(); }
};

// Compares in the cache's own order, so a swapped pair fails as well as a gap. An empty cache
// passes, which is why the callers assert a minimum size first.
template <typename Cache>
void ExpectKeysRunFrom(const Cache& cache, int first) {
    int expected = first;
    for (const auto& entry : cache) {
        EXPECT_EQ(entry.first, expected);
        ++expected;
    }
}

TEST_F(RealTables, NamesRunFrom101WithoutGaps) {
    ASSERT_GE(RefName::cacheMap.Size(), 150u);
    ExpectKeysRunFrom(RefName::cacheMap, 101);
    std::set<std::string> distinct;
    for (const auto& [id, row] : RefName::cacheMap) {
        EXPECT_FALSE(row->Name.empty()) << id;
        EXPECT_EQ(row->ItemId, id);
        distinct.insert(row->Name);
    }
    // Two rows with the same name would make the set smaller than the cache.
    EXPECT_EQ(distinct.size(), RefName::cacheMap.Size());
}

TEST_F(RealTables, UnitsRunFromZero) {
    ASSERT_GE(RefUnits::cacheMap.Size(), 20u);
    ExpectKeysRunFrom(RefUnits::cacheMap, 0);
    EXPECT_EQ(RefUnits::GetRef(0)->Part, "K");
    EXPECT_EQ(RefUnits::GetRef(1)->Part, "M");
    for (const auto& [id, row] : RefUnits::cacheMap) {
        EXPECT_FALSE(row->Part.empty()) << id;
    }
}

TEST_F(RealTables, EveryFruitTypeHasATemplateName) {
    std::set<std::string> distinct;
    // The 34 types 0 to 33 end where NewestFruitType clamps, so each type that a level can reach
    // has a name.
    for (int type = 0; type <= 33; ++type) {
        const RefFruitName* fruit = RefFruitName::GetRef(type);
        ASSERT_NE(fruit, nullptr) << type;
        EXPECT_FALSE(fruit->Name.empty()) << type;
        // Plain ASCII ranges keep the result independent of the locale; a space, a dash or any
        // byte of a multi-byte character fails.
        const bool fileNameSafe = std::all_of(fruit->Name.begin(), fruit->Name.end(), [](char c) {
            return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
        });
        EXPECT_TRUE(fileNameSafe) << fruit->Name;
        distinct.insert(fruit->Name);
    }
    EXPECT_EQ(distinct.size(), 34u);
}

TEST_F(RealTables, LevelRangesCoverEveryLevelOnceWithinTheGenerationLimits) {
    ASSERT_FALSE(RefLvChessboard::cacheMap.Empty());
    // A row with Min above Max matches no level, so the sweep below could not point to it; this
    // names the row.
    for (const auto& [index, row] : RefLvChessboard::cacheMap) {
        EXPECT_LE(row->Min, row->Max) << "row " << index;
    }
    // Lives through the whole sweep, so the search for the miss message after the loop covers all
    // the levels.
    platform::LogCapture capture;
    int previous = 0;
    for (int level = 1; level <= kMaxLevel; ++level) {
        int matches = 0;
        for (const auto& entry : RefLvChessboard::cacheMap) {
            // Counts every match because GetUnlockNum stops at the first one and would hide an
            // overlap.
            matches += (entry.second->Min <= level && level <= entry.second->Max) ? 1 : 0;
        }
        // ASSERT ends the sweep at the first bad level instead of reporting up to 99999 of them.
        ASSERT_EQ(matches, 1) << "level " << level;
        const int plates = RefLvChessboard::GetUnlockNum(level);
        // Level 1 has 8 + 32 = 40 fruits. The limit on 4 * plates is then 40 + 6 = 46, so at most
        // 11 plates fit.
        const int fruits = 8 * level + 32;
        // For the full 16 plates the newest type must be at least 17. Level 18 gives 16 and level
        // 19 gives 18, so 16 plates cannot come before level 19.
        ASSERT_LE(plates + 1, NewestFruitType(level)) << "level " << level;
        ASSERT_LE(4 * plates, fruits + fruits / 6) << "level " << level;
        // The plate count may stay the same from one level to the next but must not fall.
        ASSERT_GE(plates, previous) << "level " << level;
        ASSERT_LE(plates, 16) << "level " << level;
        previous = plates;
    }
    EXPECT_FALSE(capture.Contains("没有返回等级对应的UnlockNum"));
    EXPECT_EQ(RefLvChessboard::GetUnlockNum(2), 4);
    EXPECT_EQ(RefLvChessboard::GetUnlockNum(kMaxLevel), 16);
}

}  // namespace

namespace {

// The key of every template text that carries a language proxy (its own "key", else the text itself).
void CollectProxyKeys(const nlohmann::json& node, std::set<std::string>& keys) {
    // Also ends the walk for a file that failed to parse, since the discarded value is no object.
    if (!node.is_object()) {
        return;
    }
    std::string text;
    std::string key;
    // Text and proxy may come in either order among the components, so the key is chosen after the
    // loop has seen them all.
    bool proxied = false;
    for (const auto& component : node.value("components", nlohmann::json::array())) {
        const std::string type = component.value("type", "");
        if (type == "Text") {
            text = component.value("text", "");
        } else if (type == "LangProxy") {
            proxied = true;
            key = component.value("key", "");
        }
    }
    if (proxied) {
        // With the text "Play", a proxy without a key yields "Play", while one with the key
        // "Start" yields "Start".
        keys.insert(key.empty() ? text : key);
    }
    for (const auto& child : node.value("children", nlohmann::json::array())) {
        CollectProxyKeys(child, keys);
    }
}

}  // namespace

TEST_F(RealTables, EveryTemplateTextHasATextInEveryLanguage) {
    std::set<std::string> keys;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(testsupport::AssetRoot())) {
        if (entry.path().extension() != ".json" || entry.path().parent_path().filename() == "Atlas") {
            continue;
        }
        std::ifstream in(entry.path());
        // The false turns off exceptions: a file that is no valid JSON becomes a discarded value
        // and adds no keys.
        CollectProxyKeys(nlohmann::json::parse(in, nullptr, false), keys);
    }
    keys.erase("Close");  // the demo list of the preview tool, never shown in the game
    // Guards against an empty pass: with no templates found, the loop below would check nothing
    // and succeed.
    ASSERT_GE(keys.size(), 20u);
    for (const std::string& key : keys) {
        // Must be an ASSERT, because the next line dereferences what Find returns.
        ASSERT_TRUE(RefLanguage::cacheMap.Find(key)) << "no row for \"" << key << "\"";
        const RefLanguage& row = **RefLanguage::cacheMap.Find(key);
        EXPECT_EQ(row.Key, key);
        // The 14 language columns; English has none of its own, since the key is its text. An
        // empty cell would put the key on screen instead of a translation.
        for (const std::string* cell : {&row.CN, &row.DE, &row.ES, &row.FR, &row.ID, &row.IT, &row.JA,
                                        &row.KO, &row.PT, &row.RU, &row.TH, &row.TR, &row.VI, &row.ZH_TW}) {
            EXPECT_FALSE(cell->empty()) << "an empty text of \"" << key << "\"";
        }
    }
}
