// Culture-free parsing and Unicode white-space trimming for table values.
#include "tables/TableText.hpp"

#include "platform/core/InvariantText.hpp"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace {

// Length of the white-space character that starts at text[0], or 0.
size_t LeadingSpaceLength(std::string_view text) {
    const auto at = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    if (at(0) < 0x80) {
        return platform::IsAsciiBlank(text[0]) ? 1 : 0;
    }
    if (text.size() >= 2 && at(0) == 0xC2 && (at(1) == 0x85 || at(1) == 0xA0)) {
        return 2;  // U+0085, U+00A0
    }
    if (text.size() >= 3) {
        const unsigned char a = at(0), b = at(1), c = at(2);
        if ((a == 0xE1 && b == 0x9A && c == 0x80) ||  // U+1680
            (a == 0xE2 && b == 0x80 &&
             ((c >= 0x80 && c <= 0x8A) || c == 0xA8 || c == 0xA9 || c == 0xAF)) ||  // U+2000..
            (a == 0xE2 && b == 0x81 && c == 0x9F) ||                                // U+205F
            (a == 0xE3 && b == 0x80 && c == 0x80)) {                                // U+3000
            return 3;
        }
    }
    return 0;
}

// Length of the white-space character that ends the text, or 0.
size_t TrailingSpaceLength(std::string_view text) {
    const auto last = static_cast<unsigned char>(text.back());
    if (last < 0x80) {
        return platform::IsAsciiBlank(text.back()) ? 1 : 0;
    }
    // Lead bytes never occur as continuation bytes, so a match here is a whole character.
    for (size_t length : {size_t{2}, size_t{3}}) {
        if (text.size() >= length && LeadingSpaceLength(text.substr(text.size() - length)) == length) {
            return length;
        }
    }
    return 0;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

// Takes whole characters off each end. The result is a view into the caller's buffer and must not
// outlive it; text of nothing but white space comes back empty.
std::string_view TableText::Trim(std::string_view text) {
    while (!text.empty()) {
        size_t length = LeadingSpaceLength(text);
        if (length == 0) {
            break;
        }
        text.remove_prefix(length);
    }
    while (!text.empty()) {
        size_t length = TrailingSpaceLength(text);
        if (length == 0) {
            break;
        }
        text.remove_suffix(length);
    }
    return text;
}

std::optional<int> TableText::ParseInt(std::string_view text) {
    text = platform::TrimAsciiBlanks(text);
    // from_chars takes '-' but not '+'; a '+' must be followed by a digit ("+-1" is no number).
    if (text.size() >= 2 && text[0] == '+' && IsDigit(text[1])) {
        text.remove_prefix(1);
    }
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return value;
}

std::optional<float> TableText::ParseFloat(std::string_view text) {
    double value = 0.0;
    if (platform::ParseInvariantNumber(platform::TrimAsciiBlanks(text), value) !=
            platform::InvariantNumber::Ok ||
        (std::isfinite(value) && std::abs(value) > static_cast<double>(std::numeric_limits<float>::max()))) {
        return std::nullopt;  // not a number, or beyond the float range (infinity itself passes)
    }
    return static_cast<float>(value);
}

std::optional<bool> TableText::ParseBool(std::string_view text) {
    text = platform::TrimAsciiBlanks(text);
    if (platform::EqualsIgnoreCase(text, "true")) {
        return true;
    }
    if (platform::EqualsIgnoreCase(text, "false")) {
        return false;
    }
    return std::nullopt;
}
