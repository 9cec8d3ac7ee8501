// InvariantText: ASCII case folding, blank trimming and the invariant-format number reader.
#include "platform/core/InvariantText.hpp"

#include "platform/core/ParseNumber.hpp"

#include <charconv>
#include <cstdint>
#include <limits>
#include <string>
#include <system_error>

namespace platform {

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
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

bool IsAsciiBlank(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

std::string_view TrimAsciiBlanks(std::string_view text) {
    while (!text.empty() && IsAsciiBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsAsciiBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

namespace {

// True when text is digits with an optional point and fraction (at least one digit) and an optional
// exponent: the only shapes accepted before from_chars reads them (it would also take "inf" or "nan").
bool IsPlainNumber(std::string_view text) {
    size_t i = 0;
    size_t digits = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        ++i;
        ++digits;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
            ++i;
            ++digits;
        }
    }
    if (digits == 0) {
        return false;
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
            ++i;
        }
        size_t exponentDigits = 0;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
            ++i;
            ++exponentDigits;
        }
        if (exponentDigits == 0) {
            return false;
        }
    }
    return i == text.size();
}

// The power of ten of the first non-zero digit of a plain number, plus one ("123" is 3, "0.05" is -1),
// with the exponent added; saturates far beyond a double's range.
int64_t FirstDigitPlace(std::string_view text) {
    int64_t place = 0;
    bool seenPoint = false;
    bool found = false;
    size_t i = 0;
    for (; i < text.size() && text[i] != 'e' && text[i] != 'E'; ++i) {
        char c = text[i];
        if (c == '.') {
            seenPoint = true;
        } else if (!found && c == '0') {
            if (seenPoint) {
                --place;
            }
        } else if (!seenPoint) {
            found = true;
            ++place;
        } else {
            found = true;
        }
    }
    int64_t exponent = 0;
    if (i < text.size()) {
        bool negative = i + 1 < text.size() && text[i + 1] == '-';
        for (size_t j = i + 1; j < text.size(); ++j) {
            if (text[j] >= '0' && text[j] <= '9' && exponent < 1000000) {
                exponent = exponent * 10 + (text[j] - '0');
            }
        }
        place += negative ? -exponent : exponent;
    }
    return place;
}

}  // namespace

InvariantNumber ParseInvariantNumber(std::string_view text, double& value) {
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    if (EqualsIgnoreCase(text, "Infinity")) {
        value = negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
        return InvariantNumber::Ok;
    }
    if (EqualsIgnoreCase(text, "NaN")) {
        value = std::numeric_limits<double>::quiet_NaN();
        return InvariantNumber::Ok;
    }
    // Thousands separators may stand only right after a digit of the integral part ("1,234.5").
    std::string withoutGroups;
    if (text.find(',') != std::string_view::npos) {
        bool inIntegral = true;
        for (size_t i = 0; i < text.size(); ++i) {
            const char c = text[i];
            if (c == ',') {
                if (!inIntegral || i == 0 || text[i - 1] < '0' || text[i - 1] > '9') {
                    return InvariantNumber::BadFormat;
                }
                continue;
            }
            if (c == '.' || c == 'e' || c == 'E') {
                inIntegral = false;
            }
            withoutGroups.push_back(c);
        }
        text = withoutGroups;
    }
    if (!IsPlainNumber(text)) {
        return InvariantNumber::BadFormat;
    }
    double parsed = 0.0;
    auto [end, error] = ParseNumber(text.data(), text.data() + text.size(), parsed);
    if (error == std::errc::result_out_of_range) {
        // Too large (an error) or too small (0): the decimal place of the first significant digit tells.
        if (FirstDigitPlace(text) > 0) {
            return InvariantNumber::TooLarge;
        }
        parsed = 0.0;
    } else if (error != std::errc() || end != text.data() + text.size()) {
        return InvariantNumber::BadFormat;
    }
    value = negative ? -parsed : parsed;
    return InvariantNumber::Ok;
}

}  // namespace platform
