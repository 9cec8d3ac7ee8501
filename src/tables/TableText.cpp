// Culture-free parsing and Unicode white-space trimming for table values.
#include "tables/TableText.hpp"

#include "platform/core/ParseNumber.hpp"

#include <charconv>
#include <string>
#include <system_error>

namespace {

bool IsAsciiSpace(unsigned char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Length of the white-space character that starts at text[0], or 0.
size_t LeadingSpaceLength(std::string_view text) {
    // Bytes are compared unsigned, since 0xC2 would be negative where char is signed. The text
    // must not be empty: at(0) is read without a size test.
    const auto at = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    if (at(0) < 0x80) {
        return IsAsciiSpace(at(0)) ? 1 : 0;
    }
    if (text.size() >= 2 && at(0) == 0xC2 && (at(1) == 0x85 || at(1) == 0xA0)) {
        return 2;  // U+0085, U+00A0
    }
    if (text.size() >= 3) {
        // The size test above guards these reads. In UTF-8, E2 80 with a last byte of 80 to 8A is
        // U+2000 to U+200A; A8, A9 and AF are U+2028, U+2029 and U+202F.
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
    // The caller must pass at least one byte, because back() on an empty view is undefined.
    const auto last = static_cast<unsigned char>(text.back());
    if (last < 0x80) {
        return IsAsciiSpace(last) ? 1 : 0;
    }
    // Lead bytes never occur as continuation bytes, so a match here is a whole character.
    for (size_t length : {size_t{2}, size_t{3}}) {
        // The match must fill the whole tail: for a tail of 20 C3 A9 the call returns 1 for the
        // leading space, not 3, so the letter stays.
        if (text.size() >= length && LeadingSpaceLength(text.substr(text.size() - length)) == length) {
            return length;
        }
    }
    return 0;
}

// The number and bool parsers use this narrower trim, so a no-break space beside a number makes
// the parse fail.
std::string_view TrimAscii(std::string_view text) {
    while (!text.empty() && IsAsciiSpace(static_cast<unsigned char>(text.front()))) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsAsciiSpace(static_cast<unsigned char>(text.back()))) {
        text.remove_suffix(1);
    }
    return text;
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
    text = TrimAscii(text);
    // from_chars takes '-' but not '+'; a '+' must be followed by a digit ("+-1" is no number).
    if (text.size() >= 2 && text[0] == '+' && IsDigit(text[1])) {
        text.remove_prefix(1);
    }
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The parse must consume every character: "12a" and "1,000" stop early and give nothing, and
    // 2147483648 sets the range error.
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return value;
}

std::optional<float> TableText::ParseFloat(std::string_view text) {
    text = TrimAscii(text);
    // Here a point may also follow the plus, so "+.5" is read as ".5".
    if (text.size() >= 2 && text[0] == '+' && (IsDigit(text[1]) || text[1] == '.')) {
        text.remove_prefix(1);
    }
    // Thousands separators may only stand between digits of the integral part.
    std::string withoutGroups;
    if (text.find(',') != std::string_view::npos) {
        bool inIntegral = true;
        for (size_t i = 0; i < text.size(); ++i) {
            const char c = text[i];
            if (c == ',') {
                // A comma needs a digit just before it and no point or exponent earlier: "1,234.5"
                // becomes "1234.5", while ",5", "1,,2" and "1.2,3" give nothing. Group length is
                // not counted, so "12,34" reads as 1234.
                if (!inIntegral || i == 0 || !IsDigit(text[i - 1])) {
                    return std::nullopt;
                }
                continue;
            }
            if (c == '.' || c == 'e' || c == 'E') {
                inIntegral = false;
            }
            withoutGroups.push_back(c);
        }
        // The view now points into withoutGroups, which is declared outside this block so that it
        // still exists when the number is parsed.
        text = withoutGroups;
    }
    float value = 0.0f;
    auto [end, error] = platform::ParseNumber(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return value;
}

// Other spellings, such as "1" or "yes", give nothing rather than false.
std::optional<bool> TableText::ParseBool(std::string_view text) {
    text = TrimAscii(text);
    if (EqualsIgnoreCase(text, "true")) {
        return true;
    }
    if (EqualsIgnoreCase(text, "false")) {
        return false;
    }
    return std::nullopt;
}

bool TableText::EqualsIgnoreCase(std::string_view a, std::string_view b) {
    // Equal lengths let the loop index both texts with one counter.
    if (a.size() != b.size()) {
        return false;
    }
    const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    for (size_t i = 0; i < a.size(); ++i) {
        if (lower(a[i]) != lower(b[i])) {
            return false;
        }
    }
    return true;
}
