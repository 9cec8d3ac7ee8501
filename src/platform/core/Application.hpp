// Application: process-level state the game may read or request (quit, focus); the engine delivers the hooks.
#pragma once

namespace platform {

// The engine turns backend events into these flags and into the OnApplicationFocus / OnApplicationQuit
// hooks of components. Game code may ask to quit; the request is honoured at the start of the next frame.
class Application {
public:
    static void Quit() { s_quitRequested = true; }
    [[nodiscard]] static bool QuitRequested() { return s_quitRequested; }
    [[nodiscard]] static bool IsFocused() { return s_focused; }

    // Engine only.
    static void SetFocused(bool focused) { s_focused = focused; }
    static void Reset() {
        s_quitRequested = false;
        s_focused = true;
    }

private:
    static inline bool s_quitRequested = false;
    static inline bool s_focused = true;
};

}  // namespace platform
