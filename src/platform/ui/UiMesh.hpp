// UiMesh: the vertices and triangles a UI graphic hands to the renderer, and the helpers that build them.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <vector>

namespace platform {

struct Sprite;

struct UiVertex {
    // Built in the graphic's local rectangle space (canvas units, y up, origin at the pivot); the mesh a
    // graphic hands out (Graphic::Mesh) holds screen pixels (overlay canvases: x right, y down, z 0) or
    // world units (world-space canvases).
    glm::vec3 position{0.0f};
    // 0..1 across the sprite's own rectangle ((0, 0) its bottom-left); the renderer maps it into the
    // atlas. Meaningless when the mesh has no sprite (plain colour).
    glm::vec2 uv{0.0f};
    // Straight (not premultiplied) RGBA, already multiplied by tints and canvas-group alpha.
    glm::vec4 color{1.0f};
};

struct UiMesh {
    std::vector<UiVertex> vertices;
    std::vector<uint32_t> indices;  // triangles
    // Text only: one code point per quad (vertices 4i..4i+3), 0 for quads that are not glyphs (shadow
    // copies keep their glyph). The quad's uv runs over the glyph's cell: the pen advance wide, from the
    // line's ascent down to its descent (the full line height of the font at that size).
    std::vector<char32_t> glyphs;
    // Text only: the font size the glyphs were laid out at, in canvas units (times Canvas::ScaleFactor()
    // for pixels on a screen canvas), and whether the bold face is meant.
    float fontSize = 0.0f;
    bool bold = false;

    void Clear() {
        vertices.clear();
        indices.clear();
        glyphs.clear();
        fontSize = 0.0f;
        bold = false;
    }
    [[nodiscard]] bool Empty() const { return indices.empty(); }

    // Corners in the order bottom-left, top-left, top-right, bottom-right (y up); two triangles.
    void AddQuad(const glm::vec2 corners[4], const glm::vec2 uvs[4], glm::vec4 color);
    // The axis-aligned quad from min to max with uvs from uvMin to uvMax.
    void AddRect(glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax, glm::vec4 color);
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
        indices.push_back(a);
        indices.push_back(b);
        indices.push_back(c);
    }
    [[nodiscard]] uint32_t AddVertex(glm::vec2 position, glm::vec2 uv, glm::vec4 color);
};

}  // namespace platform
