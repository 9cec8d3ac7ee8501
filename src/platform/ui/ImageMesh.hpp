// ImageMesh: the geometry of the image types (simple, sliced, filled), as functions of a rectangle.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/ui/UiRect.hpp"

namespace platform {

struct UiMesh;

// rect: where to draw (local canvas units); uvs run 0..1 over it.
void BuildSimpleQuad(UiMesh& mesh, const UiRect& rect, glm::vec4 color);
// border: left, bottom, right, top in canvas units; spriteSize: the sprite's size in the same units
// (turns borders into uv insets).
void BuildSlicedQuads(UiMesh& mesh, const UiRect& rect, glm::vec4 border, glm::vec2 spriteSize,
                      glm::vec4 color, bool fillCenter);
// method/origin/clockwise as Image documents; amount 0..1.
void BuildFilledHorizontal(UiMesh& mesh, const UiRect& rect, int origin, float amount, glm::vec4 color);
void BuildFilledVertical(UiMesh& mesh, const UiRect& rect, int origin, float amount, glm::vec4 color);
void BuildFilledRadial(UiMesh& mesh, const UiRect& rect, int origin, float amount, bool clockwise,
                       glm::vec4 color);

// The largest rectangle of that aspect (width / height) inside rect, placed by pivot (0..1).
[[nodiscard]] UiRect FitAspect(const UiRect& rect, float aspect, glm::vec2 pivot);

}  // namespace platform
