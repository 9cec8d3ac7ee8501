// The level snapshot's text: every field comes back as written, and a text that no level of this game
// could have written is refused with its reason.
#include "puzzle/LevelSnapshot.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <string>

namespace {

// Fills one snapshot and uses it three ways: written to text and read back field by field, parsed
// as JSON and spoiled in one place per refused case, and compared with the level and plate count
// the game would start. Each refused case begins from this snapshot's text, so the values here
// must agree with each other; otherwise a case could be refused for a reason other than its own.
// The reader and the fit check both explain a refusal through the string passed in as why.
LevelSnapshot Sample() {
    LevelSnapshot shot;
    shot.level = 7;
    shot.enablePlateNum = 8;
    for (auto& plate : shot.fruits) {
        // Sets all plates to empty first, so the ones not filled below hold -1 in each slot.
        plate = {-1, -1, -1, -1};
    }
    shot.fruits[0] = {3, 3, -1, 5};
    shot.fruits[7] = {1, 2, 3, 4};
    shot.locks[5] = 2;
    shot.initList = {1, 2, 3, 4, 5, -1, -1, -1};
    // Plate 5 stands before plate 2 on purpose: a reader that sorted the locks by plate would fail
    // the equality check.
    shot.initLocks = std::vector<std::pair<int32_t, int32_t>>{{5, 3}, {2, 1}};
    shot.truckFruits = {6, 6, 6, 6, 7, 7, 7, 7};
    // Nine entries against eight in truckFruits, so mixing up the two lists shows.
    shot.truckRemain = {6, 6, 6, 6, 7, 7, 7, 7, 8};
    shot.truckDelivered = 4;
    shot.truckLength = 9;
    shot.clock = 140;
    shot.clockMax = 200;
    shot.freeze = 4;
    shot.combo = 3;
    shot.comboTime = 6.5f;
    shot.props = {{PropType::Prompt, 1}, {PropType::Freeze, 0}, {PropType::Reorder, 2}};
    // Freeze differs from props (1 against 0), so swapping the two maps shows, and a count of zero
    // has to survive as well.
    shot.propsTakenIn = {{PropType::Prompt, 1}, {PropType::Freeze, 1}, {PropType::Reorder, 2}};
    shot.gold = 350;
    shot.diamond = 35;
    shot.startGold = 1200;
    shot.pendingLockSteps = 1;
    return shot;
}

}  // namespace

TEST(LevelSnapshot, EveryFieldComesBackAsWritten) {
    const LevelSnapshot shot = Sample();
    std::string why;
    const std::optional<LevelSnapshot> back = LevelSnapshot::FromText(shot.ToText(), why);
    ASSERT_TRUE(back.has_value()) << why;
    EXPECT_EQ(back->level, 7);
    EXPECT_EQ(back->enablePlateNum, 8);
    EXPECT_EQ(back->fruits, shot.fruits);
    EXPECT_EQ(back->locks, shot.locks);
    EXPECT_EQ(back->initList, shot.initList);
    EXPECT_EQ(back->initLocks, shot.initLocks) << "the locks' order as the level drew them";
    EXPECT_EQ(back->truckFruits, shot.truckFruits);
    EXPECT_EQ(back->truckRemain, shot.truckRemain);
    EXPECT_EQ(back->truckDelivered, 4);
    EXPECT_EQ(back->truckLength, 9);
    EXPECT_EQ(back->clock, 140);
    EXPECT_EQ(back->clockMax, 200);
    EXPECT_EQ(back->freeze, 4);
    EXPECT_EQ(back->combo, 3);
    EXPECT_FLOAT_EQ(back->comboTime, 6.5f);
    EXPECT_EQ(back->props, shot.props);
    EXPECT_EQ(back->propsTakenIn, shot.propsTakenIn);
    EXPECT_EQ(back->gold, 350);
    EXPECT_EQ(back->diamond, 35);
    EXPECT_EQ(back->startGold, 1200);
    EXPECT_EQ(back->pendingLockSteps, 1);

    // No lock list has to come back as no value, not as an empty list.
    LevelSnapshot noLocks = Sample();
    noLocks.initLocks.reset();
    const auto without = LevelSnapshot::FromText(noLocks.ToText(), why);
    ASSERT_TRUE(without.has_value()) << why;
    EXPECT_FALSE(without->initLocks.has_value()) << "a level without locks restarts without any";
}

