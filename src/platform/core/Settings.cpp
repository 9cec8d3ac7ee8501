// Settings: the installed run settings and the WIDTHxHEIGHT parser.
#include "platform/core/Settings.hpp"

#include <charconv>

namespace platform {
namespace {

Settings& Slot() {
    static Settings settings;
    return settings;
}

std::optional<int> ParseSide(std::string_view text) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < 1 ||
        value > 16384) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

const Settings& Settings::Current() {
    return Slot();
}

void Settings::Install(Settings settings) {
    Slot() = std::move(settings);
}

std::optional<AutoplayMode> ParseAutoplayMode(std::string_view text) {
    if (text == "drag") {
        return AutoplayMode::Drag;
    }
    if (text == "tap") {
        return AutoplayMode::Tap;
    }
    if (text == "keys") {
        return AutoplayMode::Keys;
    }
    return std::nullopt;
}

std::optional<glm::ivec2> ParseScreenSize(std::string_view text) {
    size_t x = text.find_first_of("xX");
    if (x == std::string_view::npos) {
        return std::nullopt;
    }
    auto width = ParseSide(text.substr(0, x));
    auto height = ParseSide(text.substr(x + 1));
    if (!width || !height) {
        return std::nullopt;
    }
    return glm::ivec2(*width, *height);
}

}  // namespace platform
