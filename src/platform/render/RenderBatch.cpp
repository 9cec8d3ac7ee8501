// Gathering, uploading and drawing batched triangles.
#include "platform/render/RenderBatch.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

// Colour is multiplied by the clamped alpha before rounding. (1, 0.5, 0, 0.5) gives the bytes 128,
// 64, 0, 128, packed as 0x80004080, with alpha in the top byte where Invisible looks for it.
uint32_t PackPremultiplied(glm::vec4 straight) {
    float a = std::clamp(straight.a, 0.0f, 1.0f);
    auto byte = [](float v) {
        return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    return byte(straight.r * a) | (byte(straight.g * a) << 8) | (byte(straight.b * a) << 16) |
           (byte(a) << 24);
}

RenderBatch::RenderBatch() : m_vao(gl::MakeVertexArray()), m_vbo(gl::MakeBuffer()), m_ibo(gl::MakeBuffer()) {
    glBindVertexArray(m_vao.Get());
    glBindBuffer(GL_ARRAY_BUFFER, m_vbo.Get());
    // The element buffer binding and the attribute layout are stored in the vertex array, so they
    // are set while it is bound, and Draw gets them back by binding it.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_ibo.Get());
    auto stride = static_cast<GLsizei>(sizeof(BatchVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(BatchVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(BatchVertex, uv)));
    glEnableVertexAttribArray(2);
    // GL_TRUE scales the bytes 0..255 to 0..1 for the shader.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(BatchVertex, color)));
    glBindVertexArray(0);
}

void RenderBatch::Clear() {
    m_vertices.clear();
    m_indices.clear();
    m_commands.clear();
    // A clip left from the last frame would otherwise cut the first triangles of the next.
    m_clip = kNoClip;
}

RenderBatch::Command& RenderBatch::Open(GLuint texture, size_t first) {
    // Only the last command is compared, because joining an earlier one would change the drawing
    // order. Textures A, B, A therefore make three commands.
    if (m_commands.empty() || m_commands.back().texture != texture || m_commands.back().clip != m_clip) {
        m_commands.push_back({texture, m_clip, static_cast<uint32_t>(first), 0});
    }
    return m_commands.back();
}

namespace {

// Premultiplied colour: a vertex of alpha 0 is all zero, and a triangle of three such vertices adds nothing
// to the picture (however its texture looks), so it is not drawn at all: a software rasteriser would blend
// every one of its pixels (an invisible full-screen touch blocker costs as much as a visible picture).
bool Invisible(const BatchVertex& vertex) {
    return (vertex.color >> 24) == 0;
}

}  // namespace

void RenderBatch::AddQuad(GLuint texture, const BatchVertex (&corners)[4]) {
    if (Invisible(corners[0]) && Invisible(corners[1]) && Invisible(corners[2]) && Invisible(corners[3])) {
        return;
    }
    // Must come before the indices are inserted, since a new command starts at the current end of
    // m_indices.
    Command& command = Open(texture, m_indices.size());
    auto base = static_cast<uint32_t>(m_vertices.size());
    m_vertices.insert(m_vertices.end(), corners, corners + 4);
    m_indices.insert(m_indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    command.count += 6;
}

void RenderBatch::AddTriangles(GLuint texture, const BatchVertex* vertices, size_t vertexCount,
                               const uint32_t* indices, size_t indexCount) {
    if (vertexCount == 0 || indexCount == 0) {
        return;
    }
    // The vertices are appended only after the loop, so their future start is noted now and added
    // to each index.
    auto base = static_cast<uint32_t>(m_vertices.size());
    size_t first = m_indices.size();
    // One or two indices left over after the last full triangle are dropped.
    for (size_t i = 0; i + 2 < indexCount; i += 3) {
        const uint32_t* triangle = indices + i;
        if (Invisible(vertices[triangle[0]]) && Invisible(vertices[triangle[1]]) &&
            Invisible(vertices[triangle[2]])) {
            continue;
        }
        m_indices.insert(m_indices.end(), {base + triangle[0], base + triangle[1], base + triangle[2]});
    }
    // Nothing visible remained, so neither vertices nor a command are added.
    if (m_indices.size() == first) {
        return;
    }
    m_vertices.insert(m_vertices.end(), vertices, vertices + vertexCount);
    // The indices are already in place here, so a new command has to start at the saved first, not
    // at the current end.
    Open(texture, first).count += static_cast<uint32_t>(m_indices.size() - first);
}

int RenderBatch::Draw() {
    if (m_indices.empty()) {
        return 0;
    }
    glBindVertexArray(m_vao.Get());
    size_t vertexBytes = m_vertices.size() * sizeof(BatchVertex);
    size_t indexBytes = m_indices.size() * sizeof(uint32_t);
    glBindBuffer(GL_ARRAY_BUFFER, m_vbo.Get());
    if (vertexBytes > m_vboBytes) {
        // At least doubling keeps reallocations rare: a buffer of 1000 bytes grows to 2000 for
        // 1100, but straight to 5000 for 5000. The buffer never shrinks.
        m_vboBytes = std::max(vertexBytes, m_vboBytes * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_vboBytes), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertexBytes), m_vertices.data());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_ibo.Get());
    if (indexBytes > m_iboBytes) {
        m_iboBytes = std::max(indexBytes, m_iboBytes * 2);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_iboBytes), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(indexBytes), m_indices.data());

    int calls = 0;
    // Assumes the scissor test is off on entry. Tracking its state here saves switching it for
    // each command.
    bool scissor = false;
    for (const Command& command : m_commands) {
        if (command.count == 0) {
            continue;
        }
        // A width of 0 is still a clip, one that hides everything; only a negative width means
        // none.
        bool wantScissor = command.clip.z >= 0;
        if (wantScissor != scissor) {
            (wantScissor ? glEnable : glDisable)(GL_SCISSOR_TEST);
            scissor = wantScissor;
        }
        if (wantScissor) {
            glScissor(command.clip.x, command.clip.y, command.clip.z, command.clip.w);
        }
        glBindTexture(GL_TEXTURE_2D, command.texture);
        // With an element buffer bound, the last argument is a byte offset into it: first = 6
        // becomes 24.
        glDrawElements(
            GL_TRIANGLES, static_cast<GLsizei>(command.count), GL_UNSIGNED_INT,
            reinterpret_cast<const void*>(static_cast<uintptr_t>(command.first) * sizeof(uint32_t)));
        ++calls;
    }
    // Leaves the test off, as the next Draw expects; otherwise the last clip would also cut
    // whatever is drawn afterwards.
    if (scissor) {
        glDisable(GL_SCISSOR_TEST);
    }
    glBindVertexArray(0);
    return calls;
}

}  // namespace platform
