// The once-a-second gate over scaled frame time.
#include "frame/TimeUpdateGapMgr.hpp"

#include "platform/core/Time.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class TimeUpdateGapMgrTest : public ::testing::Test {
protected:
    void TearDown() override { platform::Time::Reset(); }

    // Steps a fresh gate through frames of dt real seconds; one letter per frame, 'o' when open.
    static std::string Run(float dt, int frames) {
        TimeUpdateGapMgr gate;
        std::string opened;
        for (int i = 0; i < frames; ++i) {
            platform::Time::BeginFrame(dt);
            gate.Update();
            opened += gate.UpdateAtThisFrame() ? 'o' : '.';
        }
        return opened;
    }
};

struct GateCase {
    float dt;
    float timeScale;
    const char* opened;
};

TEST_F(TimeUpdateGapMgrTest, OpensOnTheFirstFrameAndThenAboutOnceASecond) {
    const GateCase cases[] = {
        // A frame of a second or more opens every frame.
        {1.0f, 1.0f, "oooooo"},
        {1.5f, 1.0f, "oooooo"},
        // 0.3 s frames: the first frame, then the frame on which the sum passes 1.0.
        {0.3f, 1.0f, "o..o..o"},
        // The timer starts at a full second: even a tiny first frame opens, the next ones do not.
        {0.01f, 1.0f, "o..."},
        // Quarter seconds land exactly on 1.0, which does not count as "passed": that frame and the
        // next both open.
        {0.25f, 1.0f, "o..oo..oo."},
        // Scaled time: half speed doubles the gap.
        {0.5f, 0.5f, "o..oo..oo."},
        // Paused: the timer stays at 1.0, so the gate stays open.
        {0.5f, 0.0f, "oooo"},
    };
    for (const GateCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "dt " << c.dt << " scale " << c.timeScale);
        platform::Time::Reset();
        platform::Time::SetTimeScale(c.timeScale);
        EXPECT_EQ(Run(c.dt, static_cast<int>(std::string(c.opened).size())), c.opened);
    }
}

}  // namespace
