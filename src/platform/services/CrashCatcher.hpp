// CrashCatcher: runs one last-chance handler (the preferences flush) when the process dies of a
// fatal signal or of std::terminate, then lets it die exactly as it would have.
#pragma once

#include <functional>

namespace platform {

// Covers SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT and std::terminate (an uncaught exception, which
// ends in SIGABRT). The crash handler runs at most once per process: a second fatal signal, including
// one raised inside the handler itself, goes straight to the default action. After the handler the
// default action is restored and the signal raised again, so the exit status and core dump are those
// of the original crash.
//
// The handler runs inside a signal handler and is NOT async-signal-safe (it takes locks, allocates,
// writes SQLite). That is a deliberate, best-effort last chance: the process is dying anyway, and a
// flush that deadlocks or crashes costs nothing that was not already lost. Handlers run on an
// alternate stack of the thread that called Init, so a stack overflow there still reaches them.
//
// Under AddressSanitizer a segmentation fault is reported and ended by the sanitizer, without the
// handler; the other signals still reach it.
//
// Everything here is for the main thread: call Init and SetCrashHandler at start-up.
class CrashCatcher {
public:
    // Installs the handlers (once; later calls keep them), then calls onInit if it is not empty.
    static void Init(std::function<void()> onInit = {});
    // The function to run on a crash; replaces the previous one. Empty clears it.
    static void SetCrashHandler(std::function<void()> handler);
    [[nodiscard]] static bool IsInstalled();
    // Puts back the signal actions and terminate handler that were in place before Init, and clears
    // the crash handler (tests, so one test's catcher does not outlive it).
    static void Uninstall();
};

}  // namespace platform
