// The window's remembered place: its text in the preferences and the fit to the displays of this run.
#include <gtest/gtest.h>

#include "platform/backend/WindowPlacement.hpp"

namespace {

using platform::FitToDisplays;
using platform::PointRect;
using platform::WindowPlacement;

// One row of the fit table: a remembered rectangle and the displays present go in, and the
// rectangle to open with comes out. An empty optional means "nothing remembered" on the way in and
// "no place chosen" on the way out.
struct FitCase {
    const char* name;
    std::optional<PointRect> remembered;
    std::vector<PointRect> displays;
    std::optional<PointRect> expected;
};

// The two displays share the edge x = 1920, so a rectangle can lie across both without a gap.
const PointRect kLaptop{0, 0, 1920, 1080};
const PointRect kRightMonitor{1920, 0, 2560, 1440};

class WindowFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(WindowFit, OpensOnADisplayThereIsNow) {
    const FitCase& c = GetParam();
    EXPECT_EQ(FitToDisplays(c.remembered, c.displays), c.expected);
}

// Two rows show the arithmetic. Half off the edge: 1700 + 540 passes 1920, so x becomes 1380, and
// 500 + 960 passes 1080, so y becomes 120. Straddling: 120 units lie on the laptop and 420 on the
// right monitor, so x moves to 1920. Row names become test names, so they must be unique and hold
// no spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, WindowFit,
    ::testing::Values(
        FitCase{"KeptAsItWas", PointRect{100, 50, 540, 960}, {kLaptop}, PointRect{100, 50, 540, 960}},
        FitCase{"OnTheSecondMonitor",
                PointRect{2500, 200, 540, 960},
                {kLaptop, kRightMonitor},
                PointRect{2500, 200, 540, 960}},
        // The monitor it was on is unplugged: the system centres a window of the default size.
        FitCase{"MonitorGone", PointRect{2500, 200, 540, 960}, {kLaptop}, std::nullopt},
        FitCase{"TallerThanTheScreenShrinks",
                PointRect{100, 0, 540, 1400},
                {kLaptop},
                PointRect{100, 0, 540, 1080}},
        FitCase{"HalfOffTheEdgeMovesIn",
                PointRect{1700, 500, 540, 960},
                {kLaptop},
                PointRect{1380, 120, 540, 960}},
        FitCase{"StraddlingGoesToTheLargerPart",
                PointRect{1800, 100, 540, 960},
                {kLaptop, kRightMonitor},
                PointRect{1920, 100, 540, 960}},
        FitCase{"NothingRemembered", std::nullopt, {kLaptop}, std::nullopt},
        FitCase{"NoDisplay", PointRect{0, 0, 540, 960}, {}, std::nullopt}),
    [](const ::testing::TestParamInfo<FitCase>& row) { return std::string(row.param.name); });

// A negative position is valid, since a display may lie left of the origin, but a zero or negative
// size is not. The field count must be exactly five, the last field 0 or 1, and nothing may trail
// it, not even a space.
TEST(WindowPlacementText, RoundTripsAndRefusesDamagedText) {
    const WindowPlacement placement{{-40, 25, 600, 900}, true};
    EXPECT_EQ(placement.ToText(), "-40,25,600,900,1");
    EXPECT_EQ(WindowPlacement::FromText(placement.ToText()), placement);
    for (const char* bad :
         {"", "1,2,3,4", "1,2,3,4,1,6", "1,2,0,4,0", "1,2,3,-4,0", "1,2,3,4,2", "a,2,3,4,0", "1,2,3,4,0 "}) {
        EXPECT_FALSE(WindowPlacement::FromText(bad).has_value()) << bad;
    }
}

}  // namespace
