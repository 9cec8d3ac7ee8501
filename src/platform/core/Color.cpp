/*
 * Turns HTML hex text into RGBA floats: the number of digits picks one or two per channel, and a
 * wrong length, a missing '#' or a non-hex character gives nullopt.
 */
#include "platform/core/Color.hpp"

namespace platform {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

}  // namespace

std::optional<glm::vec4> ParseHtmlColor(std::string_view text) {
    if (text.size() < 2 || text[0] != '#') {
        return std::nullopt;
    }
    std::string_view digits = text.substr(1);
    const bool shortForm = digits.size() == 3 || digits.size() == 4;
    const bool longForm = digits.size() == 6 || digits.size() == 8;
    if (!shortForm && !longForm) {
        return std::nullopt;
    }
    const size_t width = shortForm ? 1 : 2;
    // Starting from all ones leaves alpha at 1 when the text has only three channels.
    glm::vec4 color(1.0f);
    for (size_t channel = 0; channel * width < digits.size(); ++channel) {
        int value = 0;
        for (size_t i = 0; i < width; ++i) {
            int digit = HexDigit(digits[channel * width + i]);
            if (digit < 0) {
                return std::nullopt;
            }
            // Digits build up from the left: "80" gives 8, then 8 * 16 + 0 = 128, stored as about
            // 0.502.
            value = value * 16 + digit;
        }
        if (shortForm) {
            value *= 17;  // "#F80" is "#FF8800"
        }
        color[static_cast<glm::vec4::length_type>(channel)] = static_cast<float>(value) / 255.0f;
    }
    return color;
}

}  // namespace platform
