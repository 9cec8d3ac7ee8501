// Reduced motion changes only what is seen: with the same seed the bot plays the same moves to the same
// result, boxes pay as much and the clock reads the same, with or without it.
#include "scenario/GameDriver.hpp"

#include "autoplay/AutoPlayer.hpp"
#include "frame/SettingsMgr.hpp"
#include "persistence/LocalSave.hpp"
#include "platform/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Transform.hpp"
#include "puzzle/GameDataMgr.hpp"
#include "puzzle/GameMgr.hpp"
#include "scene/ZoomMgr.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

struct Outcome {
    std::vector<std::string> results;  // the bot's result lines, in order
    // The coins and diamonds each won level earned, read as its victory window opens.
    std::vector<std::pair<int, int>> earned;
    int level = 0;
};

Outcome PlayTwoLevels(bool reduceMotion) {
    GameDriver::Options options;
    options.seed = 4;
    options.beforeStart = [reduceMotion] {
        LocalSave::SetInt("HasGuide", 1);
        LocalSave::SetInt(GameDataMgr::CUR_LEVEL, 2);
        LocalSave::SetBool(SettingsMgr::REDUCE_MOTION_KEY, reduceMotion);
    };
    GameDriver game(options);
    StartAutoPlay(game.Engine(), 4);
    Outcome outcome;
    bool inVictory = false;
    EXPECT_TRUE(game.RunUntil(
        [&] {
            const bool victory = game.State() == GameState::GameVictory;
            if (victory && !inVictory) {
                outcome.earned.emplace_back(game.Game().Gold, game.Game().Diamond);
            }
            inVictory = victory;
            return game.Log().Contains("autoplay: level 3 ");
        },
        200.0f));
    for (const auto& entry : game.Log().Entries()) {
        if (entry.text.starts_with("autoplay: level ")) {
            outcome.results.push_back(entry.text);
        }
    }
    outcome.level = GameDataMgr::Instance().CurLV();
    return outcome;
}

}  // namespace

TEST(ReduceMotion, TheSameSeedPlaysToTheSameResult) {
    const Outcome moving = PlayTwoLevels(false);
    const Outcome still = PlayTwoLevels(true);
    ASSERT_EQ(moving.results.size(), 2u);
    EXPECT_EQ(still.results, moving.results) << "the same levels won in the same seconds";
    EXPECT_EQ(still.level, moving.level);
    EXPECT_EQ(still.earned, moving.earned) << "every box paid the same";
    EXPECT_EQ(moving.earned.size(), 2u);
}

TEST(ReduceMotion, APulseKeepsItsTimeButNotItsMotion) {
    GameDriver::Options options;
    options.beforeStart = [] { LocalSave::SetBool(SettingsMgr::REDUCE_MOTION_KEY, true); };
    GameDriver game(options);
    platform::GameObject& object = game.Engine().GetScene().CreateObject("Pulsed");
    // A pulse from rest through 1.3 and back: it stays at rest all the way.
    ZoomMgr::Instance().Zoom(object.transform(), 0.6f, 1.0f, 1.3f, 1.0f);
    for (int i = 0; i < 40; ++i) {
        game.RunFrames(1);
        EXPECT_FLOAT_EQ(object.transform().LocalScale().x, 1.0f);
    }
    // A picture that pops out of nothing and vanishes: shown at full size for the pulse's time, then gone.
    ZoomMgr::Instance().Zoom(object.transform(), 1.0f, 0.0f, 1.0f, 0.0f);
    game.RunSeconds(0.5f);
    EXPECT_FLOAT_EQ(object.transform().LocalScale().x, 1.0f);
    game.RunSeconds(0.6f);
    EXPECT_FLOAT_EQ(object.transform().LocalScale().x, 0.0f);
}
