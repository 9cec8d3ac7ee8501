// Renderer: the mesh cache, lit mesh drawing and the blob shadows under objects.
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <array>
#include <cstdint>

#include "platform/core/GameObject.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/RendererImpl.hpp"
#include "platform/render/SpriteRenderer.hpp"

namespace platform {
namespace {

GpuMesh Upload(const MeshSpec& spec, MeshDetail detail) {
    MeshData data = BuildMesh(spec, detail);
    GpuMesh mesh;
    mesh.spec = spec;
    mesh.detail = detail;
    mesh.vao = gl::MakeVertexArray();
    mesh.vbo = gl::MakeBuffer();
    mesh.ibo = gl::MakeBuffer();
    mesh.indexCount = static_cast<GLsizei>(data.indices.size());
    mesh.boundsMin = data.boundsMin;
    mesh.boundsMax = data.boundsMax;
    glBindVertexArray(mesh.vao.Get());
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vbo.Get());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.ibo.Get());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(MeshVertex, uv)));
    // The per-instance attributes; where they point is set when the mesh is drawn.
    for (GLuint location = 3; location <= 12; ++location) {
        glEnableVertexAttribArray(location);
        glVertexAttribDivisor(location, 1);
    }
    glBindVertexArray(0);
    return mesh;
}

bool SeeThrough(const MeshRenderer& renderer) {
    return renderer.material.color.a < 0.999f || renderer.material.topColor.a < 0.999f;
}

}  // namespace

int Renderer::Impl::MeshSlot(const MeshRenderer& renderer, const FrameView& view) {
    // Divided as finely as its size on screen needs (the largest of its scales, at its depth).
    const Transform& transform = renderer.transform();
    glm::vec3 scale = transform.LossyScale();
    float depth =
        view.orthographic ? 1.0f : std::max(glm::dot(transform.Position() - view.eye, view.forward), 1e-3f);
    float pixelsPerUnit = std::max({scale.x, scale.y, scale.z}) / (view.unitsPerPixel * depth);
    MeshDetail detail = DetailOnScreen(renderer.mesh, pixelsPerUnit);
    if (renderer.m_meshSlot >= 0 && renderer.m_meshSlotSpec == renderer.mesh &&
        renderer.m_meshSlotDetail == detail && static_cast<size_t>(renderer.m_meshSlot) < meshes.size()) {
        return renderer.m_meshSlot;
    }
    int slot = -1;
    for (size_t i = 0; i < meshes.size(); ++i) {
        if (meshes[i].spec == renderer.mesh && meshes[i].detail == detail) {
            slot = static_cast<int>(i);
            break;
        }
    }
    if (slot < 0) {
        meshes.push_back(Upload(renderer.mesh, detail));
        slot = static_cast<int>(meshes.size() - 1);
    }
    renderer.m_meshSlot = slot;
    renderer.m_meshSlotSpec = renderer.mesh;
    renderer.m_meshSlotDetail = detail;
    return slot;
}

