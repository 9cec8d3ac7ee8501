// Renderer: the mesh cache, lit mesh drawing and the blob shadows under objects.
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>

#include "platform/core/GameObject.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/RendererImpl.hpp"
#include "platform/render/SpriteRenderer.hpp"

namespace platform {
namespace {

GpuMesh Upload(const MeshSpec& spec) {
    MeshData data = BuildMesh(spec);
    GpuMesh mesh;
    mesh.spec = spec;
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
    glBindVertexArray(0);
    return mesh;
}

bool SeeThrough(const MeshRenderer& renderer) {
    return renderer.material.color.a < 0.999f || renderer.material.topColor.a < 0.999f;
}

}  // namespace

int Renderer::Impl::MeshSlot(const MeshRenderer& renderer) {
    if (renderer.m_meshSlot >= 0 && renderer.m_meshSlotSpec == renderer.mesh &&
        static_cast<size_t>(renderer.m_meshSlot) < meshes.size()) {
        return renderer.m_meshSlot;
    }
    int slot = -1;
    for (size_t i = 0; i < meshes.size(); ++i) {
        if (meshes[i].spec == renderer.mesh) {
            slot = static_cast<int>(i);
            break;
        }
    }
    if (slot < 0) {
        meshes.push_back(Upload(renderer.mesh));
        slot = static_cast<int>(meshes.size() - 1);
    }
    renderer.m_meshSlot = slot;
    renderer.m_meshSlotSpec = renderer.mesh;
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
        const GpuMesh& gpu = meshes[static_cast<size_t>(MeshSlot(*renderer))];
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

    auto draw = [&](const MeshRenderer& renderer) {
        const GpuMesh& gpu = meshes[static_cast<size_t>(MeshSlot(renderer))];
        const glm::mat4& model = renderer.transform().LocalToWorldMatrix();
        // A mirroring scale turns the triangles inside out; cull the other side for it.
        glFrontFace(glm::determinant(glm::mat3(model)) < 0.0f ? GL_CW : GL_CCW);
        glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(model));
        float height = gpu.boundsMax.y - gpu.boundsMin.y;
        glm::vec2 heightRange(gpu.boundsMin.y, height > 1e-6f ? 1.0f / height : 0.0f);
        const Material& material = renderer.material;
        glUniformMatrix4fv(meshUniforms.model, 1, GL_FALSE, glm::value_ptr(model));
        glUniformMatrix3fv(meshUniforms.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
        glUniform2fv(meshUniforms.heightRange, 1, glm::value_ptr(heightRange));
        glUniform4fv(meshUniforms.colorBottom, 1, glm::value_ptr(material.color));
        glUniform4fv(meshUniforms.colorTop, 1, glm::value_ptr(material.topColor));
        glUniform3fv(meshUniforms.emission, 1, glm::value_ptr(material.emission));
        glUniform1f(meshUniforms.gloss, material.gloss);
        glBindVertexArray(gpu.vao.Get());
        glDrawElements(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr);
        ++stats.drawCalls;
        ++stats.meshes;
    };
    for (const auto& [depth, renderer] : meshOrder) {
        draw(*renderer);
    }
    glBindVertexArray(0);
    glFrontFace(GL_CCW);
}

namespace {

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

void Renderer::Impl::GatherShadows() {
    shadows.Clear();
    if (shadowRegion == nullptr) {
        shadowRegion = &sprites.SoftDisc();
    }
    GLuint texture = SpriteTexture(shadowRegion->page);
    glm::vec4 uv = shadowRegion->uv;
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
        auto at = [&](glm::vec2 p) { return glm::vec3(p.x, y, p.y); };
        BatchVertex corners[4] = {
            {at(centre - hx + hz), {uv.x, uv.w}, colour},
            {at(centre + hx + hz), {uv.z, uv.w}, colour},
            {at(centre + hx - hz), {uv.z, uv.y}, colour},
            {at(centre - hx - hz), {uv.x, uv.y}, colour},
        };
        shadows.AddQuad(texture, corners);
    };
    for (const MeshRenderer* renderer : MeshRenderer::Live()) {
        if (!renderer->shadow.enabled) {
            continue;
        }
        const Transform& transform = renderer->transform();
        glm::vec3 scale = transform.LossyScale();
        glm::vec2 footprint(renderer->shadow.size * std::max(scale.x, scale.z));
        if (renderer->shadow.size <= 0.0f) {
            const GpuMesh& gpu = meshes[static_cast<size_t>(MeshSlot(*renderer))];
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
