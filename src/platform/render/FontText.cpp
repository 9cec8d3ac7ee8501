// UTF-8 encoding and decoding for the font code, whichever font library draws the glyphs.
#include <cstdint>
#include <string_view>

#include "platform/render/FontLibrary.hpp"

namespace platform {

// Converts between code points and UTF-8 bytes. Encoding picks the length from the value's range
// and spreads its bits over a lead byte and six-bit continuation bytes: U+20AC becomes E2 82 AC.
// Decoding reverses this, moving the caller's index forward on each call, even on malformed input,
// so a loop over the text ends.
size_t EncodeUtf8(char32_t c, char* out) {
    auto put = [&](size_t i, uint32_t v) { out[i] = static_cast<char>(static_cast<unsigned char>(v)); };
    if (c < 0x80) {
        put(0, c);
        return 1;
    }
    if (c < 0x800) {
        put(0, 0xC0 | (c >> 6));
        put(1, 0x80 | (c & 0x3F));
        return 2;
    }
    if (c < 0x10000) {
        put(0, 0xE0 | (c >> 12));
        put(1, 0x80 | ((c >> 6) & 0x3F));
        put(2, 0x80 | (c & 0x3F));
        return 3;
    }
    put(0, 0xF0 | (c >> 18));
    put(1, 0x80 | ((c >> 12) & 0x3F));
    put(2, 0x80 | ((c >> 6) & 0x3F));
    put(3, 0x80 | (c & 0x3F));
    return 4;
}

// The index must be below text.size() on entry, since the lead byte is read unchecked.
char32_t NextCodepoint(std::string_view text, size_t& index) {
    auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(index);
    int extra = lead < 0x80           ? 0
                : (lead >> 5) == 0x6  ? 1
                : (lead >> 4) == 0xE  ? 2
                : (lead >> 3) == 0x1E ? 3
                                      : -1;
    if (extra < 0) {
        ++index;
        return U'\uFFFD';
    }
    if (index + static_cast<size_t>(extra) >= text.size()) {
        index = text.size();  // cut short at the end
        return U'\uFFFD';
    }
    // The mask strips the length marker: with two extra bytes 0x3F >> 2 is 0x0F, so E2 leaves 2.
    char32_t value = extra == 0 ? lead : static_cast<char32_t>(lead & (0x3F >> extra));
    for (int k = 1; k <= extra; ++k) {
        unsigned char next = byte(index + static_cast<size_t>(k));
        if ((next & 0xC0) != 0x80) {
            // Stops on the offending byte instead of skipping it, so in E2 41 42 the 41 is decoded
            // next as its own character.
            index += static_cast<size_t>(k);
            return U'\uFFFD';
        }
        value = (value << 6) | (next & 0x3Fu);
    }
    index += static_cast<size_t>(extra) + 1;
    return value;
}

}  // namespace platform
