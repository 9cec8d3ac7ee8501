// Level progress reports: the first-run report once per installation, and one report per level won or
// lost, read back from the local analytics file.
#include "AnalyticsLines.hpp"
#include "economy/MesUploadMgr.hpp"
#include "frame/Send.hpp"
#include "persistence/LocalSave.hpp"
#include "platform/prefs/Prefs.hpp"
#include "platform/prefs/PrefsStore.hpp"
#include "platform/storage/Storage.hpp"

#include <gtest/gtest.h>

#include <functional>

namespace {

class UploadTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_oldFolder = platform::Storage::DataFolder();
        platform::Storage::SetDataFolder(m_dir.Path());
    }
    void TearDown() override {
        // The manager is a singleton that keeps listening after the test ends. Without Clear, a
        // level message sent by a later test could still be reported.
        Upload().Clear();
        platform::Storage::SetDataFolder(m_oldFolder);
    }

    static MesUploadMgr& Upload() { return MesUploadMgr::Instance(); }
    std::vector<std::string> Events() const { return analyticstest::Events(m_dir.Path()); }

    testsupport::TempDir m_dir;
    std::filesystem::path m_oldFolder;
    // Declared after m_dir on purpose: members are built in order and destroyed in reverse, so the
    // store opens in an existing folder and is closed before that folder goes.
    platform::ScopedPrefs m_prefs{m_dir.Path()};
};

}  // namespace

TEST_F(UploadTest, AFreshInstallReportsLevelOneOnceAcrossRestarts) {
    Upload().Init();
    EXPECT_EQ(Events(), (std::vector<std::string>{"UploadEvent:UnlockLevel:1"}));
    EXPECT_EQ(LocalSave::GetInt(MesUploadMgr::FirstUpload, 0), 1);
    const std::vector<analyticstest::Line> lines = analyticstest::ReadLines(m_dir.Path());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].service, "analytics");
    EXPECT_EQ(lines[0].kind, "design");

    // Imitates a restart. The flag is saved first, the manager is cleared, and Reopen makes the
    // next Init depend on what was stored.
    ASSERT_TRUE(LocalSave::SaveAll());
    Upload().Clear();
    m_prefs.Reopen();
    Upload().Init();
    // Both runs write to the same file, so a second report would make this 2.
    EXPECT_EQ(Events().size(), 1u) << "the flag survives a restart";
}

TEST_F(UploadTest, AnyStoredFlagButTheInt1OwesTheFirstRunReport) {
    using Store = platform::PrefsStore;
    // The type counts as well as the value: the text "1" and the float 1.0 still lead to a report,
    // as do the integers 0, 2 and -1.
    const struct {
        const char* what;
        std::function<void(Store&)> plant;
        bool reported;
    } cases[] = {
        {"int 1", [](Store& s) { s.SetInt(MesUploadMgr::FirstUpload, 1); }, false},
        {"int 0", [](Store& s) { s.SetInt(MesUploadMgr::FirstUpload, 0); }, true},
        {"int 2", [](Store& s) { s.SetInt(MesUploadMgr::FirstUpload, 2); }, true},
        {"int -1", [](Store& s) { s.SetInt(MesUploadMgr::FirstUpload, -1); }, true},
        {"text 1", [](Store& s) { s.SetString(MesUploadMgr::FirstUpload, "1"); }, true},
        {"float 1", [](Store& s) { s.SetFloat(MesUploadMgr::FirstUpload, 1.0f); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own analytics folder, so its events are not mixed with earlier ones.
        // The preferences stay in m_dir, which is why they are emptied next.
        platform::Storage::SetDataFolder(m_dir.Path() / c.what);
        m_prefs.Store().DeleteAll();
        c.plant(m_prefs.Store());
        Upload().Init();
        const std::vector<std::string> expected =
            c.reported ? std::vector<std::string>{"UploadEvent:UnlockLevel:1"} : std::vector<std::string>{};
        EXPECT_EQ(analyticstest::Events(m_dir.Path() / c.what), expected);
        EXPECT_EQ(LocalSave::GetInt(MesUploadMgr::FirstUpload, 0), 1) << "the flag is 1 afterwards";
    }
}

TEST_F(UploadTest, EveryLevelWonOrLostIsReportedWithItsNumber) {
    // Marks the first-run report as already made, so the file holds just the level reports
    // compared below.
    LocalSave::SetInt(MesUploadMgr::FirstUpload, 1);
    Upload().Init();
    Upload().Init();  // a second Init does not double the reports
    // A std::any can be read back only as the exact type it holds, so the level is wrapped as
    // int32_t explicitly.
    Send::SendMsg(SendType::Victory, {std::any(int32_t{9})});
    Send::SendMsg(SendType::LossGame, {std::any(int32_t{9})});
    Send::SendMsg(SendType::Victory, {std::any(int32_t{10})});
    EXPECT_EQ(Events(), (std::vector<std::string>{"UploadEvent:UnlockLevel:9", "UploadEvent:LevelFail:9",
                                                  "UploadEvent:UnlockLevel:10"}));

    Upload().Clear();
    // Level 11 is sent after Clear has ended the subscription, so the count stays at the three
    // reports above.
    Send::SendMsg(SendType::Victory, {std::any(int32_t{11})});
    EXPECT_EQ(Events().size(), 3u) << "nothing after Clear";
}
