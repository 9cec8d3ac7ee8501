// BuiltinArt: the sprites our code paints for the "Builtin" atlas pack (buttons with a darker bottom edge,
// soft shadows, item and action icons), and the generic painting of a shape sprite's description.
#pragma once

#include <string_view>

#include "platform/render/Bitmap.hpp"

namespace platform {

struct Sprite;

// Names with art of their own: "button*" (face = the sprite's colour, bottom edge = its gradient colour),
// "shadow" (a soft round blob), "panelShadow" (a soft rounded rectangle), and the icons "coin", "diamond",
// "clock", "chest", "hint", "freeze", "reorder", "lock", "restart", "close".
[[nodiscard]] bool HasBuiltinArt(std::string_view name);

// Paints sprite into a fresh bitmap of w x h pixels; scale = pixels per reference pixel (radius, edges).
// Builtin-pack names get their own art; any other shape sprite is painted from its fields (rect,
// rounded rect, circle, each with its vertical gradient). Glyph sprites are not handled here.
[[nodiscard]] Bitmap PaintShapeSprite(const Sprite& sprite, int w, int h, float scale);

// The painting used when a glyph cannot be drawn (no font): a rounded tile in a colour picked from the
// text, so different fruits still differ.
[[nodiscard]] Bitmap PaintGlyphFallback(std::string_view text, int w, int h);

// "#RRGGBB" or "#RRGGBBAA" (0..1 channels); white for anything else.
[[nodiscard]] glm::vec4 HexColour(std::string_view hex);

}  // namespace platform
