// Saves on a disk that fills up and frees again: the first failure is logged in full, the later ones
// are counted, and the count is told once a save goes through again.
#include "platform/core/Log.hpp"
#include "platform/prefs/SqlitePrefsStore.hpp"
#include "platform/storage/BackgroundSync.hpp"
#include "platform/storage/Storage.hpp"
#include "support/SmallDisk.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::LogCapture;
using platform::LogLevel;

TEST(FullDisk, PreferenceSavesThatKeepFailingAreLoggedOnceThenCountedUntilOneGoesThrough) {
    testsupport::SmallDisk disk("2m");
    if (!disk.Mounted()) {
        GTEST_SKIP() << "mounting a tmpfs needs root (CI runs as root)";
    }
    auto store = platform::SqlitePrefsStore::Open(disk.Path());
    store->SetInt("CurLV", 2);
    // One save goes through while there is room, so the failures below come from a store that was
    // already working.
    ASSERT_TRUE(store->Save(platform::PrefsSync::Normal));
    disk.Fill();
    LogCapture log;
    // The length grows by one byte each pass (8192, 8193, 8194, 8195), so every save has a changed
    // value to write and cannot succeed by having nothing to do.
    for (int i = 0; i < 4; ++i) {
        // A few kilobytes a save, as a level's coins and counters would be.
        store->SetString("Gold", std::string(static_cast<size_t>(8192 + i), 'g'));
        EXPECT_FALSE(store->Save(platform::PrefsSync::Normal));
    }
    // Four saves failed, but only the first is logged with its reason. The other three are held as
    // a count, which is the "3 times" expected after the disk is freed.
    EXPECT_EQ(log.Count("database or disk is full"), 1u);
    disk.Free();
    EXPECT_TRUE(store->Save(platform::PrefsSync::Normal));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Saving preferences to " + store->FilePath().string() +
                                                    " failed again 3 times (database or disk is full) "
                                                    "before a save went through"));
    EXPECT_EQ(store->FinishRun(), "");
}

TEST(FullDisk, BackgroundWritesThatKeepFailingAreToldOnceThenCounted) {
    testsupport::SmallDisk disk("1m");
    if (!disk.Mounted()) {
        GTEST_SKIP() << "mounting a tmpfs needs root (CI runs as root)";
    }
    const std::filesystem::path file = disk.Path() / "dataScore.json";
    const std::string bytes(200000, 's');
    // The problem list is shared by the whole process. Emptying it first makes the sizes checked
    // below count this test's problems alone.
    platform::BackgroundSync::TakeProblems();
    disk.Fill();
    for (int i = 0; i < 3; ++i) {
        platform::BackgroundSync::Write(file, bytes);
        // Finishing after each write makes every pass an attempt of its own, with its failure
        // settled before the problems are taken.
        platform::BackgroundSync::Finish();
    }
    std::vector<std::string> problems = platform::BackgroundSync::TakeProblems();
    // Three failures leave one problem, the first. The other two surface as "failed again 2 times"
    // once a write succeeds.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("No space left on device"), std::string::npos) << problems[0];
    disk.Free();
    platform::BackgroundSync::Write(file, bytes);
    platform::BackgroundSync::Finish();
    problems = platform::BackgroundSync::TakeProblems();
    ASSERT_EQ(problems.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // The reason in the brackets is left open.
    EXPECT_EQ(problems[0].rfind("Writing " + file.string() + " failed again 2 times (", 0), 0u)
        << problems[0];
    EXPECT_TRUE(testsupport::ReadRaw(file) == bytes);

    // Still failing when the run ends: the count comes at EndStreaks.
    disk.Fill();
    // A new streak begins after the success above: this failure is told in full as problems[0],
    // and the next one is only counted. EndStreaks turns that count of 1 into problems[1], worded
    // "1 time" in the singular.
    platform::BackgroundSync::Write(file, std::string(300000, 't'));
    platform::BackgroundSync::Finish();
    platform::BackgroundSync::Write(file, std::string(300001, 't'));
    platform::BackgroundSync::Finish();
    platform::BackgroundSync::EndStreaks();
    problems = platform::BackgroundSync::TakeProblems();
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_NE(problems[1].find("failed again 1 time ("), std::string::npos) << problems[1];
    // Neither failed write touched the target, which still holds the 200000 bytes of the last good
    // one.
    EXPECT_TRUE(testsupport::ReadRaw(file) == bytes);
}

}  // namespace
