// TextLayout: line breaking, alignment, truncation and best fit of a text inside a rectangle.
#pragma once

#include <glm/vec2.hpp>

#include <string>
#include <vector>

#include "platform/ui/FontMetrics.hpp"
#include "platform/ui/UiRect.hpp"

namespace platform {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
// Wrap breaks lines to the rectangle's width (at spaces, around wide characters, inside a word only
// when it alone is too wide); Overflow breaks only at "\n".
enum class HorizontalWrapMode { Wrap, Overflow };
// Truncate drops the lines that do not fit the rectangle's height entirely; Overflow keeps them.
enum class VerticalWrapMode { Truncate, Overflow };

struct TextSettings {
    float fontSize = 40.0f;
    FontStyle style = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    // Multiplies the font's line height between baselines.
    float lineSpacing = 1.0f;
    // Picks the largest whole size in [minSize, maxSize] at which the text fits (minSize when none does);
    // fontSize is then ignored.
    bool bestFit = false;
    int minSize = 10;
    int maxSize = 40;

    friend bool operator==(const TextSettings&, const TextSettings&) = default;
};

// One drawn glyph: its cell (pen advance wide, one line height tall), local canvas units, y up.
struct PlacedGlyph {
    char32_t codePoint = 0;
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
};

struct TextLayoutResult {
    std::vector<PlacedGlyph> glyphs;  // spaces and control characters take room but get no glyph
    float fontSize = 0.0f;            // the size used (best fit's choice)
    int lineCount = 0;                // lines kept after truncation
    float width = 0.0f;               // widest kept line
    float height = 0.0f;              // from the first line's top to the last line's bottom
    bool fits = true;                 // nothing truncated and, without wrapping, no line too wide
};

void LayoutText(const std::u32string& text, const TextSettings& settings, const UiRect& rect,
                const FontMetrics& metrics, TextLayoutResult& out);

}  // namespace platform
