// Application: process-level state the game may read or request (quit, focus); the engine delivers the hooks.
#pragma once

namespace platform {

// The engine turns backend events into these flags and into the OnApplicationFocus / OnApplicationQuit
// hooks of components. Game code may ask to quit; the request is honoured at the start of the next frame.
class Application {
public:
    static void Quit() { s_quitRequested = true; }
    // A quit that ends the process with a failure status (a start that could not complete).
    static void Fail(int exitCode) {
        s_exitCode = exitCode;
        s_quitRequested = true;
    }
    [[nodiscard]] static bool QuitRequested() { return s_quitRequested; }
    // 0 unless Fail was called: what the program returns once the loop has ended.
    [[nodiscard]] static int ExitCode() { return s_exitCode; }
    [[nodiscard]] static bool IsFocused() { return s_focused; }

    // Engine only.
    static void SetFocused(bool focused) { s_focused = focused; }
    static void Reset() {
        s_quitRequested = false;
        s_focused = true;
        s_exitCode = 0;
    }

private:
    static inline bool s_quitRequested = false;
    static inline bool s_focused = true;
    static inline int s_exitCode = 0;
};

}  // namespace platform
