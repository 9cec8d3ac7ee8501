// GlyphAtlas: text glyphs rendered by the system fonts at the pixel size they are drawn at, packed into
// atlas pages on first use and kept. No GL here.
#pragma once

#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/render/AtlasPages.hpp"
#include "platform/render/FontLibrary.hpp"

namespace platform {

struct GlyphEntry {
    AtlasRegion region;  // page -1: nothing to draw (a space, or no font)
    int left = 0;        // pixels from the pen to the bitmap's left edge
    int top = 0;         // pixels from the baseline up to its top edge
    float advance = 0.0f;
};

class GlyphAtlas {
public:
    static constexpr int kPageSize = 1024;
    // Pages kept before the atlas starts over (a safety net against endless distinct sizes: the frame in
    // which it happens may show some letters wrong).
    static constexpr int kMaxPages = 6;

    GlyphAtlas() : m_pages(kPageSize, 1) {}

    // Sizes are clamped to [4, 256] pixels.
    const GlyphEntry& Get(FontFace face, int size, char32_t codepoint);
    [[nodiscard]] AtlasPages& Pages() { return m_pages; }

private:
    AtlasPages m_pages;
    std::unordered_map<uint64_t, GlyphEntry> m_entries;
};

// Pen positions of one line or block of text, measured with the same fonts.
struct TextLine {
    size_t begin, end;  // byte range in the text
    float width;
};

// Splits text at '\n' and, when maxWidth > 0, at spaces so no line is wider than maxWidth (a single word
// wider than that stands alone). Widths include kerning.
void BreakLines(std::string_view text, FontFace face, int size, float maxWidth, std::vector<TextLine>& out);
[[nodiscard]] float MeasureLine(std::string_view text, FontFace face, int size);

}  // namespace platform
