// Handlers that only set a flag (or exit at once on the second signal); the engine reads the flag.
#include "platform/core/QuitSignals.hpp"

#include "platform/core/Log.hpp"

#include <csignal>
#include <cstring>

#include <signal.h>
#include <unistd.h>

namespace platform {
namespace {

volatile std::sig_atomic_t s_signal = 0;
bool s_logged = false;

void OnSignal(int number) {
    if (s_signal != 0) {
        ::_exit(128 + number);
    }
    s_signal = number;
}

}  // namespace

void QuitSignals::Install() {
    struct sigaction action {};
    action.sa_handler = &OnSignal;
    sigemptyset(&action.sa_mask);
    // Restarted calls: a read or write under way is not cut short by the first signal.
    action.sa_flags = SA_RESTART;
    for (int number : {SIGTERM, SIGINT, SIGHUP}) {
        ::sigaction(number, &action, nullptr);
    }
}

int QuitSignals::Received() {
    return s_signal;
}

bool QuitSignals::TakeQuitRequest() {
    const int number = s_signal;
    if (number == 0) {
        return false;
    }
    if (!s_logged) {
        s_logged = true;
        Log::Info("Signal {0} ({1}) received: saving and quitting after this frame", number,
                  ::strsignal(number));
    }
    return true;
}

}  // namespace platform