void Renderer::Impl::DrawMeshes(const FrameView& view, bool seeThroughPass, bool backdropOnly) {
    // Opaque meshes go front to back, ordered by the far side of their bounds, so the depth test spares
    // the software rasteriser from shading what is hidden (a floor under everything comes last);
    // see-through ones go back to front by their centres so they blend in the right order.
    meshOrder.clear();
    for (const MeshRenderer* renderer : MeshRenderer::Live()) {
        if (SeeThrough(*renderer) != seeThroughPass || renderer->material.color.a <= 0.0f ||
            (backdropOnly && !renderer->backdrop)) {
            continue;
        }
        const GpuMesh& gpu = meshes[static_cast<size_t>(MeshSlot(*renderer, view))];
        const glm::mat4& model = renderer->transform().LocalToWorldMatrix();
        glm::vec3 centre = glm::vec3(model * glm::vec4((gpu.boundsMin + gpu.boundsMax) * 0.5f, 1.0f));
        float depth = glm::dot(centre - view.eye, view.forward);
        if (!seeThroughPass) {
            glm::vec3 half = (gpu.boundsMax - gpu.boundsMin) * 0.5f * renderer->transform().LossyScale();
            depth = -(depth + glm::length(half));
        }
        meshOrder.push_back({depth, renderer});
    }
    if (meshOrder.empty()) {
        return;
    }
    // Stable: meshes at the same depth (a plate and the tile it stands on) keep the scene's order, so
    // coplanar faces resolve the same way under every standard library's sort.
    std::stable_sort(meshOrder.begin(), meshOrder.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    glUseProgram(meshProgram.Get());
    glUniformMatrix4fv(meshUniforms.viewProjection, 1, GL_FALSE, glm::value_ptr(view.viewProjection));
    glm::vec3 toLight = -glm::normalize(settings.lightDirection);
    glUniform3fv(meshUniforms.toLight, 1, glm::value_ptr(toLight));
    glUniform3fv(meshUniforms.lightColor, 1, glm::value_ptr(settings.lightColor));
    glUniform3fv(meshUniforms.skyColor, 1, glm::value_ptr(settings.skyColor));
    glUniform3fv(meshUniforms.groundColor, 1, glm::value_ptr(settings.groundColor));
    glUniform3fv(meshUniforms.eye, 1, glm::value_ptr(view.eye));
    glUniform3fv(meshUniforms.viewForward, 1, glm::value_ptr(view.forward));
    glUniform1f(meshUniforms.orthographic, view.orthographic ? 1.0f : 0.0f);

    // Objects of one mesh shape (and handedness) are drawn together. Opaque ones may be regrouped
    // freely (the depth test sorts them out): a group is drawn in the order of its nearest member, its
    // members front to back. See-through ones blend in order, so only neighbours in the back-to-front
    // order share a call.
    meshGroups.clear();
    meshGroupOf.clear();
    for (const auto& [depth, renderer] : meshOrder) {
        const int slot = MeshSlot(*renderer, view);
        const bool mirrored = glm::determinant(glm::mat3(renderer->transform().LocalToWorldMatrix())) < 0.0f;
        size_t group = meshGroups.size();
        if (seeThroughPass) {
            if (!meshGroups.empty() && meshGroups.back().slot == slot &&
                meshGroups.back().mirrored == mirrored) {
                group = meshGroups.size() - 1;
            }
        } else {
            for (size_t g = 0; g < meshGroups.size(); ++g) {
                if (meshGroups[g].slot == slot && meshGroups[g].mirrored == mirrored) {
                    group = g;
                    break;
                }
            }
        }
        if (group == meshGroups.size()) {
            meshGroups.push_back({slot, mirrored, 0, 0});
        }
        ++meshGroups[group].count;
        meshGroupOf.push_back(static_cast<uint32_t>(group));
    }
    uint32_t first = 0;
    for (MeshGroup& group : meshGroups) {
        group.first = first;
        first += group.count;
        group.count = 0;
    }
    meshInstances.resize(meshOrder.size());
    for (size_t i = 0; i < meshOrder.size(); ++i) {
        MeshGroup& group = meshGroups[meshGroupOf[i]];
        const MeshRenderer& renderer = *meshOrder[i].second;
        const glm::mat4& model = renderer.transform().LocalToWorldMatrix();
        const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(model));
        const Material& material = renderer.material;
        MeshInstance& instance = meshInstances[group.first + group.count++];
        instance.model = model;
        instance.normal[0] = normalMatrix[0];
        instance.normal[1] = normalMatrix[1];
        instance.normal[2] = normalMatrix[2];
        instance.colorBottom = material.color;
        instance.colorTop = material.topColor;
        instance.emissionGloss = glm::vec4(material.emission, material.gloss);
    }

    const size_t pass = seeThroughPass ? 1 : 0;
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffers[pass].Get());
    const size_t bytes = meshInstances.size() * sizeof(MeshInstance);
    if (bytes > instanceBytes[pass]) {
        instanceBytes[pass] = std::max(bytes, instanceBytes[pass] * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceBytes[pass]), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), meshInstances.data());

    const auto stride = static_cast<GLsizei>(sizeof(MeshInstance));
    auto attribute = [&](GLuint location, GLint size, size_t offset) {
        glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offset));
    };
    bool mirroredFaces = false;
    for (const MeshGroup& group : meshGroups) {
        GpuMesh& gpu = meshes[static_cast<size_t>(group.slot)];
        // A mirroring scale turns the triangles inside out; cull the other side for it.
        if (group.mirrored != mirroredFaces) {
            mirroredFaces = group.mirrored;
            glFrontFace(mirroredFaces ? GL_CW : GL_CCW);
        }
        float height = gpu.boundsMax.y - gpu.boundsMin.y;
        glm::vec2 heightRange(gpu.boundsMin.y, height > 1e-6f ? 1.0f / height : 0.0f);
        glUniform2fv(meshUniforms.heightRange, 1, glm::value_ptr(heightRange));
        glBindVertexArray(gpu.vao.Get());
        // The mesh's vertex array keeps where its instances were read from: in a steady scene a group
        // starts where it did the frame before, and the ten attribute pointers stay as they are (each
        // one is a validated call on the web).
        const size_t base = static_cast<size_t>(group.first) * sizeof(MeshInstance);
        const GLuint buffer = instanceBuffers[pass].Get();
        if (gpu.instanceBuffer != buffer || gpu.instanceBase != base) {
            gpu.instanceBuffer = buffer;
            gpu.instanceBase = base;
            for (GLuint column = 0; column < 4; ++column) {
                attribute(3 + column, 4, base + offsetof(MeshInstance, model) + column * sizeof(glm::vec4));
            }
            for (GLuint column = 0; column < 3; ++column) {
                attribute(7 + column, 3, base + offsetof(MeshInstance, normal) + column * sizeof(glm::vec3));
            }
            attribute(10, 4, base + offsetof(MeshInstance, colorBottom));
            attribute(11, 4, base + offsetof(MeshInstance, colorTop));
            attribute(12, 4, base + offsetof(MeshInstance, emissionGloss));
        }
        glDrawElementsInstanced(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(group.count));
        ++stats.drawCalls;
        stats.meshes += static_cast<int>(group.count);
    }
    glBindVertexArray(0);
    if (mirroredFaces) {
        glFrontFace(GL_CCW);
    }
}

