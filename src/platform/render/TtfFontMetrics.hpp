// TtfFontMetrics: the UI's font metrics measured from the system fonts through SDL_ttf (no window
// needed), so text lays out the same in the window and in headless runs.
#pragma once

#include <unordered_map>

#include "platform/ui/FontMetrics.hpp"

namespace platform {

// Measures once at a large em size and scales linearly, so layout does not depend on hinting at small
// sizes. Code points DejaVu Sans lacks but the colour-emoji font has take the emoji's advance (the
// renderer draws them from the emoji font). When DejaVu Sans is missing this reports the fallback
// metrics' numbers, so layout still works (the font library logs the missing file once).
class TtfFontMetrics final : public FontMetrics {
public:
    static constexpr int kMeasureSize = 256;
    // The advance, in em, given to a glyph that has none of its own (a combining mark), so its cell is
    // drawn: small enough that no one sees the step.
    static constexpr float kCombiningAdvance = 0.001f;

    [[nodiscard]] float Advance(char32_t codePoint, float size, FontStyle style) const override;
    [[nodiscard]] float LineHeight(float size, FontStyle style) const override;
    [[nodiscard]] float Ascent(float size, FontStyle style) const override;
    // Without the text face nothing is drawn from a font, so everything "can" be (as shapes).
    [[nodiscard]] bool CanDraw(char32_t codePoint) const override;

    // Whether the renderer draws this code point from the emoji font (DejaVu lacks it, the emoji font has
    // it).
    [[nodiscard]] static bool DrawnAsEmoji(char32_t codePoint, FontStyle style);
    // Installs a TtfFontMetrics as FontMetrics::Current() (start-up, window and headless alike).
    static void InstallAsCurrent();

private:
    FallbackFontMetrics m_fallback;
    mutable std::unordered_map<char32_t, float> m_advances[2];  // em fractions, per style
};

}  // namespace platform
