// ParseNumber: decimal floating-point text to a number, as std::from_chars(first, last, value) with the
// general format reads it, on every standard library. The browser build's library has no floating-point
// from_chars; there the same grammar is checked by hand and strtod does the conversion.
#pragma once

#include <charconv>

namespace platform {

// Reads the longest prefix of [first, last) that is a decimal number: an optional '-', digits with an
// optional '.', an optional exponent, or "inf", "infinity", "nan" (any case). No leading whitespace and
// no '+'. Returns the end of what was read and std::errc() on success; errc::invalid_argument when
// nothing could be read (ptr = first); errc::result_out_of_range when the value is too large or too small
// for the type (value unchanged).
std::from_chars_result ParseNumber(const char* first, const char* last, double& value);
std::from_chars_result ParseNumber(const char* first, const char* last, float& value);

// The by-hand path, built everywhere so tests compare it with the library's where the library has one.
std::from_chars_result ParseNumberPortable(const char* first, const char* last, double& value);
std::from_chars_result ParseNumberPortable(const char* first, const char* last, float& value);

}  // namespace platform
