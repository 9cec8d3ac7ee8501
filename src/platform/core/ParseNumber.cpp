// ParseNumber: std::from_chars where the library has it for floating point, the grammar check plus strtod
// where it does not.
#include "platform/core/ParseNumber.hpp"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace platform {
namespace {

// A plain range test accepts any char, whereas std::isdigit is undefined for negative values.
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Whether [at, last) starts with word (lower case), ignoring case.
bool StartsWithWord(const char* at, const char* last, const char* word) {
    for (; *word != '\0'; ++word, ++at) {
        // The end is tested before the character is read, so input shorter than the word fails
        // without reading past last.
        if (at == last || Lower(*at) != *word) {
            return false;
        }
    }
    return true;
}

// The end of the longest number at first, or first when there is none.
const char* NumberEnd(const char* first, const char* last) {
    const char* at = first;
    // Just a minus is taken. A leading plus or space finds no digits further down and counts as no
    // number, though strtod would accept both.
    if (at != last && *at == '-') {
        ++at;
    }
    // The long word goes first; otherwise "infinity" would match "inf" and end after three
    // letters.
    if (StartsWithWord(at, last, "infinity")) {
        return at + 8;
    }
    if (StartsWithWord(at, last, "inf")) {
        return at + 3;
    }
    if (StartsWithWord(at, last, "nan")) {
        at += 3;
        // "nan(chars)" takes the parenthesised part only when it is closed.
        if (at != last && *at == '(') {
            const char* close = at + 1;
            while (close != last &&
                   (IsDigit(*close) || (Lower(*close) >= 'a' && Lower(*close) <= 'z') || *close == '_')) {
                ++close;
            }
            if (close != last && *close == ')') {
                // "nan(a1)" ends after the bracket, while "nan(a1" ends right after "nan".
                return close + 1;
            }
        }
        return at;
    }
    const char* digits = at;
    while (at != last && IsDigit(*at)) {
        ++at;
    }
    // Digits on one side of the point are enough: "5." and ".5" are numbers, "." and "-." are not.
    bool any = at != digits;
    if (at != last && *at == '.') {
        const char* fraction = ++at;
        while (at != last && IsDigit(*at)) {
            ++at;
        }
        any = any || at != fraction;
    }
    if (!any) {
        return first;
    }
    if (at != last && (*at == 'e' || *at == 'E')) {
        // The exponent is looked at through a second pointer, and at moves on only once a digit is
        // found. So "1e+" ends after the "1" and leaves "e+" unread.
        const char* exponent = at + 1;
        if (exponent != last && (*exponent == '+' || *exponent == '-')) {
            ++exponent;
        }
        if (exponent != last && IsDigit(*exponent)) {
            at = exponent;
            while (at != last && IsDigit(*at)) {
                ++at;
            }
        }
    }
    return at;
}

}  // namespace

// The value is written on success alone. On a range error the returned pointer still stands behind
// the number, so a caller can step over it. Cutting the text at the checked end also keeps strtod
// from reading "0x1F" as hexadecimal: it sees "0".
std::from_chars_result ParseNumberPortable(const char* first, const char* last, double& value) {
    const char* end = NumberEnd(first, last);
    if (end == first) {
        return {first, std::errc::invalid_argument};
    }
    // strtod needs a terminated string; the checked grammar is a subset of what it reads.
    std::string text(first, end);
    // strtod does not clear errno when it succeeds, so an old ERANGE would look like a failure of
    // this call.
    errno = 0;
    double parsed = std::strtod(text.c_str(), nullptr);
    if (errno == ERANGE) {
        return {end, std::errc::result_out_of_range};
    }
    value = parsed;
    return {end, std::errc()};
}

// Parses as double and then narrows, leaving the value untouched on any error.
std::from_chars_result ParseNumberPortable(const char* first, const char* last, float& value) {
    double wide = 0.0;
    std::from_chars_result result = ParseNumberPortable(first, last, wide);
    if (result.ec != std::errc()) {
        return result;
    }
    auto narrow = static_cast<float>(wide);
    // Narrowing can lose a finite number altogether: 1e39 becomes infinity and 1e-50 becomes zero,
    // and both are range errors. A written "inf" or "0" passes, since nothing was lost.
    if (std::isfinite(wide) && (std::isinf(narrow) || (wide != 0.0 && narrow == 0.0f))) {
        return {result.ptr, std::errc::result_out_of_range};
    }
    value = narrow;
    return result;
}

#if defined(__cpp_lib_to_chars)

// The general format takes both plain and exponent notation, as the portable grammar does.
std::from_chars_result ParseNumber(const char* first, const char* last, double& value) {
    return std::from_chars(first, last, value, std::chars_format::general);
}

std::from_chars_result ParseNumber(const char* first, const char* last, float& value) {
    return std::from_chars(first, last, value, std::chars_format::general);
}

#else

// Without library support the portable parser stands in behind the same signature, so callers need
// no switch of their own.
std::from_chars_result ParseNumber(const char* first, const char* last, double& value) {
    return ParseNumberPortable(first, last, value);
}

std::from_chars_result ParseNumber(const char* first, const char* last, float& value) {
    return ParseNumberPortable(first, last, value);
}

#endif

}  // namespace platform
