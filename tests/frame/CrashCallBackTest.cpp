// CrashCallBack starts the crash catcher on Awake and its callbacks put the preferences on disk.
#include "frame/CrashCallBack.hpp"

#include "FrameFixture.hpp"
#include "persistence/LocalSave.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/prefs/Prefs.hpp"
#include "platform/prefs/SqlitePrefsStore.hpp"
#include "platform/services/CrashCatcher.hpp"
#include "support/TestSupport.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <ostream>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace {

// No test stores -1 under this key, so reading -1 back means the key is absent.
constexpr const char* kKey = "CurLV";

class CrashCallBackTest : public FrameFixture {
protected:
    // The catcher belongs to the whole process and would outlive this test, so it is removed
    // before the engine's own teardown.
    void TearDown() override {
        platform::CrashCatcher::Uninstall();
        FrameFixture::TearDown();
    }

    // What a fresh process would read from the folder's file (not the store's in-memory map).
    int OnDisk() const { return platform::SqlitePrefsStore::Open(dir.Path())->GetInt(kKey, -1); }

    testsupport::TempDir dir;
    platform::LogCapture log;
};

TEST_F(CrashCallBackTest, AwakeLogsTheAttemptThenStartsTheCatcherWhichNotifies) {
    scene.CreateObject("Launch").AddComponent<CrashCallBack>();

    // No frame is stepped: adding the component runs Awake at once. The assertion also guards the
    // two index reads below.
    ASSERT_EQ(log.Entries().size(), 2u);
    EXPECT_EQ(log.Entries()[0].text, "【CrashCallBack :Try InitCarshCallBack");
    EXPECT_EQ(log.Entries()[1].text, "【CrashCallBack :InitCarshCallBack");
    EXPECT_TRUE(platform::CrashCatcher::IsInstalled());
}

// The callbacks are plain function pointers, called without any component in a scene.
struct CallbackCase {
    const char* name;
    void (*callback)();
    const char* line;
};

// googletest finds this by argument lookup and shows the case name in failures instead of the raw
// bytes of the struct.
void PrintTo(const CallbackCase& callbackCase, std::ostream* out) {
    *out << callbackCase.name;
}

class CrashCallBackFlush : public CrashCallBackTest, public ::testing::WithParamInterface<CallbackCase> {};

TEST_P(CrashCallBackFlush, WritesThePreferencesToDiskThenLogs) {
    platform::ScopedPrefs prefs(dir.Path());
    LocalSave::SetInt(kKey, 17);
    // Proves that SetInt alone stays in memory; without this check the 17 read later could have
    // been written before the callback ran.
    ASSERT_EQ(OnDisk(), -1);

    GetParam().callback();

    EXPECT_EQ(OnDisk(), 17);
    EXPECT_EQ(log.Count(GetParam().line), 1u);
}

INSTANTIATE_TEST_SUITE_P(Callbacks, CrashCallBackFlush,
                         ::testing::Values(CallbackCase{"CarshCallBack", &CrashCallBack::HandleCrash,
                                                        "【CrashCallBack :CarshCallBack"},
                                           CallbackCase{"CarshHandle", &CrashCallBack::CrashHandle,
                                                        "【CrashCallBack :CarshHandle"}),
                         [](const ::testing::TestParamInfo<CallbackCase>& param) {
                             // The name becomes the last part of the test's name, so it may hold
                             // only letters, digits and underscores.
                             return param.param.name;
                         });

// The whole path: a process that crashes after Awake keeps the value it had only in memory.
TEST_F(CrashCallBackTest, AProcessThatAbortsAfterAwakeKeepsItsPreferences) {
    // The child opens its own store after the fork, because an SQLite connection must not be
    // carried across one. It ends in abort, so it never returns into the test runner.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        platform::ScopedPrefs prefs(dir.Path());
        LocalSave::SetInt(kKey, 23);
        scene.CreateObject("Launch").AddComponent<CrashCallBack>();
        std::abort();
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // The process must still die from the signal, not exit normally, after the catcher has run.
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), SIGABRT);
    // Abort runs no destructors, so the child's store was never closed in the ordinary way; the 23
    // got here through the crash path.
    EXPECT_EQ(OnDisk(), 23);
}

}  // namespace
