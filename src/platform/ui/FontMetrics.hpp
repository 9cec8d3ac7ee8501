// FontMetrics: the glyph measurements text layout needs (advance, line height, ascent), behind one
// interface so the window and headless runs lay text out identically; with a built-in fallback.
#pragma once

#include <memory>
#include <string_view>

namespace platform {

enum class FontStyle { Normal, Bold };

// Sizes and results are in the same units (canvas units: a 40-unit font at canvas scale 0.5 is drawn 20
// pixels high). Implementations must be deterministic and must not depend on the window: the renderer's
// implementation over SDL_ttf opens fonts without one, and is installed in headless runs too.
class FontMetrics {
public:
    virtual ~FontMetrics() = default;

    // Horizontal pen advance of one code point at that font size.
    [[nodiscard]] virtual float Advance(char32_t codePoint, float size, FontStyle style) const = 0;
    // Baseline-to-baseline distance of single-spaced lines.
    [[nodiscard]] virtual float LineHeight(float size, FontStyle style) const = 0;
    // Height of the font's ascent above the baseline (the first baseline sits this far below the top).
    [[nodiscard]] virtual float Ascent(float size, FontStyle style) const = 0;
    // Some font can draw the code point (a text face, a stand-in for its script, or the emoji font).
    // Metrics that know no fonts draw everything (as shapes).
    [[nodiscard]] virtual bool CanDraw(char32_t codePoint) const {
        (void)codePoint;
        return true;
    }
    // Every code point of the UTF-8 text can be drawn.
    [[nodiscard]] bool CanDrawAll(std::string_view utf8) const;

    // The metrics text is laid out with: the installed ones, else the fallback (logged once).
    [[nodiscard]] static const FontMetrics& Current();
    // Installs metrics for all later layouts (nullptr goes back to the fallback); every Text relayouts on
    // its next mesh build.
    static void Install(std::shared_ptr<const FontMetrics> metrics);
    // Changes on every Install, so texts know their cached layout is stale.
    [[nodiscard]] static unsigned Generation();
};

// Proportions close to DejaVu Sans, from a few classes of characters: wide (CJK, Hangul, kana,
// full-width forms, emoji) 1.0 em; narrow punctuation and i/l/j 0.3; space 0.32; digits 0.64; capitals
// 0.7; everything else 0.6; bold 5% wider. Line height 1.17 em, ascent 0.93 em.
class FallbackFontMetrics final : public FontMetrics {
public:
    [[nodiscard]] float Advance(char32_t codePoint, float size, FontStyle style) const override;
    [[nodiscard]] float LineHeight(float size, FontStyle style) const override;
    [[nodiscard]] float Ascent(float size, FontStyle style) const override;

    // Whether a code point is drawn one em wide (also a line-break opportunity on either side).
    [[nodiscard]] static bool IsWide(char32_t codePoint);
};

}  // namespace platform
