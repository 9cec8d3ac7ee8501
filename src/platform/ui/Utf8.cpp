// Utf8: a strict decoder that never stops on bad input.
#include "platform/ui/Utf8.hpp"

namespace platform {

// Reads a lead byte to learn the sequence length, gathers six bits from each continuation byte,
// then checks the finished value before appending it. Every path moves the index forward by at
// least one byte, so the loop ends on any input.
void DecodeUtf8(std::string_view text, std::u32string& out) {
    constexpr char32_t kReplacement = 0xFFFD;
    size_t i = 0;
    while (i < text.size()) {
        // Plain char may be signed, which would make bytes from 0x80 up negative and let them pass
        // the ASCII test.
        auto lead = static_cast<unsigned char>(text[i]);
        int extra = 0;
        char32_t code = 0;
        char32_t smallest = 0;
        if (lead < 0x80) {
            out.push_back(lead);
            ++i;
            continue;
        }
        if ((lead & 0xE0) == 0xC0) {
            extra = 1;
            code = lead & 0x1F;
            smallest = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2;
            code = lead & 0x0F;
            smallest = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3;
            code = lead & 0x07;
            smallest = 0x10000;
        } else {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        size_t at = i + 1;
        bool good = true;
        for (int k = 0; k < extra; ++k, ++at) {
            if (at >= text.size() || (static_cast<unsigned char>(text[at]) & 0xC0) != 0x80) {
                good = false;
                break;
            }
            code = (code << 6) | (static_cast<unsigned char>(text[at]) & 0x3F);
        }
        // The smallest value catches overlong forms: C0 80 decodes to 0, below 0x80, and is
        // rejected, while E2 82 AC gives 0x20AC and passes.
        if (!good || code < smallest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            // Skip what was read; a byte that broke the sequence starts the next character.
            out.push_back(kReplacement);
            i = at;
            continue;
        }
        out.push_back(code);
        i = at;
    }
}

}  // namespace platform
