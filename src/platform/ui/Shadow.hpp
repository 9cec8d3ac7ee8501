// Shadow: draws a copy of its object's graphic behind it, offset and in one colour.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/core/Component.hpp"

namespace platform {

class ComponentRegistry;
struct UiMesh;

// Template type "Shadow": {"effectColor": [0, 0, 0, 0.5], "effectDistance": [1, -1],
// "useGraphicAlpha": true} (all optional). The distance is in canvas units, y up (the default falls to
// the lower right).
class Shadow : public Cloneable<Shadow> {
public:
    Shadow() = default;
    Shadow(const Shadow& other);
    ~Shadow() override;

    [[nodiscard]] glm::vec4 EffectColor() const { return m_color; }
    void SetEffectColor(glm::vec4 color);
    [[nodiscard]] glm::vec2 EffectDistance() const { return m_distance; }
    void SetEffectDistance(glm::vec2 distance);
    // The shadow's alpha is multiplied by each vertex's own alpha (a fading text fades its shadow).
    [[nodiscard]] bool UseGraphicAlpha() const { return m_useGraphicAlpha; }
    void SetUseGraphicAlpha(bool value);

    // Graphic only: puts the shadow copy in front of (so drawn before) the graphic's own vertices.
    void ModifyMesh(UiMesh& mesh) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend void RegisterShadow(ComponentRegistry& registry);
    void DirtyGraphic();

    glm::vec4 m_color{0.0f, 0.0f, 0.0f, 0.5f};
    glm::vec2 m_distance{1.0f, -1.0f};
    bool m_useGraphicAlpha = true;
};

void RegisterShadow(ComponentRegistry& registry);

}  // namespace platform
