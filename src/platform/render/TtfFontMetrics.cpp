// TtfFontMetrics: advances and line metrics of DejaVu Sans (and the emoji font) per em.
#include "platform/render/TtfFontMetrics.hpp"

#include <memory>

#include "platform/render/FontLibrary.hpp"

namespace platform {
namespace {

// Glyph advances are measured once per code point and style at a fixed size, kept as fractions of
// an em, and multiplied by the requested size on each call. Advance fills and reads that cache,
// turning to the emoji face where the text face has no glyph; line height and ascent ask the font
// library each time. When the library has no usable figure, the fallback metrics answer instead.
FontFace FaceOf(FontStyle style) {
    return style == FontStyle::Bold ? FontFace::Bold : FontFace::Regular;
}

}  // namespace

bool TtfFontMetrics::DrawnAsEmoji(char32_t codePoint, FontStyle style) {
    FontLibrary& fonts = FontLibrary::Instance();
    return codePoint > 0x7F && !fonts.HasGlyph(FaceOf(style), codePoint) &&
           fonts.HasGlyph(FontFace::Emoji, codePoint);
}

float TtfFontMetrics::Advance(char32_t codePoint, float size, FontStyle style) const {
    FontLibrary& fonts = FontLibrary::Instance();
    FontFace face = FaceOf(style);
    // Tested before the cache is touched, so the fallback's numbers are never stored as em
    // fractions.
    if (!fonts.Available(face)) {
        return m_fallback.Advance(codePoint, size, style);
    }
    auto& cache = m_advances[style == FontStyle::Bold ? 1 : 0];
    auto found = cache.find(codePoint);
    if (found == cache.end()) {
        float em = 0.0f;
        if (DrawnAsEmoji(codePoint, style)) {
            // The emoji face is measured at its own size, so it is divided by that size; both
            // branches then yield em fractions.
            em = fonts.Advance(FontFace::Emoji, FontLibrary::kEmojiSize, codePoint) /
                 static_cast<float>(FontLibrary::kEmojiSize);
        } else {
            em = fonts.Advance(face, kMeasureSize, codePoint) / static_cast<float>(kMeasureSize);
            // Combining marks (Thai vowels and tones, accents) advance nothing and are drawn over the
            // letter before them; a cell of no width would not be drawn at all.
            if (em <= 0.0f && codePoint >= 0x300 && fonts.HasGlyph(face, codePoint)) {
                em = kCombiningAdvance;
            }
        }
        found = cache.emplace(codePoint, em).first;
    }
    return found->second * size;
}

float TtfFontMetrics::LineHeight(float size, FontStyle style) const {
    FontLibrary& fonts = FontLibrary::Instance();
    float skip = fonts.LineSkip(FaceOf(style), kMeasureSize);
    // A skip of 320 measured at 256 is 1.25 em, so size 20 gives 25.
    return skip > 0.0f ? skip / static_cast<float>(kMeasureSize) * size : m_fallback.LineHeight(size, style);
}

float TtfFontMetrics::Ascent(float size, FontStyle style) const {
    FontLibrary& fonts = FontLibrary::Instance();
    float ascent = fonts.Ascent(FaceOf(style), kMeasureSize);
    return ascent > 0.0f ? ascent / static_cast<float>(kMeasureSize) * size : m_fallback.Ascent(size, style);
}

bool TtfFontMetrics::CanDraw(char32_t codePoint) const {
    FontLibrary& fonts = FontLibrary::Instance();
    if (codePoint < 0x80 || !fonts.Available(FontFace::Regular)) {
        return true;
    }
    // Only the regular face is asked, since the caller passes no style.
    return fonts.HasGlyph(FontFace::Regular, codePoint) || fonts.HasGlyph(FontFace::Emoji, codePoint);
}

void TtfFontMetrics::InstallAsCurrent() {
    FontMetrics::Install(std::make_shared<TtfFontMetrics>());
}

}  // namespace platform
