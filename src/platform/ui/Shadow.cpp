// Shadow: the mesh copy and the dirty notifications to its graphic.
#include "platform/ui/Shadow.hpp"

#include <algorithm>

#include "platform/core/GameObject.hpp"
#include "platform/resources/ComponentRegistry.hpp"
#include "platform/resources/TemplateFields.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/UiMesh.hpp"
#include "platform/ui/UiRegistry.hpp"

namespace platform {

// Doubles a graphic's mesh so that a tinted, offset copy is drawn beneath it. While enabled, the
// component is listed in its object's UiRegistry node; enabling, disabling and the setters all
// mark that node's graphic dirty so that its vertices are built again. ModifyMesh then works on
// the mesh it is handed and changes nothing in the component.
Shadow::Shadow(const Shadow& other)
    : Cloneable<Shadow>(other),
      m_color(other.m_color),
      m_distance(other.m_distance),
      m_useGraphicAlpha(other.m_useGraphicAlpha) {}

Shadow::~Shadow() = default;

void Shadow::SetEffectColor(glm::vec4 color) {
    m_color = color;
    DirtyGraphic();
}

void Shadow::SetEffectDistance(glm::vec2 distance) {
    m_distance = distance;
    DirtyGraphic();
}

void Shadow::SetUseGraphicAlpha(bool value) {
    m_useGraphicAlpha = value;
    DirtyGraphic();
}

void Shadow::OnEnable() {
    UiRegistry::Add(gameObject(), &UiNode::shadow, this);
    DirtyGraphic();
}

void Shadow::OnDisable() {
    UiRegistry::Remove(gameObject(), &UiNode::shadow, this);
    DirtyGraphic();
}

void Shadow::DirtyGraphic() {
    // An object may have no node or no graphic yet; there is then nothing to rebuild.
    if (const UiNode* node = UiRegistry::Find(&gameObject()); node != nullptr && node->graphic) {
        node->graphic->SetVerticesDirty();
    }
}

void Shadow::ModifyMesh(UiMesh& mesh) const {
    size_t count = mesh.vertices.size();
    size_t indexCount = mesh.indices.size();
    mesh.vertices.resize(count * 2);
    for (size_t i = 0; i < count; ++i) {
        UiVertex& own = mesh.vertices[i];
        // The untouched vertex must be copied to the second half before the first half becomes the
        // shadow.
        mesh.vertices[count + i] = own;
        own.position += glm::vec3(m_distance, 0.0f);
        float alpha = m_color.a * (m_useGraphicAlpha ? own.color.a : 1.0f);
        own.color = {m_color.r, m_color.g, m_color.b, alpha};
    }
    mesh.indices.resize(indexCount * 2);
    for (size_t i = 0; i < indexCount; ++i) {
        // With 4 vertices, index 2 becomes 6, its copy in the second half. The shadow's indices
        // stay first and so draw first.
        mesh.indices[indexCount + i] = mesh.indices[i] + static_cast<uint32_t>(count);
    }
    if (!mesh.glyphs.empty()) {
        size_t glyphCount = mesh.glyphs.size();
        mesh.glyphs.resize(glyphCount * 2);
        // The glyph list must stay in step with the doubled quads.
        std::copy_n(mesh.glyphs.begin(), glyphCount,
                    mesh.glyphs.begin() + static_cast<ptrdiff_t>(glyphCount));
    }
}

void RegisterShadow(ComponentRegistry& registry) {
    registry.Register<Shadow>("Shadow", [](TemplateFields& fields) {
        auto shadow = std::make_unique<Shadow>();
        shadow->m_color = fields.Color("effectColor", shadow->m_color);
        shadow->m_distance = fields.Get<glm::vec2>("effectDistance", shadow->m_distance);
        shadow->m_useGraphicAlpha = fields.Get<bool>("useGraphicAlpha", shadow->m_useGraphicAlpha);
        return shadow;
    });
}

}  // namespace platform
