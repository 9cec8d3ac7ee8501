// The quit signals: the first asks the loop to end and the process goes on; a second ends it at once with
// status 128 + its number, whichever of the three signals each was.
#include "platform/core/QuitSignals.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include <unistd.h>

namespace {

using platform::QuitSignals;

struct SignalPair {
    const char* name;
    int first;
    int second;
};

class QuitSignalsDeathTest : public ::testing::TestWithParam<SignalPair> {};

TEST_P(QuitSignalsDeathTest, TheFirstAsksToQuitAndASecondEndsTheProcessAtOnce) {
    const SignalPair pair = GetParam();
    EXPECT_EXIT(
        {
            QuitSignals::Install();
            std::raise(pair.first);
            // Still here, with the request noted for the loop.
            if (QuitSignals::Received() != pair.first || !QuitSignals::TakeQuitRequest()) {
                ::_exit(2);
            }
            std::raise(pair.second);
            ::_exit(3);  // not reached: the second signal ended the process
        },
        ::testing::ExitedWithCode(128 + pair.second), "");
}

INSTANTIATE_TEST_SUITE_P(Signals, QuitSignalsDeathTest,
                         ::testing::Values(SignalPair{"InterruptTwice", SIGINT, SIGINT},
                                           SignalPair{"TerminateThenInterrupt", SIGTERM, SIGINT},
                                           SignalPair{"HangUpThenTerminate", SIGHUP, SIGTERM}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
