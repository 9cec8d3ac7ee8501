// InputScript: timed pointer and application events for headless runs, read from a small text format.
#pragma once

#include <glm/vec2.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// One event a line: "<seconds> <event> [arguments]", seconds of real time since start-up (the headless
// clock: frame n ends at n times the frame time). Blank lines and lines starting with '#' are skipped.
//   0.50 down 270 480      pointer pressed at screen pixel (270, 480)
//   0.55 move 280 500
//   0.60 up 280 500
//   1.00 focus lost        (or: focus gained)
//   2.00 back              a step back (Esc on a keyboard)
//   3.00 quit
// A bad line is logged with its number and skipped; the rest of the script still runs.
struct InputScript {
    enum class Kind { Down, Up, Move, FocusLost, FocusGained, Quit, Back };
    struct Event {
        double time;
        Kind kind;
        glm::vec2 position{0.0f};
    };

    // Sorted by time; events at the same time keep their order.
    std::vector<Event> events;

    // label names the script in messages (its file name).
    [[nodiscard]] static InputScript Parse(std::string_view text, std::string_view label);
};

}  // namespace platform
