// Input: per-frame pointer edges from queued events, and the headless input script format.
#include "platform/input/Input.hpp"

#include <gtest/gtest.h>

#include "platform/backend/headless/InputScript.hpp"
#include "platform/core/Log.hpp"

using platform::Input;

namespace {

// One queued pointer event. The y is fixed at 7 by the test, so x alone tells which event a
// position came from.
struct Feed {
    char kind;  // 'd' down, 'u' up, 'm' move
    float x;
};

// What the four pointer queries must answer after one BeginFrame.
struct FrameState {
    bool down;
    bool up;
    bool held;
    float x;
};

struct EdgeCase {
    const char* name;
    std::vector<Feed> feeds;  // all queued before the first frame
    std::vector<FrameState> frames;
};

class InputEdges : public ::testing::TestWithParam<EdgeCase> {
protected:
    // The queue and the held state are static, so they are cleared on both sides of a row to keep
    // leftovers from leaking in or out.
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }
};

TEST_P(InputEdges, AtMostOneEdgePerFrameAtItsOwnPosition) {
    for (const Feed& feed : GetParam().feeds) {
        glm::vec2 at(feed.x, 7.0f);
        switch (feed.kind) {
            case 'd':
                Input::FeedPointerDown(at);
                break;
            case 'u':
                Input::FeedPointerUp(at);
                break;
            // Any kind other than 'd' or 'u' is fed as a move.
            default:
                Input::FeedPointerMove(at);
                break;
        }
    }
    int frame = 0;
    for (const FrameState& expected : GetParam().frames) {
        // Takes from the queue up to one edge; the answers below then hold until the next call.
        Input::BeginFrame();
        SCOPED_TRACE("frame " + std::to_string(frame++));
        EXPECT_EQ(Input::PointerDown(), expected.down);
        EXPECT_EQ(Input::PointerUp(), expected.up);
        EXPECT_EQ(Input::PointerHeld(), expected.held);
        EXPECT_EQ(Input::PointerPosition(), glm::vec2(expected.x, 7.0f));
    }
    // The listed frames must use up the whole queue, so a row that stops too early fails here.
    EXPECT_EQ(Input::PendingEvents(), 0u);
}

// In the tap row, frame one shows the press at 1 although a move to 2 is already waiting. Frame
// two shows the release at 3, the move being absorbed on the way, and frame three has no edge but
// keeps the last position. A second down while held, or an up while not held, uses no frame and
// moves nothing.
INSTANTIATE_TEST_SUITE_P(
    Sequences, InputEdges,
    ::testing::Values(
        EdgeCase{"PressHoldRelease", {{'d', 1}}, {{true, false, true, 1}, {false, false, true, 1}}},
        EdgeCase{"TapWithinOneFrameSpansTwo",
                 {{'d', 1}, {'m', 2}, {'u', 3}},
                 {{true, false, true, 1}, {false, true, false, 3}, {false, false, false, 3}}},
        EdgeCase{"MovesBeforeAnEdgeAreCoalesced", {{'m', 1}, {'m', 2}, {'d', 3}}, {{true, false, true, 3}}},
        EdgeCase{"StrayUpAndDoubleDownAreIgnored",
                 {{'u', 1}, {'d', 2}, {'d', 3}, {'u', 4}},
                 {{true, false, true, 2}, {false, true, false, 4}}},
        EdgeCase{"TwoTapsQueuedTogether",
                 {{'d', 1}, {'u', 2}, {'d', 3}, {'u', 4}},
                 {{true, false, true, 1},
                  {false, true, false, 2},
                  {true, false, true, 3},
                  {false, true, false, 4}}}),
    [](const ::testing::TestParamInfo<EdgeCase>& param) { return std::string(param.param.name); });

TEST(InputScript, ReadsEventsSortedByTimeAndSkipsBadLines) {
    // Must exist before Parse runs, or the warnings checked at the end would not be captured.
    platform::LogCapture log;
    auto script = platform::InputScript::Parse(
        "# a tap, then focus changes\n"
        "0.6 up 280 500\n"
        "0.5 down 270 480\n"
        "\n"
        "1.0 focus lost\n"
        "1.0 focus gained\n"
        "1.8 back\n"
        "2 quit\n"
        "x down 1 2\n"
        "1.5 down 1\n"
        "1.5 jump\n"
        "1.5 focus maybe\n"
        "1.5 quit now\n",
        "tap.txt");
    using Kind = platform::InputScript::Kind;
    // Six good lines out of thirteen. ASSERT stops the test here, so the indexing below cannot run
    // past the end.
    ASSERT_EQ(script.events.size(), 6u);
    // Written after the 0.6 release but earlier in time, so it sorts first.
    EXPECT_EQ(script.events[0].kind, Kind::Down);
    EXPECT_EQ(script.events[0].position, glm::vec2(270.0f, 480.0f));
    EXPECT_EQ(script.events[1].kind, Kind::Up);
    EXPECT_EQ(script.events[2].kind, Kind::FocusLost);
    EXPECT_EQ(script.events[3].kind, Kind::FocusGained) << "same time keeps file order";
    EXPECT_EQ(script.events[4].kind, Kind::Back);
    EXPECT_EQ(script.events[5].kind, Kind::Quit);
    EXPECT_EQ(script.events[5].time, 2.0);
    // Numbers count from 1 and include the comment and the blank line. In order, the faults are a
    // time that is no number, a missing y, an unknown event, an unknown focus word and a trailing
    // word.
    for (int line : {9, 10, 11, 12, 13}) {
        EXPECT_TRUE(
            log.Contains(platform::LogLevel::Warning, "input script tap.txt:" + std::to_string(line) + ":"))
            << "line " << line;
    }
}

}  // namespace
