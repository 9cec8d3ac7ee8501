// FontMetrics: the installed metrics and the built-in fallback.
#include "platform/ui/FontMetrics.hpp"

#include <string>
#include <utility>

#include "platform/core/Log.hpp"
#include "platform/ui/Utf8.hpp"

namespace platform {
namespace {

// Keeps one process-wide set of metrics that text layout reads through Current, with a built-in
// estimate when none is installed. Each Install replaces the set and raises the generation number,
// so results computed from older metrics can be recognised as stale. Installing null brings the
// estimate back.
std::shared_ptr<const FontMetrics>& Installed() {
    static std::shared_ptr<const FontMetrics> metrics;
    return metrics;
}

unsigned s_generation = 1;
bool s_fallbackLogged = false;

}  // namespace

const FontMetrics& FontMetrics::Current() {
    if (const auto& installed = Installed()) {
        return *installed;
    }
    static const FallbackFontMetrics fallback;
    // Current may be called very often, so the notice is logged once per process.
    if (!s_fallbackLogged) {
        s_fallbackLogged = true;
        Log::Info("UI: no font metrics installed; text is laid out with the built-in fallback metrics");
    }
    return fallback;
}

void FontMetrics::Install(std::shared_ptr<const FontMetrics> metrics) {
    Installed() = std::move(metrics);
    ++s_generation;
}

unsigned FontMetrics::Generation() {
    return s_generation;
}

bool FallbackFontMetrics::IsWide(char32_t c) {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
           (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x1F300 && c <= 0x1FAFF) || (c >= 0x20000 && c <= 0x3FFFD);
}

float FallbackFontMetrics::Advance(char32_t c, float size, FontStyle style) const {
    float em = 0.6f;
    if (IsWide(c)) {
        em = 1.0f;
    } else if (c == U' ') {
        em = 0.32f;
    } else if (c == U'i' || c == U'l' || c == U'j' || c == U'.' || c == U',' || c == U':' || c == U';' ||
               c == U'!' || c == U'|' || c == U'\'') {
        em = 0.3f;
    } else if (c >= U'0' && c <= U'9') {
        em = 0.64f;
    } else if (c >= U'A' && c <= U'Z') {
        em = 0.7f;
    } else if (c == U'\n' || c == U'\r' || c == U'\t' || c == 0x200B) {
        // A tab is as wide as four spaces (4 x 0.32); line breaks and the zero-width space take no
        // width.
        em = c == U'\t' ? 1.28f : 0.0f;
    }
    // A bold 'A' at size 20 advances 0.7 x 20 x 1.05 = 14.7.
    return em * size * (style == FontStyle::Bold ? 1.05f : 1.0f);
}

float FallbackFontMetrics::LineHeight(float size, FontStyle) const {
    return 1.17f * size;
}

float FallbackFontMetrics::Ascent(float size, FontStyle) const {
    // Together with the line height this leaves 0.24 of the size below the baseline: at size 100,
    // 93 of 117 units lie above it.
    return 0.93f * size;
}

}  // namespace platform

namespace platform {

bool FontMetrics::CanDrawAll(std::string_view utf8) const {
    std::u32string codePoints;
    DecodeUtf8(utf8, codePoints);
    for (char32_t c : codePoints) {
        // Line breaks, joiners and variation selectors are layout, not glyphs.
        if (c < 0x20 || c == 0x200D || (c >= 0xFE00 && c <= 0xFE0F)) {
            continue;
        }
        // One missing glyph fails the whole text, while empty text passes.
        if (!CanDraw(c)) {
            return false;
        }
    }
    return true;
}

}  // namespace platform
