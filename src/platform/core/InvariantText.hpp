// InvariantText: text rules that never depend on the machine's locale: ASCII case folding and the
// invariant ("en-US") number format, shared by the table reader and the game's number helpers.
#pragma once

#include <string_view>

namespace platform {

// ASCII letters compared without case; other bytes must be equal.
[[nodiscard]] bool EqualsIgnoreCase(std::string_view a, std::string_view b);

// True for ' ', '\t', '\n', '\v', '\f' and '\r'.
[[nodiscard]] bool IsAsciiBlank(char c);
// text without the ASCII blanks at both ends.
[[nodiscard]] std::string_view TrimAsciiBlanks(std::string_view text);

enum class InvariantNumber {
    Ok,
    BadFormat,  // not a number in the invariant format
    TooLarge,   // beyond a double's range
};

// Reads text (nothing around it: trim first) as a double in the invariant format, whatever the locale:
// an optional sign, digits with "," thousands separators (each right after a digit, before the point)
// and an optional "." fraction, an optional exponent ("1.5E+3"); also "Infinity" and "NaN" (any case).
// Anything else is BadFormat. A value too small for a double reads 0. value is set only on Ok.
[[nodiscard]] InvariantNumber ParseInvariantNumber(std::string_view text, double& value);

}  // namespace platform
