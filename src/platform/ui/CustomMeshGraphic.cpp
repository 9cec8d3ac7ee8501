// CustomMeshGraphic: the code-given triangles and the hit filter hook.
#include "platform/ui/CustomMeshGraphic.hpp"

#include <cassert>

#include "platform/resources/ComponentRegistry.hpp"
#include "platform/resources/TemplateFields.hpp"

namespace platform {

// Holds triangles handed over by code and tints them with the graphic's colour whenever the mesh
// is populated. Setting or clearing them only marks the vertices dirty; the output is filled later
// in OnPopulateMesh. The copy takes the triangles and the flag but starts without a filter.
CustomMeshGraphic::CustomMeshGraphic(const CustomMeshGraphic& other)
    : Cloneable<CustomMeshGraphic, Graphic>(other),
      m_custom(other.m_custom),
      m_vertices(other.m_vertices),
      m_indices(other.m_indices) {}

CustomMeshGraphic::~CustomMeshGraphic() = default;

void CustomMeshGraphic::SetMesh(std::vector<UiVertex> vertices, std::vector<uint32_t> indices) {
    assert(indices.size() % 3 == 0 && "CustomMeshGraphic::SetMesh: indices must come in triangles");
#ifndef NDEBUG
    for (uint32_t index : indices) {
        assert(index < vertices.size() && "CustomMeshGraphic::SetMesh: an index names a missing vertex");
    }
#endif
    m_vertices = std::move(vertices);
    m_indices = std::move(indices);
    // A flag of its own, not a test for emptiness: SetMesh with two empty lists draws nothing,
    // while ClearMesh brings the rectangle back.
    m_custom = true;
    SetVerticesDirty();
}

void CustomMeshGraphic::ClearMesh() {
    m_custom = false;
    m_vertices.clear();
    m_indices.clear();
    SetVerticesDirty();
}

bool CustomMeshGraphic::IsRaycastLocationValid(glm::vec2 screenPoint) const {
    return !m_filter || m_filter(*this, screenPoint);
}

void CustomMeshGraphic::OnPopulateMesh(UiMesh& mesh) {
    if (!m_custom) {
        Graphic::OnPopulateMesh(mesh);
        return;
    }
    glm::vec4 color = Color();
    // The tint goes on a copy, so the stored colours stay untinted. Multiplying them in place
    // would compound: a 0.5 tint would become 0.25 on the second rebuild.
    mesh.vertices = m_vertices;
    for (UiVertex& vertex : mesh.vertices) {
        vertex.color *= color;
    }
    mesh.indices = m_indices;
}

void RegisterCustomMeshGraphic(ComponentRegistry& registry) {
    registry.Register<CustomMeshGraphic>("CustomMeshGraphic", [](TemplateFields& fields) {
        auto graphic = std::make_unique<CustomMeshGraphic>();
        graphic->ReadGraphicFields(fields);
        return graphic;
    });
}

}  // namespace platform
