// FontStandIns: which face draws a code point that a text face lacks, the same on every font back end.
#pragma once

#include "platform/render/FontLibrary.hpp"

#include <map>

namespace platform {

[[nodiscard]] inline bool IsTextFace(FontFace face) {
    return face == FontFace::Regular || face == FontFace::Bold;
}

// The face itself when it has the code point (and for anything below U+0080); else the emoji font when it
// has it; else the CJK face, then the Thai face, in the text face's weight; else the face itself. Each
// answer is remembered per text face until Clear (a font file was changed).
class FontStandIns {
public:
    // has(face, codepoint): whether that face's font provides the code point.
    template <typename Has>
    [[nodiscard]] FontFace For(FontFace face, char32_t codepoint, Has&& has) {
        if (!IsTextFace(face) || codepoint < 0x80 || has(face, codepoint)) {
            return face;
        }
        const bool bold = face == FontFace::Bold;
        auto& known = m_known[bold ? 1 : 0];
        if (auto found = known.find(codepoint); found != known.end()) {
            return found->second;
        }
        FontFace chosen = face;
        if (!has(FontFace::Emoji, codepoint)) {
            for (FontFace standIn :
                 {bold ? FontFace::CjkBold : FontFace::Cjk, bold ? FontFace::ThaiBold : FontFace::Thai}) {
                if (has(standIn, codepoint)) {
                    chosen = standIn;
                    break;
                }
            }
        }
        known.emplace(codepoint, chosen);
        return chosen;
    }

    void Clear() {
        m_known[0].clear();
        m_known[1].clear();
    }

private:
    std::map<char32_t, FontFace> m_known[2];
};

}  // namespace platform
