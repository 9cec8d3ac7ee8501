// Utf8: decoding UTF-8 text into code points for layout.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// Appends the code points of text to out. Malformed sequences (bad lead or continuation bytes, overlong
// forms, surrogates, values above U+10FFFF) each become one U+FFFD.
void DecodeUtf8(std::string_view text, std::u32string& out);

}  // namespace platform
