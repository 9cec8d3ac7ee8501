// The crash catcher runs the flush once on a fatal crash and the process still dies of that crash.
#include "platform/services/CrashCatcher.hpp"

#include "platform/prefs/Prefs.hpp"
#include "platform/prefs/PrefsStore.hpp"
#include "support/TestSupport.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr const char* kKey = "Gold";
constexpr int kValue = 4321;

// Each call of the crash handler writes one byte here, so the parent can count the calls.
int s_handlerCallsFd = -1;

void NullWrite() {
    // Both volatile: the compiler can neither see the null (and make it a trap) nor drop the store.
    volatile int* volatile pointer = nullptr;
    *pointer = 1;
}

[[noreturn]] void Throw() {
    throw std::runtime_error("boom");
}

// An exception leaving a noexcept function goes to std::terminate at once; thrown from the test body
// instead it would be caught by the test framework.
void ThrowUncaught() noexcept {
    Throw();
}

void FlushAndCount() {
    platform::Prefs::Current().Save();
    const char mark = 'h';
    if (::write(s_handlerCallsFd, &mark, 1) != 1) {
        ::_exit(4);
    }
}

struct ChildResult {
    int status = 0;
    int handlerCalls = 0;
};

// Forks a child that sets the key in a store in folder, optionally starts the catcher with handler,
// then runs crash. The child never returns into the test framework.
ChildResult RunCrashingChild(const testsupport::TempDir& folder, bool startCatcher,
                             const std::function<void()>& handler, const std::function<void()>& crash) {
    int calls[2];
    if (::pipe(calls) != 0) {
        ADD_FAILURE() << "pipe failed";
        return {};
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(calls[0]);
        s_handlerCallsFd = calls[1];
        platform::ScopedPrefs prefs(folder.Path());
        prefs.Store().SetInt(kKey, kValue);
        if (startCatcher) {
            platform::CrashCatcher::SetCrashHandler(handler);
            platform::CrashCatcher::Init();
        }
        crash();
        ::_exit(3);  // the crash did not end the process
    }
    ::close(calls[1]);
    ChildResult result;
    char mark = 0;
    while (::read(calls[0], &mark, 1) == 1) {
        ++result.handlerCalls;
    }
    ::close(calls[0]);
    ::waitpid(child, &result.status, 0);
    return result;
}

int StoredValue(const testsupport::TempDir& folder) {
    platform::ScopedPrefs prefs(folder.Path());
    return prefs.Store().GetInt(kKey, -1);
}

std::string Describe(int status) {
    if (WIFSIGNALED(status)) {
        return "killed by signal " + std::to_string(WTERMSIG(status));
    }
    return "exited with " + std::to_string(WEXITSTATUS(status));
}

struct CrashCase {
    const char* name;
    void (*crash)();
    int signal;
};

const CrashCase kCrashCases[] = {
    {"NullPointerWrite", &NullWrite, SIGSEGV},
    {"Abort", [] { std::abort(); }, SIGABRT},
    {"UncaughtException", &ThrowUncaught, SIGABRT},
    {"BusError", [] { std::raise(SIGBUS); }, SIGBUS},
    {"IllegalInstruction", [] { std::raise(SIGILL); }, SIGILL},
};

void PrintTo(const CrashCase& crashCase, std::ostream* out) {
    *out << crashCase.name;
}

class CrashCatcherCrash : public ::testing::TestWithParam<CrashCase> {};

TEST_P(CrashCatcherCrash, FlushesOnceAndDiesOfTheSameSignal) {
#if defined(__SANITIZE_ADDRESS__)
    if (GetParam().signal == SIGSEGV) {
        GTEST_SKIP() << "AddressSanitizer reports and ends a segmentation fault itself";
    }
#endif
    testsupport::TempDir folder;
    const ChildResult result = RunCrashingChild(folder, true, &FlushAndCount, GetParam().crash);
    ASSERT_TRUE(WIFSIGNALED(result.status)) << Describe(result.status);
    EXPECT_EQ(WTERMSIG(result.status), GetParam().signal);
    EXPECT_EQ(result.handlerCalls, 1);
    EXPECT_EQ(StoredValue(folder), kValue);
}

INSTANTIATE_TEST_SUITE_P(Cases, CrashCatcherCrash, ::testing::ValuesIn(kCrashCases),
                         [](const ::testing::TestParamInfo<CrashCase>& param) { return param.param.name; });

// The control: without the catcher the unsaved value is gone, so the cases above show the flush.
TEST(CrashCatcher, WithoutTheCatcherAnAbortLosesTheUnsavedValue) {
    testsupport::TempDir folder;
    const ChildResult result = RunCrashingChild(folder, false, {}, [] { std::abort(); });
    ASSERT_TRUE(WIFSIGNALED(result.status)) << Describe(result.status);
    EXPECT_EQ(WTERMSIG(result.status), SIGABRT);
    EXPECT_EQ(StoredValue(folder), -1);
}

// A handler that crashes runs once and the process dies of the second crash instead of looping.
TEST(CrashCatcher, ACrashInsideTheHandlerEndsTheProcessWithoutRunningItAgain) {
    testsupport::TempDir folder;
    const ChildResult result = RunCrashingChild(
        folder, true,
        [] {
            FlushAndCount();
            std::raise(SIGFPE);
        },
        [] { std::abort(); });
    ASSERT_TRUE(WIFSIGNALED(result.status)) << Describe(result.status);
    EXPECT_EQ(WTERMSIG(result.status), SIGFPE);
    EXPECT_EQ(result.handlerCalls, 1);
    EXPECT_EQ(StoredValue(folder), kValue);
}

// A handler that throws still lets the process die of the original signal.
TEST(CrashCatcher, AHandlerThatThrowsStillDiesOfTheOriginalSignal) {
    testsupport::TempDir folder;
    const ChildResult result = RunCrashingChild(
        folder, true,
        [] {
            FlushAndCount();
            throw std::runtime_error("flush failed");
        },
        [] { std::abort(); });
    ASSERT_TRUE(WIFSIGNALED(result.status)) << Describe(result.status);
    EXPECT_EQ(WTERMSIG(result.status), SIGABRT);
    EXPECT_EQ(result.handlerCalls, 1);
}

TEST(CrashCatcher, InitNotifiesEveryCallButInstallsOnceAndUninstallRestores) {
    int notifications = 0;
    platform::CrashCatcher::Init([&] { ++notifications; });
    platform::CrashCatcher::Init([&] { ++notifications; });
    EXPECT_EQ(notifications, 2);
    EXPECT_TRUE(platform::CrashCatcher::IsInstalled());
    struct sigaction current {};
    sigaction(SIGSEGV, nullptr, &current);
    EXPECT_NE(current.sa_flags & SA_RESETHAND, 0);

    platform::CrashCatcher::Uninstall();
    EXPECT_FALSE(platform::CrashCatcher::IsInstalled());
    sigaction(SIGSEGV, nullptr, &current);
    EXPECT_EQ(current.sa_flags & SA_RESETHAND, 0);
}

}  // namespace
