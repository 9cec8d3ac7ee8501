// When a save is due: at the end of a frame that asked for one, or 30 s after the last write while
// changes wait.
#include "persistence/SaveSchedule.hpp"

#include <gtest/gtest.h>

#include <optional>

namespace {

// SaveSchedule is used through static calls, so its state outlives a test. Resetting before and
// after keeps requests and write times from leaking in either direction.
class SaveScheduleTest : public ::testing::Test {
protected:
    void SetUp() override { SaveSchedule::Reset(); }
    void TearDown() override { SaveSchedule::Reset(); }
};

TEST_F(SaveScheduleTest, ARequestIsDueAtTheEndOfItsFrameOnceAndALevelEndWinsTheFrame) {
    EXPECT_EQ(SaveSchedule::Due(1.0, true), std::nullopt) << "pending changes alone wait 30 s";
    // LevelEnd is asked for between two other moments, so the answer can be neither "first request
    // wins" nor "last request wins". The single answer uses up all three requests.
    SaveSchedule::Request(SaveMoment::DiamondsSpent);
    SaveSchedule::Request(SaveMoment::LevelEnd);
    SaveSchedule::Request(SaveMoment::PropGranted);
    EXPECT_EQ(SaveSchedule::Due(1.0, true), SaveMoment::LevelEnd);
    EXPECT_EQ(SaveSchedule::Due(1.1, true), std::nullopt) << "answered once";
    SaveSchedule::Request(SaveMoment::Chest);
    EXPECT_EQ(SaveSchedule::Due(1.2, false), SaveMoment::Chest) << "due even when nothing looks pending";
}

TEST_F(SaveScheduleTest, PendingChangesAreWrittenThirtySecondsAfterTheLastWrite) {
    struct Step {
        double now;
        bool pending;
        std::optional<SaveMoment> due;
    };
    // With the last write at 10.0, 39.9 is only 29.9 s later and not due. At 40.0 the 30 s are
    // reached exactly, which is enough, but only if changes are pending.
    SaveSchedule::Written(10.0);
    for (const Step& step : {Step{39.9, true, std::nullopt}, Step{40.0, false, std::nullopt},
                             Step{40.0, true, SaveMoment::Pending}}) {
        EXPECT_EQ(SaveSchedule::Due(step.now, step.pending), step.due) << step.now;
    }
    // Restarts the interval: 69.0 is 29 s after this write, 70.5 is 30.5 s after it.
    SaveSchedule::Written(40.0);
    EXPECT_EQ(SaveSchedule::Due(69.0, true), std::nullopt) << "at most every 30 s";
    EXPECT_EQ(SaveSchedule::Due(70.5, true), SaveMoment::Pending);
}

}  // namespace
