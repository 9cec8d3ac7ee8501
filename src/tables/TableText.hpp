// Text helpers of the table reader: white-space trimming and culture-free number, bool and name parsing.
#pragma once

#include <optional>
#include <string_view>

// Every parse here reads the invariant ("en-US") number format whatever the machine's locale is:
// the decimal point is '.', ',' groups thousands, a leading '+' or '-' is accepted.
struct TableText {
    // Trims Unicode white space (ASCII spaces, tabs, CR, LF, VT, FF, NEL, no-break and ideographic
    // spaces, ...) from both ends.
    static std::string_view Trim(std::string_view text);
    // A 32-bit integer; nothing when the text is not one or does not fit.
    static std::optional<int> ParseInt(std::string_view text);
    // A 32-bit float (decimal, optional exponent, thousands commas before the point); nothing when the
    // text is not one or is out of the float range.
    static std::optional<float> ParseFloat(std::string_view text);
    // "true" or "false" in any letter case.
    static std::optional<bool> ParseBool(std::string_view text);
    // ASCII letters compared without case; other bytes must be equal.
    static bool EqualsIgnoreCase(std::string_view a, std::string_view b);
};
