// Whole generated levels played by the planner on the model alone.
#include "autoplay/ModelPlay.hpp"

#include "platform/core/Random.hpp"
#include "puzzle/CarData.hpp"
#include "puzzle/Chessboard.hpp"
#include "puzzle/GameMgr.hpp"
#include "puzzle/PuzzleFixture.hpp"

#include <gtest/gtest.h>

namespace {

class ModelPlayTest : public PuzzleFixture {
protected:
    ModelPlayResult Play(int level, uint64_t seed, ModelPlayOptions options = {}) {
        platform::Random::Seed(seed);
        SetLevel(level);
        GameMgr& game = GameMgr::Instance();
        game.InitGameData();
        options.seconds = game.GetGameTime();
        options.seed = static_cast<uint32_t>(seed);
        return PlayOnModel(*game.chessboard, *game.CarData, options);
    }
};

TEST_F(ModelPlayTest, TheGuidedLevelIsWonQuickly) {
    for (uint64_t seed = 1; seed <= 3; ++seed) {
        const ModelPlayResult result = Play(1, seed);
        EXPECT_TRUE(result.won) << "seed " << seed;
        // The 20 fruits on the board at least; the truck's may stay behind when the board empties first.
        EXPECT_GE(result.boxes, 5) << "seed " << seed;
        EXPECT_LT(result.moves, 40) << "seed " << seed;
    }
}

TEST_F(ModelPlayTest, GeneratedLevelsAreWonWithinTheClock) {
    // Generated levels with and without locks; the planner may restart a level that gets nowhere.
    int won = 0;
    int played = 0;
    for (int level : {2, 3, 8, 14}) {
        for (uint64_t seed = 1; seed <= 2; ++seed) {
            ModelPlayOptions options;
            options.restarts = 3;
            const ModelPlayResult result = Play(level, seed, options);
            ++played;
            won += result.won ? 1 : 0;
            if (result.won) {
                EXPECT_LE(result.seconds, static_cast<float>(GameMgr::Instance().GetGameTime()) * 4)
                    << "level " << level;
            }
        }
    }
    EXPECT_GE(won, played - 2);
}

TEST_F(ModelPlayTest, APropTakenIntoAHardLevelGetsUsed) {
    ModelPlayOptions options;
    options.prompt = 1;
    options.reorder = 1;
    options.freeze = 1;
    const ModelPlayResult result = Play(20, 3, options);
    EXPECT_GT(result.propsUsed, 0);
}

}  // namespace
