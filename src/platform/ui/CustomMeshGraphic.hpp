// CustomMeshGraphic: a graphic whose triangles are set by code, with an optional hit filter.
#pragma once

#include <glm/vec2.hpp>

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/ui/Graphic.hpp"

namespace platform {

class ComponentRegistry;

// Vertices are in the local rectangle space (canvas units, y up, origin at the pivot); their colours
// are multiplied by the graphic's colour, so fades and tints work. Until SetMesh it draws its rectangle.
// Subclasses can instead override OnPopulateMesh and IsRaycastLocationValid directly.
//
// Template type "CustomMeshGraphic": {"color": ..., "raycastTarget": true}; the mesh comes from code.
class CustomMeshGraphic : public Cloneable<CustomMeshGraphic, Graphic> {
public:
    // Called for points inside the rectangle; false lets the point through to what lies beneath.
    using HitFilter = std::function<bool(const CustomMeshGraphic& self, glm::vec2 screenPoint)>;

    CustomMeshGraphic() = default;
    // Copies the mesh; the hit filter is not copied (its captures belong to the original).
    CustomMeshGraphic(const CustomMeshGraphic& other);
    ~CustomMeshGraphic() override;

    void SetMesh(std::vector<UiVertex> vertices, std::vector<uint32_t> indices);
    // Back to drawing the rectangle.
    void ClearMesh();
    [[nodiscard]] bool HasCustomMesh() const { return m_custom; }
    void SetHitFilter(HitFilter filter) { m_filter = std::move(filter); }

    [[nodiscard]] bool IsRaycastLocationValid(glm::vec2 screenPoint) const override;

protected:
    void OnPopulateMesh(UiMesh& mesh) override;

private:
    bool m_custom = false;
    std::vector<UiVertex> m_vertices;
    std::vector<uint32_t> m_indices;
    HitFilter m_filter;
};

void RegisterCustomMeshGraphic(ComponentRegistry& registry);

}  // namespace platform
