// RenderBatch: one frame's worth of textured, coloured triangles (sprites, text, shadows, UI) gathered on
// the CPU, uploaded once and drawn in as few calls as texture and clip changes allow. Renderer only.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <vector>

#include "platform/render/GlUtil.hpp"

namespace platform {

struct BatchVertex {
    glm::vec3 position;
    glm::vec2 uv;
    uint32_t color;  // premultiplied RGBA bytes, R first in memory
};

// Straight 0..1 colour to premultiplied bytes.
[[nodiscard]] uint32_t PackPremultiplied(glm::vec4 straight);

class RenderBatch {
public:
    // Clip rectangle in GL window pixels (x, y from the bottom-left, width, height); width < 0: none.
    using Clip = glm::ivec4;
    static constexpr Clip kNoClip{0, 0, -1, -1};

    RenderBatch();

    // Keeps the buffers' capacity: a steady frame allocates nothing.
    void Clear();
    void SetClip(Clip clip) { m_clip = clip; }
    // Corners in order bottom-left, bottom-right, top-right, top-left (counter-clockwise on screen).
    void AddQuad(GLuint texture, const BatchVertex (&corners)[4]);
    // Any triangles; indices are relative to the given vertices.
    void AddTriangles(GLuint texture, const BatchVertex* vertices, size_t vertexCount,
                      const uint32_t* indices, size_t indexCount);

    [[nodiscard]] bool Empty() const { return m_indices.empty(); }
    [[nodiscard]] size_t QuadCount() const { return m_indices.size() / 6; }
    // Uploads and draws with the sprite program already bound (uTexture on unit 0). Returns draw calls.
    int Draw();

private:
    struct Command {
        GLuint texture;
        Clip clip;
        uint32_t first;
        uint32_t count;
    };
    // The command that the indices from first on join: the last one, or a new one at a new texture or clip.
    Command& Open(GLuint texture, size_t first);

    std::vector<BatchVertex> m_vertices;
    std::vector<uint32_t> m_indices;
    std::vector<Command> m_commands;
    Clip m_clip = kNoClip;
    gl::VertexArray m_vao;
    gl::Buffer m_vbo;
    gl::Buffer m_ibo;
    size_t m_vboBytes = 0;
    size_t m_iboBytes = 0;
};

}  // namespace platform
