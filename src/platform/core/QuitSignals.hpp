// The termination signals of a desktop session (SIGTERM, SIGINT, SIGHUP) as a request to quit.
#pragma once

namespace platform {

// After Install, the first of those signals asks the loop to end: the engine finishes the frame in
// progress, delivers OnApplicationQuit (which saves) and the program exits with status 0. A second
// signal while that is under way ends the process at once with status 128 + the signal's number.
class QuitSignals {
public:
    static void Install();
    // The signal received, or 0. Safe to call at any time; the engine asks once a frame.
    [[nodiscard]] static int Received();
    // Logs the first signal received and answers whether one was (the engine's once-a-frame check).
    static bool TakeQuitRequest();
};

}  // namespace platform
