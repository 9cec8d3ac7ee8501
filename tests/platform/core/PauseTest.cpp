// Pause: holds by name stop scaled time while unscaled time and its tweens go on; the last release gives
// the earlier time scale back.
#include "platform/core/Pause.hpp"

#include "platform/Engine.hpp"
#include "platform/backend/headless/HeadlessBackend.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Time.hpp"
#include "platform/tween/TransformTweens.hpp"
#include "platform/tween/Tween.hpp"

#include <gtest/gtest.h>

namespace {

// Runs one scaled and one unscaled tween side by side through two overlapping holds, so the same
// ten frames show which clock each follows.
TEST(Pause, NamedHoldsStopScaledTimeUntilTheLastIsReleased) {
    platform::HeadlessBackend backend({{540, 960}, 0.1f});
    platform::Engine engine(backend);
    platform::Time::SetTimeScale(0.5f);
    platform::Transform& board = engine.GetScene().CreateObject("board").transform();
    platform::Transform& window = engine.GetScene().CreateObject("window").transform();
    platform::TweenMove(board, glm::vec3(10.0f, 0.0f, 0.0f), 10.0f).SetEase(platform::Ease::Linear);
    platform::TweenMove(window, glm::vec3(10.0f, 0.0f, 0.0f), 10.0f)
        .SetEase(platform::Ease::Linear)
        .SetUnscaled();

    platform::Pause::Hold("settings");
    platform::Pause::Hold("advert");
    // The second hold under this name adds nothing, so the single release below is enough to drop
    // it.
    platform::Pause::Hold("settings");  // once per name
    EXPECT_FLOAT_EQ(platform::Time::TimeScale(), 0.0f);
    const double before = platform::Time::TimeSinceStart();
    engine.Run(10);
    EXPECT_DOUBLE_EQ(platform::Time::TimeSinceStart(), before);
    EXPECT_FLOAT_EQ(board.Position().x, 0.0f) << "scaled tweens stand still";
    // Ten frames of 0.1 s make 1 s, a tenth of the 10 s tween over 10 units, hence x = 1.
    EXPECT_NEAR(window.Position().x, 1.0f, 1e-3) << "unscaled ones go on";

    platform::Pause::Release("settings");
    EXPECT_TRUE(platform::Pause::IsHeld());
    EXPECT_FALSE(platform::Pause::IsHeldBy("settings"));
    EXPECT_FLOAT_EQ(platform::Time::TimeScale(), 0.0f) << "the advert still holds";
    // Releasing a name that holds nothing leaves the advert's hold in place.
    platform::Pause::Release("nobody");
    platform::Pause::Release("advert");
    EXPECT_FALSE(platform::Pause::IsHeld());
    EXPECT_FLOAT_EQ(platform::Time::TimeScale(), 0.5f) << "the scale from before the first hold";
    // At the restored scale two frames give 2 * 0.1 * 0.5 = 0.1 s of scaled time, and the board
    // moves one unit per second.
    engine.Run(2);
    EXPECT_NEAR(board.Position().x, 0.1f, 1e-3);
}

}  // namespace
