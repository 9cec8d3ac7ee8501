// CrashCatcher: signal and terminate handlers that run the registered flush once, then re-raise.
#include "platform/services/CrashCatcher.hpp"

#include "platform/core/Log.hpp"

#include <array>
#include <atomic>
#include <csignal>
#include <cstdlib>
#include <exception>
#include <utility>

#include <signal.h>

namespace platform {
namespace {

// In the browser a crash is a WebAssembly trap that ends the page's program, not a signal: there only
// std::terminate is caught.
#if !defined(__EMSCRIPTEN__)
#define PLATEFUL_CATCH_SIGNALS 1
#else
#define PLATEFUL_CATCH_SIGNALS 0
#endif

#if PLATEFUL_CATCH_SIGNALS
constexpr std::array<int, 5> kFatalSignals = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

// 256 KiB: room for an SQLite transaction on top of the signal frame.
constexpr size_t kAltStackBytes = 256 * 1024;
alignas(16) std::array<char, kAltStackBytes> s_altStack;

std::array<struct sigaction, kFatalSignals.size()> s_previous{};
#endif
bool s_installed = false;
std::terminate_handler s_previousTerminate = nullptr;
std::function<void()> s_handler;
// Set by the first crash; every later one skips the handler. Lock-free, so usable in a signal handler.
std::atomic_flag s_crashing = ATOMIC_FLAG_INIT;

// Runs the handler unless a crash already did. Never lets an exception escape.
void RunHandlerOnce() {
    if (s_crashing.test_and_set()) {
        return;
    }
    if (!s_handler) {
        return;
    }
    try {
        s_handler();
    } catch (...) {
        // The process is going down anyway; nothing useful to do with it here.
    }
}

#if PLATEFUL_CATCH_SIGNALS
[[noreturn]] void DieWith(int signal) {
    std::signal(signal, SIG_DFL);
    sigset_t unblock;
    sigemptyset(&unblock);
    sigaddset(&unblock, signal);
    sigprocmask(SIG_UNBLOCK, &unblock, nullptr);
    std::raise(signal);
    // Only reached if the default action did not end the process (it always should).
    std::_Exit(128 + signal);
}

void OnFatalSignal(int signal) {
    RunHandlerOnce();
    DieWith(signal);
}
#endif

[[noreturn]] void OnTerminate() {
    if (std::exception_ptr current = std::current_exception()) {
        try {
            std::rethrow_exception(current);
        } catch (const std::exception& error) {
            Log::Error("CrashCatcher: uncaught exception: {}", error.what());
        } catch (...) {
            Log::Error("CrashCatcher: uncaught exception of unknown type");
        }
    }
    RunHandlerOnce();
    // The default terminate handler aborts; SIGABRT then finds the handler already run.
    if (s_previousTerminate != nullptr && s_previousTerminate != &OnTerminate) {
        s_previousTerminate();
    }
    std::abort();
}

#if PLATEFUL_CATCH_SIGNALS
void InstallAltStack() {
    stack_t stack{};
    stack.ss_sp = s_altStack.data();
    stack.ss_size = s_altStack.size();
    stack.ss_flags = 0;
    if (sigaltstack(&stack, nullptr) != 0) {
        Log::Warning("CrashCatcher: no alternate signal stack; a stack overflow will skip the flush");
    }
}
#endif

}  // namespace

void CrashCatcher::Init(std::function<void()> onInit) {
    if (!s_installed) {
#if PLATEFUL_CATCH_SIGNALS
        InstallAltStack();
        struct sigaction action {};
        action.sa_handler = &OnFatalSignal;
        sigemptyset(&action.sa_mask);
        // RESETHAND: the same signal again inside the handler takes the default action at once.
        // NODEFER: that second signal is not held back until the handler returns.
        action.sa_flags = SA_ONSTACK | SA_RESETHAND | SA_NODEFER;
        for (size_t i = 0; i < kFatalSignals.size(); ++i) {
            sigaction(kFatalSignals[i], &action, &s_previous[i]);
        }
#endif
        s_previousTerminate = std::set_terminate(&OnTerminate);
        s_installed = true;
    }
    if (onInit) {
        onInit();
    }
}

void CrashCatcher::SetCrashHandler(std::function<void()> handler) {
    s_handler = std::move(handler);
}

bool CrashCatcher::IsInstalled() {
    return s_installed;
}

void CrashCatcher::Uninstall() {
    if (s_installed) {
        std::set_terminate(s_previousTerminate);
#if PLATEFUL_CATCH_SIGNALS
        for (size_t i = 0; i < kFatalSignals.size(); ++i) {
            sigaction(kFatalSignals[i], &s_previous[i], nullptr);
        }
        stack_t disable{};
        disable.ss_flags = SS_DISABLE;
        sigaltstack(&disable, nullptr);
#endif
        s_installed = false;
    }
    s_handler = nullptr;
    s_crashing.clear();
}

}  // namespace platform