namespace {

// A regular octagon whose sides touch the edges of the square [-1, 1]², and its triangles.
constexpr float kCut = 0.41421356f;  // tan(22.5 degrees)
constexpr glm::vec2 kOctagon[8] = {{1.0f, -kCut}, {1.0f, kCut},   {kCut, 1.0f},   {-kCut, 1.0f},
                                   {-1.0f, kCut}, {-1.0f, -kCut}, {-kCut, -1.0f}, {kCut, -1.0f}};
constexpr std::array<uint32_t, 18> kOctagonFan = {0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 5, 0, 5, 6, 0, 6, 7};

// The world height a shadow lies at: its own plane (in its parent's space) or the floor.
float ShadowPlane(const BlobShadow& shadow, const Transform& transform, float floor) {
    if (!shadow.hasPlane) {
        return floor;
    }
    const Transform* parent = transform.Parent();
    if (parent == nullptr) {
        return shadow.plane;
    }
    glm::vec3 local = transform.LocalPosition();
    return parent->TransformPoint({local.x, shadow.plane, local.z}).y;
}

}  // namespace

void Renderer::Impl::GatherShadows(const FrameView& view) {
    shadows.Clear();
    // A blob of footprint width x depth (world units), turned with the object about the vertical.
    auto add = [&](const Transform& transform, const BlobShadow& shadow, glm::vec2 footprint) {
        glm::vec3 position = transform.Position();
        float plane = ShadowPlane(shadow, transform, settings.floorHeight);
        float lift = std::max(0.0f, position.y - plane);
        float size = std::max(std::max(footprint.x, footprint.y), 1e-3f);
        // Higher objects cast wider, fainter shadows.
        float spread = 1.0f + std::min(lift / size, 2.0f) * 0.35f;
        float fade = std::clamp(1.0f - lift / (size * 3.0f), 0.25f, 1.0f);
        glm::vec3 right = transform.Right();
        glm::vec2 across = glm::length(glm::vec2(right.x, right.z)) > 1e-4f
                               ? glm::normalize(glm::vec2(right.x, right.z))
                               : glm::vec2(1.0f, 0.0f);
        glm::vec2 deep(-across.y, across.x);
        glm::vec2 hx = across * (footprint.x * 0.5f * spread);
        glm::vec2 hz = deep * (footprint.y * 0.5f * spread);
        glm::vec2 centre(position.x, position.z);
        uint32_t colour = PackPremultiplied({0.0f, 0.0f, 0.0f, shadow.opacity * fade});
        float y = plane + 0.002f;
        // The blob is a disc that fades out at the edge of its square: an octagon around the disc covers
        // all of it with a sixth fewer pixels to blend than the square.
        BatchVertex octagon[8];
        for (size_t k = 0; k < 8; ++k) {
            const glm::vec2 corner = kOctagon[k];
            const glm::vec2 p = centre + hx * corner.x + hz * corner.y;
            octagon[k] = {glm::vec3(p.x, y, p.y), corner, colour};
        }
        // The shadow program draws the disc from the uv: no texture.
        shadows.AddTriangles(0, octagon, 8, kOctagonFan.data(), kOctagonFan.size());
    };
    for (const MeshRenderer* renderer : MeshRenderer::Live()) {
        if (!renderer->shadow.enabled) {
            continue;
        }
        const Transform& transform = renderer->transform();
        glm::vec3 scale = transform.LossyScale();
        glm::vec2 footprint(renderer->shadow.size * std::max(scale.x, scale.z));
        if (renderer->shadow.size <= 0.0f) {
            const GpuMesh& gpu = meshes[static_cast<size_t>(MeshSlot(*renderer, view))];
            glm::vec3 extent = (gpu.boundsMax - gpu.boundsMin) * scale;
            footprint = glm::vec2(extent.x, extent.z) * 1.2f;
        }
        add(transform, renderer->shadow, footprint);
    }
    for (const SpriteRenderer* renderer : SpriteRenderer::Live()) {
        if (!renderer->shadow.enabled) {
            continue;
        }
        const Transform& transform = renderer->transform();
        glm::vec3 scale = transform.LossyScale();
        float width = renderer->shadow.size > 0.0f ? renderer->shadow.size * std::max(scale.x, scale.z)
                                                   : renderer->size.x * scale.x * 0.8f;
        add(transform, renderer->shadow, glm::vec2(width));
    }
}

}  // namespace platform
