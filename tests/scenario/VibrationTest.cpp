// Vibration: a short pulse on a packed box and on a refused drop, where the device has a motor and the
// switch is on; nothing on a desktop.
#include "scenario/GameDriver.hpp"

#include "frame/SettingsMgr.hpp"
#include "persistence/LocalSave.hpp"
#include "platform/core/DeviceHints.hpp"
#include "puzzle/GameDataMgr.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

struct VibrationCase {
    const char* name;
    bool canVibrate;
    bool switchOn;
    int pulses;  // after one refused drop and one box
};

class Vibration : public ::testing::TestWithParam<VibrationCase> {
protected:
    void TearDown() override { platform::DeviceHints::Override(std::nullopt); }
};

}  // namespace

TEST_P(Vibration, PulsesOnABoxAndARefusedDrop) {
    const VibrationCase& c = GetParam();
    platform::DeviceHints::Override(platform::DeviceHints{false, false, c.canVibrate});
    GameDriver::Options options;
    options.beforeStart = [&c] {
        LocalSave::SetInt("HasGuide", 1);
        LocalSave::SetInt(GameDataMgr::CUR_LEVEL, 2);
        LocalSave::SetBool(SettingsMgr::VIBRATE_KEY, c.switchOn);
    };
    GameDriver game(options);
    ASSERT_TRUE(game.StartLevel());
    ASSERT_TRUE(game.RunUntilTruckIdle());
    game.ArrangeBoard({{5, 5, 5, -1}, {5, 6, -1, -1}, {7, 7, 7, 7 + 1}, {-1, -1, -1, -1}}, {}, {1, 2, 3, 4});
    const int before = platform::DeviceHints::Pulses();
    ASSERT_TRUE(game.Drag(1, 1, 2, 0));  // onto a full plate: refused
    ASSERT_TRUE(game.Drag(1, 0, 0, 3));  // the fourth 5: a box
    EXPECT_EQ(platform::DeviceHints::Pulses() - before, c.pulses);
}

INSTANTIATE_TEST_SUITE_P(Devices, Vibration,
                         ::testing::Values(VibrationCase{"BrowserOn", true, true, 2},
                                           VibrationCase{"BrowserOff", true, false, 0},
                                           VibrationCase{"Desktop", false, true, 0}),
                         [](const auto& tested) { return std::string(tested.param.name); });
