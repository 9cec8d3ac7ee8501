// Shaders: GLSL sources of the renderer, written to the common subset of GLSL 3.30 and GLSL ES 3.00;
// the #version line is chosen at run time for the context in use.
#pragma once

#include <string_view>

namespace platform::shaders {

// "#version 330 core" or "#version 300 es" with default precisions.
[[nodiscard]] std::string_view Header(bool gles);

// Lit meshes: attribute 0 position, 1 normal, 2 uv.
extern const std::string_view kMeshVertex;
extern const std::string_view kMeshFragment;
// Textured, vertex-coloured triangles (sprites, text, shadows, UI): attribute 0 position, 1 uv, 2 colour
// (premultiplied, normalised bytes). The texture is premultiplied too.
extern const std::string_view kSpriteVertex;
extern const std::string_view kSpriteFragment;
// Blob shadows, drawn with the sprite vertex shader: uv is the point's place on the disc (-1..1 on both
// axes, the rim at length 1), the colour the shadow's premultiplied black.
extern const std::string_view kShadowFragment;

}  // namespace platform::shaders
