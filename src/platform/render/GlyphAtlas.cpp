// Rendering, packing and caching text glyphs; line breaking with the same metrics.
#include "platform/render/GlyphAtlas.hpp"

#include <algorithm>

namespace platform {

// Caches rendered glyphs in atlas pages and breaks text into lines using the same font metrics.
// Get returns the stored entry, or renders and packs the glyph on first use; the reference it
// returns lasts until the pages overflow and the cache is wiped. MeasureLine and BreakLines go
// straight to FontLibrary and never touch the atlas.
const GlyphEntry& GlyphAtlas::Get(FontFace face, int size, char32_t codepoint) {
    size = std::clamp(size, 4, 256);
    // Code points fit in the low 24 bits and sizes up to 256 in the 16 above, so fields cannot
    // overlap: Bold, size 16 and 'A' give 0x10010000041.
    uint64_t key = (static_cast<uint64_t>(face) << 40) | (static_cast<uint64_t>(size) << 24) | codepoint;
    auto found = m_entries.find(key);
    if (found != m_entries.end()) {
        return found->second;
    }
    GlyphImage image;
    GlyphEntry entry;
    // The result is not needed: a space still brings its advance, and a missing glyph is cached as
    // an empty entry.
    FontLibrary::Instance().RenderGlyph(face, size, codepoint, image);
    entry.advance = image.advance;
    entry.left = image.left;
    entry.top = image.top;
    if (!image.bitmap.Empty()) {
        entry.region = m_pages.Add(image.bitmap);
        // Old entries point into the pages being cleared, so both go together, and the glyph is
        // packed again into the emptied atlas.
        if (entry.region.page >= kMaxPages) {
            m_pages.Clear();
            m_entries.clear();
            entry.region = m_pages.Add(image.bitmap);
        }
    }
    return m_entries.emplace(key, entry).first->second;
}

float MeasureLine(std::string_view text, FontFace face, int size) {
    FontLibrary& fonts = FontLibrary::Instance();
    float width = 0.0f;
    char32_t previous = 0;
    for (size_t i = 0; i < text.size();) {
        char32_t codepoint = NextCodepoint(text, i);
        if (previous != 0) {
            width += fonts.Kerning(face, size, previous, codepoint);
        }
        width += fonts.Advance(face, size, codepoint);
        previous = codepoint;
    }
    return width;
}

void BreakLines(std::string_view text, FontFace face, int size, float maxWidth, std::vector<TextLine>& out) {
    out.clear();
    size_t lineStart = 0;
    // The <= lets text ending in a newline, or empty text, produce a last empty line.
    while (lineStart <= text.size()) {
        size_t newline = text.find('\n', lineStart);
        size_t paragraphEnd = newline == std::string_view::npos ? text.size() : newline;
        size_t start = lineStart;
        while (true) {
            std::string_view rest = text.substr(start, paragraphEnd - start);
            float width = MeasureLine(rest, face, size);
            if (maxWidth <= 0.0f || width <= maxWidth) {
                out.push_back({start, paragraphEnd, width});
                break;
            }
            // The longest run of whole words that fits; at least one word.
            size_t cut = std::string_view::npos;
            for (size_t space = rest.find(' '); space != std::string_view::npos;
                 space = rest.find(' ', space + 1)) {
                // Each prefix is measured whole rather than summing words, so kerning around the
                // spaces is counted.
                if (MeasureLine(rest.substr(0, space), face, size) > maxWidth) {
                    break;
                }
                cut = space;
            }
            if (cut == std::string_view::npos) {
                // Not even the first word fits, so it is taken alone and left too wide.
                cut = rest.find(' ');
                if (cut == std::string_view::npos) {
                    out.push_back({start, paragraphEnd, width});
                    break;
                }
            }
            out.push_back({start, start + cut, MeasureLine(rest.substr(0, cut), face, size)});
            // The space at the break belongs to neither line: "ab cd" cut at 2 gives bytes 0 to 2,
            // then starts at 3.
            start += cut + 1;
        }
        if (newline == std::string_view::npos) {
            break;
        }
        lineStart = newline + 1;
    }
}

}  // namespace platform
