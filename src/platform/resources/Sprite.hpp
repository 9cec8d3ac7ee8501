// Sprite: the descriptor of one sprite of an atlas ("Atlas/<pack>/<name>"), read from its JSON definition.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

// What the atlas draws for a sprite: a glyph of the system fonts (emoji or text) or a filled shape.
enum class SpriteShape { Glyph, Rect, RoundedRect, Circle };

// The renderer draws every sprite into its atlas at start-up from these fields; game code only passes
// sprites around (images, sprite renderers) and reads their native size.
//
// File "Atlas/<pack>/<name>.json" under the asset root:
//   {"size": [w, h],                       native size in reference pixels (required, both > 0)
//    "pivot": [x, y],                      0..1, default [0.5, 0.5]
//    "border": [left, bottom, right, top], slice borders in reference pixels, default 0
//    "glyph": "\U0001F34E",                a glyph sprite: the UTF-8 text to draw, or
//    "shape": "rect" | "roundedRect" | "circle",   a shape sprite
//    "color": "#RRGGBB[AA]" or [r, g, b(, a)],     fill, or a glyph's tint; default white
//    "gradient": colour,                   shapes: the bottom colour of a vertical gradient
//    "radius": r}                          roundedRect: corner radius in reference pixels
// Exactly one of "glyph" and "shape". Any other member is an error.
struct Sprite {
    std::string path;  // "Atlas/Common/coin"
    std::string name;  // "coin"
    glm::vec2 size{0.0f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec4 border{0.0f};
    SpriteShape shape = SpriteShape::Glyph;
    std::string glyph;
    glm::vec4 color{1.0f};
    glm::vec4 gradient{1.0f};  // equals color when the file gives none
    float radius = 0.0f;

    // The sprite at path (no extension), cached by the file it resolves to: the second call returns the
    // same object. Nothing when there is no such file (not logged: callers log their own message) or when
    // the file is bad (each problem logged as "<file>: <JSON path>: <what>"; not cached). Results live
    // until ClearCache.
    [[nodiscard]] static const Sprite* Load(std::string_view path);
    // Builds a sprite from definition text; file names it in messages. nullptr (logged) when bad.
    [[nodiscard]] static std::unique_ptr<Sprite> Parse(std::string_view text, std::string_view file,
                                                       std::string path);
    static void ClearCache();
    // Changes with every ClearCache: a pointer from Load is good while this stays the same.
    [[nodiscard]] static uint64_t CacheGeneration();
};

}  // namespace platform
