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
    // A 32-bit float in the invariant number format (platform::ParseInvariantNumber: decimal, optional
    // exponent, thousands commas before the point, "Infinity", "NaN"); nothing when the text is not one
    // or is beyond the float range. A value too small for a float reads 0.
    static std::optional<float> ParseFloat(std::string_view text);
    // "true" or "false" in any letter case.
    static std::optional<bool> ParseBool(std::string_view text);
};
