// MeshRenderer: draws one generated mesh (see Mesh.hpp) with a lit colour material, optionally over a soft
// blob shadow on the floor.
#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <memory>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/render/Mesh.hpp"

namespace platform {

class TemplateFields;

// Colours are sRGB 0..1 with straight alpha; an alpha below 1 draws the mesh see-through, after the opaque
// ones.
struct Material {
    glm::vec4 color{1.0f};
    // The colour at the mesh's top; the material blends from color (bottom) to it over the mesh's height.
    // Equal to color when there is no gradient.
    glm::vec4 topColor{1.0f};
    // Added unlit (glows, always-bright parts).
    glm::vec3 emission{0.0f};
    // 0 matte .. 1 glossy highlight.
    float gloss = 0.2f;
};

// A blurred disc on the floor plane under the object's origin, fading as the object rises.
struct BlobShadow {
    bool enabled = false;
    // Diameter in world units at the object's scale 1; 0 takes the footprint: an ellipse as wide and deep as
    // the mesh (turned with it), or the sprite's width.
    float size = 0.0f;
    float opacity = 0.18f;
    // The height of the surface it lies on, in the object's parent's space (a plate's shadow on its table);
    // without one it lies on RenderSettings::floorHeight.
    bool hasPlane = false;
    float plane = 0.0f;
};

// Template JSON ("type": "MeshRenderer"):
//   "mesh": "box" | "roundedBox" | "cylinder" | "sphere" | "quad" | "torus"   (default "box")
//   "size": [x, y, z], "radius": r, "height": h, "bevel": b, "tube": t, "segments": n  (see MeshSpec)
//   "color": colour, "topColor": colour (gradient), "emission": colour, "gloss": 0..1
//   "shadow": bool, "shadowSize": diameter, "shadowOpacity": 0..1, "shadowPlane": height (see BlobShadow)
//   "backdrop": bool (default false)
class MeshRenderer : public Cloneable<MeshRenderer> {
public:
    MeshRenderer() = default;
    MeshRenderer(const MeshRenderer& other)
        : Cloneable<MeshRenderer>(other),
          mesh(other.mesh),
          material(other.material),
          shadow(other.shadow),
          backdrop(other.backdrop) {}
    ~MeshRenderer() override;

    MeshSpec mesh;
    Material material;
    BlobShadow shadow;
    // Part of the backdrop (a floor, a wall): on a display wider than the game's column it is drawn on in
    // the bands beside the column, darkened (Renderer), so the room goes on where the game stops.
    bool backdrop = false;

    // Sets color and topColor together (a plain colour).
    void SetColor(glm::vec4 color) { material.color = material.topColor = color; }

    // Every MeshRenderer that is active and enabled now, in no particular order.
    [[nodiscard]] static const std::vector<MeshRenderer*>& Live();
    [[nodiscard]] static std::unique_ptr<MeshRenderer> FromFields(TemplateFields& fields);

    // Renderer only: its cached mesh for this spec.
    mutable int m_meshSlot = -1;
    mutable MeshSpec m_meshSlotSpec;
    mutable MeshDetail m_meshSlotDetail;
    int m_liveIndex = -1;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace platform
