// InputScript: the line parser of the headless event script.
#include "platform/backend/headless/InputScript.hpp"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "platform/core/Log.hpp"

namespace platform {
namespace {

// Reads the event after the time; an empty result is fine, anything else is the problem to log.
std::string ReadEvent(std::istringstream& in, InputScript::Event& event) {
    std::string name;
    in >> name;
    if (name == "down" || name == "up" || name == "move") {
        event.kind = name == "down" ? InputScript::Kind::Down
                     : name == "up" ? InputScript::Kind::Up
                                    : InputScript::Kind::Move;
        float x = 0.0f;
        float y = 0.0f;
        // The kind is already set when this fails; Parse drops the whole event whenever a problem
        // comes back, so a half-filled one does not reach the script.
        if (!(in >> x >> y) || !std::isfinite(x) || !std::isfinite(y)) {
            return "'" + name + "' needs two numbers: x y (screen pixels)";
        }
        event.position = {x, y};
    } else if (name == "focus") {
        std::string state;
        in >> state;
        // A missing word leaves state empty and is refused here too.
        if (state != "lost" && state != "gained") {
            return "'focus' needs 'lost' or 'gained'";
        }
        event.kind = state == "lost" ? InputScript::Kind::FocusLost : InputScript::Kind::FocusGained;
    } else if (name == "quit") {
        event.kind = InputScript::Kind::Quit;
    } else if (name == "back") {
        event.kind = InputScript::Kind::Back;
    } else {
        return name.empty() ? "missing event after the time" : "unknown event '" + name + "'";
    }
    std::string extra;
    // Reading a word skips white space, so trailing blanks and a carriage return pass, while "1.00
    // quit now" is refused for its "now".
    if (in >> extra) {
        return "unexpected '" + extra + "' at the end of the line";
    }
    return {};
}

}  // namespace

InputScript InputScript::Parse(std::string_view text, std::string_view label) {
    InputScript script;
    std::istringstream lines{std::string(text)};
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        // Counted before blank lines and comments are skipped, so the logged number matches the
        // line in the file.
        ++number;
        // Carriage return is in the set because getline removes only the newline; without it an
        // empty line of a CRLF file would be logged as bad.
        size_t first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#') {
            continue;
        }
        std::istringstream in(line);
        // Quit is a placeholder: ReadEvent sets the kind of every event it accepts.
        Event event{0.0, Kind::Quit, {}};
        if (!(in >> event.time) || !std::isfinite(event.time) || event.time < 0.0) {
            Log::Warning(
                "input script {0}:{1}: a line must start with a time in seconds (0 or more); skipped", label,
                number);
            continue;
        }
        std::string problem = ReadEvent(in, event);
        if (!problem.empty()) {
            Log::Warning("input script {0}:{1}: {2}; skipped", label, number, problem);
            continue;
        }
        script.events.push_back(event);
    }
    // Lines may come in any order, but HeadlessBackend stops at the first event that is not yet
    // due and needs them sorted. The sort is stable so that a down and an up both at 1.00 are not
    // swapped.
    std::stable_sort(script.events.begin(), script.events.end(),
                     [](const Event& a, const Event& b) { return a.time < b.time; });
    return script;
}

}  // namespace platform
