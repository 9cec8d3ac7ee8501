// The game's screen inside the display: the 3:4 column of a wide display, and pointer positions fed in
// display pixels that land in the column's own coordinates.
#include "platform/core/Screen.hpp"

#include <gtest/gtest.h>
#include <glm/common.hpp>

#include <string>

#include "platform/input/Input.hpp"

namespace {

using platform::Screen;
using platform::ScreenColumn;

// One display size and the column it must give. The same expected column is checked twice, against
// the value ColumnOf returns and against the size Screen reports once that display is set.
struct ColumnCase {
    glm::ivec2 display;
    ScreenColumn column;
};

class ScreenColumnOf : public ::testing::TestWithParam<ColumnCase> {
protected:
    // Screen keeps its size in static state that outlives a test, so 540x960 is put back for
    // whatever runs next in the process.
    void TearDown() override { Screen::SetSize({540, 960}); }
};

TEST_P(ScreenColumnOf, IsTheWholeDisplayUpToThreeByFourAndACentredBandBeyond) {
    const ColumnCase& c = GetParam();
    ScreenColumn column = Screen::ColumnOf(c.display);
    EXPECT_EQ(column.origin, c.column.origin);
    EXPECT_EQ(column.size, c.column.size);

    Screen::SetDisplaySize(c.display);
    // The stored display is at least one pixel each way: the {0, 0} row reads back as {1, 1}, and
    // its column is 1x1 too.
    EXPECT_EQ(Screen::DisplaySize(), glm::max(c.display, glm::ivec2(1)));
    EXPECT_EQ(Screen::Size(), c.column.size);
    EXPECT_EQ(Screen::Width(), c.column.size.x);
    EXPECT_EQ(Screen::Height(), c.column.size.y);
}

// Past 3:4 the width is height * 3 / 4 and the rest is split between the sides: 1280x800 gives
// 600, leaving (1280 - 600) / 2 = 340 on the left. An odd remainder rounds down, so 900x700 starts
// at 375 / 2 = 187 and 769x1024 at 0.
INSTANTIATE_TEST_SUITE_P(Displays, ScreenColumnOf,
                         ::testing::Values(ColumnCase{{540, 960}, {{0, 0}, {540, 960}}},
                                           ColumnCase{{432, 960}, {{0, 0}, {432, 960}}},
                                           ColumnCase{{768, 1024}, {{0, 0}, {768, 1024}}},
                                           ColumnCase{{769, 1024}, {{0, 0}, {768, 1024}}},
                                           ColumnCase{{1280, 800}, {{340, 0}, {600, 800}}},
                                           ColumnCase{{1920, 1080}, {{555, 0}, {810, 1080}}},
                                           ColumnCase{{900, 700}, {{187, 0}, {525, 700}}},
                                           ColumnCase{{0, 0}, {{0, 0}, {1, 1}}}),
                         [](const auto& tested) {
                             return std::to_string(tested.param.display.x) + "x" +
                                    std::to_string(tested.param.display.y);
                         });

TEST(ScreenColumn, AResizeBumpsTheRevisionAndAnUnchangedSizeDoesNot) {
    Screen::SetDisplaySize({540, 960});
    // Compared with a value read here, since earlier tests may already have moved the counter.
    const uint32_t before = Screen::Revision();
    Screen::SetDisplaySize({540, 960});
    EXPECT_EQ(Screen::Revision(), before);
    Screen::SetDisplaySize({1280, 800});
    EXPECT_NE(Screen::Revision(), before);
    Screen::SetSize({540, 960});
}

TEST(ScreenColumn, PointerPositionsFedInDisplayPixelsLandInTheColumn) {
    platform::Input::Reset();
    Screen::SetDisplaySize({1280, 800});
    platform::Input::FeedPointerDown({340.0f + 300.0f, 400.0f});
    // Queued before the first BeginFrame, yet it must not show until the second. Its x becomes 100
    // - 340 = -240 in the column, not clamped to 0.
    platform::Input::FeedPointerUp({100.0f, 20.0f});
    platform::Input::BeginFrame();
    EXPECT_TRUE(platform::Input::PointerDown());
    EXPECT_EQ(platform::Input::PointerPosition(), glm::vec2(300.0f, 400.0f)) << "the middle of the column";
    platform::Input::BeginFrame();
    EXPECT_TRUE(platform::Input::PointerUp());
    EXPECT_LT(platform::Input::PointerPosition().x, 0.0f) << "the left band is outside the game's screen";
    // Display x = 1000 lies right of the column, which ends at 940, and must still survive the
    // round trip.
    EXPECT_EQ(Screen::ToDisplay(Screen::FromDisplay({1000.0f, 5.0f})), glm::vec2(1000.0f, 5.0f));
    platform::Input::Reset();
    Screen::SetSize({540, 960});
}

}  // namespace