struct RefusedCase {
    // Becomes part of the test's name, so it must be unique and made of letters and digits,
    // without spaces.
    const char* name;
    std::function<void(nlohmann::json&)> spoil;
    // Only a fragment of the message, found by search, so the wording around it may change.
    const char* reason;
};

class LevelSnapshotRefused : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(LevelSnapshotRefused, WithItsReason) {
    nlohmann::json text = nlohmann::json::parse(Sample().ToText());
    GetParam().spoil(text);
    std::string why;
    EXPECT_FALSE(LevelSnapshot::FromText(text.dump(), why).has_value());
    EXPECT_NE(why.find(GetParam().reason), std::string::npos) << why;
}

// The keys must match those ToText writes: assigning to an unknown key adds it instead of spoiling
// the text. The limits come from Sample: 500 seconds exceeds its 200, and plate 12 is one of the
// sixteen but not among the eight in play.
INSTANTIATE_TEST_SUITE_P(
    Texts, LevelSnapshotRefused,
    ::testing::Values(
        RefusedCase{"OtherVersion", [](nlohmann::json& j) { j["version"] = 2; },
                    "version 2, this game reads 1"},
        RefusedCase{"MissingClock", [](nlohmann::json& j) { j.erase("clock"); }, "unreadable"},
        RefusedCase{"TextForANumber", [](nlohmann::json& j) { j["coins"] = "many"; }, "unreadable"},
        RefusedCase{"FifteenPlates", [](nlohmann::json& j) { j["plates"].erase(0); }, "not sixteen plates"},
        RefusedCase{"UnknownFruit", [](nlohmann::json& j) { j["plates"][3]["fruits"][1] = 99999; },
                    "plate 3 holds values"},
        RefusedCase{"TooManyPlates", [](nlohmann::json& j) { j["plates_in_play"] = 17; }, "number of plates"},
        RefusedCase{"ClockAboveItsMost", [](nlohmann::json& j) { j["clock"]["seconds"] = 500; }, "clock"},
        RefusedCase{"TruckPastItsQueue", [](nlohmann::json& j) { j["truck"]["length"] = 40; }, "truck"},
        RefusedCase{"LockOutOfPlay", [](nlohmann::json& j) { j["start_locks"][0][0] = 12; }, "out of play"},
        RefusedCase{"NegativeCoins", [](nlohmann::json& j) { j["coins"] = -5; }, "below zero"}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST(LevelSnapshot, UnreadableTextsAreRefused) {
    std::string why;
    // From no JSON at all, through valid JSON that is not an object, to an object with the right
    // version and nothing else.
    for (const char* text : {"", "{", "null", "[1,2,3]", "{\"version\":1}"}) {
        EXPECT_FALSE(LevelSnapshot::FromText(text, why).has_value()) << text;
        EXPECT_FALSE(why.empty()) << text;
    }
}

TEST(LevelSnapshot, FitsOnlyTheLevelTheGameWouldStart) {
    const LevelSnapshot shot = Sample();
    std::string why;
    EXPECT_TRUE(shot.Fits(7, 8, why));
    EXPECT_FALSE(shot.Fits(8, 8, why));
    EXPECT_NE(why.find("it is of level 7, the game is at level 8"), std::string::npos) << why;
    // Right level, wrong plate count: the level number alone is not enough.
    EXPECT_FALSE(shot.Fits(7, 12, why));
    EXPECT_NE(why.find("level 7 has 12"), std::string::npos) << why;
}
