// Settings: the installed run settings and the WIDTHxHEIGHT parser.
#include "platform/core/Settings.hpp"

#include <array>
#include <charconv>
#include <utility>

namespace platform {
namespace {

// The static is built on the first call, so Current and Install can be used at any point of
// start-up and both reach the same object.
Settings& Slot() {
    static Settings settings;
    return settings;
}

std::optional<int> ParseSide(std::string_view text) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that is no digit, so "540px" parses as 540 and only
    // the end check refuses it. Leading spaces and "+" fail, and a number too big for int sets
    // error.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < 1 ||
        value > 16384) {
        return std::nullopt;
    }
    return value;
}

// The modes this build plays, by their command-line names.
constexpr std::array<std::pair<AutoplayMode, std::string_view>, 4> kAutoplayModes{{
    {AutoplayMode::Drag, "drag"},
    {AutoplayMode::Tap, "tap"},
    {AutoplayMode::Keys, "keys"},
    {AutoplayMode::Person, "person"},
}};

}  // namespace

std::optional<AutoplayMode> ParseAutoplayMode(std::string_view text) {
    for (const auto& [mode, name] : kAutoplayModes) {
        if (text == name) {
            return mode;
        }
    }
    return std::nullopt;
}

std::string_view AutoplayModeName(AutoplayMode mode) {
    for (const auto& [known, name] : kAutoplayModes) {
        if (known == mode) {
            return name;
        }
    }
    return "?";
}

std::string AutoplayModeNames() {
    std::string names;
    for (const auto& [mode, name] : kAutoplayModes) {
        // names is empty only before the first entry, so no separator leads the list.
        names += names.empty() ? "" : ", ";
        names += name;
    }
    return names;
}

const Settings& Settings::Current() {
    return Slot();
}

void Settings::Install(Settings settings) {
    // Assigns in place: a reference obtained earlier from Current() stays valid and shows the new
    // values.
    Slot() = std::move(settings);
}

std::optional<glm::ivec2> ParseScreenSize(std::string_view text) {
    size_t x = text.find_first_of("xX");
    if (x == std::string_view::npos) {
        return std::nullopt;
    }
    // Splits at the first x only: "540x960x2" leaves "960x2" for the height, which ParseSide
    // refuses, as it does the empty side of "x960" or "540x".
    auto width = ParseSide(text.substr(0, x));
    auto height = ParseSide(text.substr(x + 1));
    if (!width || !height) {
        return std::nullopt;
    }
    return glm::ivec2(*width, *height);
}

}  // namespace platform
