// Fixed-point formatting on the 15 significant digits of a double, rounded half away from zero.
#include "frame/NumberFormat.hpp"

#include <fmt/format.h>

#include <cassert>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <string_view>

namespace {

// The runtime's custom numeric formats work on this many significant digits of a double.
constexpr int kSignificantDigits = 15;
constexpr int kMaxDecimals = 15;

}  // namespace

std::string NumberFormat::Fixed(double value, int decimals, int minIntegerDigits) {
    assert(decimals >= 0 && decimals <= kMaxDecimals && "NumberFormat::Fixed: decimals must be in [0, 15]");
    assert(minIntegerDigits >= 0 && "NumberFormat::Fixed: minIntegerDigits must not be negative");
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-Infinity" : "Infinity";
    }
    decimals = decimals < 0 ? 0 : (decimals > kMaxDecimals ? kMaxDecimals : decimals);
    const bool negative = std::signbit(value);

    // "d.dddddddddddddde±x": 15 significant digits and the decimal exponent of the first one.
    // Written on the stack: labels are refreshed every time a counter moves.
    fmt::basic_memory_buffer<char, 64> written;
    fmt::format_to(std::back_inserter(written), "{:.{}e}", std::fabs(value), kSignificantDigits - 1);
    written.push_back('\0');
    const std::string_view scientific(written.data(), written.size() - 1);
    // Fifteen digits fit a string's own storage.
    std::string digits;
    size_t ePos = scientific.find('e');
    for (size_t i = 0; i < ePos; ++i) {
        if (scientific[i] != '.') {
            digits += scientific[i];
        }
    }
    int exponent = std::atoi(scientific.data() + ePos + 1);
    // Digits before the point: digits[0] stands for 10^exponent.
    int integerDigits = exponent + 1;
    if (digits.find_first_not_of('0') == std::string::npos) {
        integerDigits = 0;  // zero: no digits at all
        digits.clear();
    }

    // Keep the digits down to 10^-decimals and round on the first one dropped.
    int keep = integerDigits + decimals;
    if (keep < 0) {
        // Even the first digit lies more than one place below the last kept one: the value rounds to 0.
        digits.clear();
        integerDigits = 0;
    } else if (keep < static_cast<int>(digits.size())) {
        bool roundUp = digits[static_cast<size_t>(keep)] >= '5';
        digits.resize(static_cast<size_t>(keep));
        if (roundUp) {
            int i = keep - 1;
            while (i >= 0 && digits[static_cast<size_t>(i)] == '9') {
                digits[static_cast<size_t>(i)] = '0';
                --i;
            }
            if (i >= 0) {
                ++digits[static_cast<size_t>(i)];
            } else {
                digits.insert(digits.begin(), '1');
                ++integerDigits;
            }
        }
    }
    // Places from the first digit down to 10^-decimals; the ones past the kept digits are zeros.
    std::string integerPart;
    std::string fractionPart;
    for (int place = 0; place < integerDigits + decimals; ++place) {
        char digit = place < static_cast<int>(digits.size()) ? digits[static_cast<size_t>(place)] : '0';
        (place < integerDigits ? integerPart : fractionPart) += digit;
    }
    if (integerDigits < 0) {
        // Zeros between the point and the first digit.
        fractionPart.insert(0, static_cast<size_t>(-integerDigits), '0');
    }
    fractionPart.resize(static_cast<size_t>(decimals), '0');
    size_t firstNonZero = integerPart.find_first_not_of('0');
    integerPart = firstNonZero == std::string::npos ? std::string() : integerPart.substr(firstNonZero);
    if (static_cast<int>(integerPart.size()) < minIntegerDigits) {
        integerPart.insert(0, static_cast<size_t>(minIntegerDigits) - integerPart.size(), '0');
    }

    bool isZero = integerPart.find_first_not_of('0') == std::string::npos &&
                  fractionPart.find_first_not_of('0') == std::string::npos;
    std::string text;
    if (negative && !isZero) {
        text += '-';
    }
    text += integerPart;
    if (decimals > 0) {
        text += '.';
        text += fractionPart;
    }
    return text;
}

std::string NumberFormat::Format(double value, std::string_view pattern) {
    int minIntegerDigits = 0;
    int decimals = 0;
    bool afterPoint = false;
    bool valid = !pattern.empty();
    for (char c : pattern) {
        if (c == '.' && !afterPoint) {
            afterPoint = true;
        } else if (c == '0') {
            ++(afterPoint ? decimals : minIntegerDigits);
        } else if (c != '#' || afterPoint) {
            valid = false;
        }
    }
    assert(valid && decimals <= kMaxDecimals &&
           "NumberFormat::Format: supported patterns look like \"#0\" or \"#0.00\"");
    if (!valid || decimals > kMaxDecimals) {
        return Fixed(value, 0, 1);
    }
    return Fixed(value, decimals, minIntegerDigits);
}
