// Graphic: the base of everything a canvas draws: colour, raycast target, the mesh it emits and the
// dirty tracking that rebuilds that mesh only when something changed.
#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <cstdint>

#include "platform/animation/AnimatedColor.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Watched.hpp"
#include "platform/ui/UiMesh.hpp"
#include "platform/ui/UiRect.hpp"

namespace platform {

class Canvas;
class RectTransform;
class TemplateFields;
struct Sprite;

// Draw order is hierarchy order within the canvas (see UiDrawList). A graphic needs a RectTransform on
// its object; Awake adds a default one (100x100, centred) if there is none.
//
// Subclasses emit their geometry in OnPopulateMesh, in the local rectangle space of their RectTransform
// (canvas units, y up, origin at the pivot), and call SetVerticesDirty whenever a setting that shapes it
// changes. The rectangle's size, the colour and the Shadow on the object are tracked here.
class Graphic : public Component, public AnimatedColor {
public:
    ~Graphic() override;

    // Animator colour and alpha tracks drive Color().
    [[nodiscard]] glm::vec4 AnimationColor() const override { return m_color; }
    void SetAnimationColor(glm::vec4 color) override { SetColor(color); }

    [[nodiscard]] glm::vec4 Color() const { return m_color; }
    void SetColor(glm::vec4 color);
    // Only raycast targets are hit by the event system (and so can block what lies beneath).
    [[nodiscard]] bool RaycastTarget() const { return m_raycastTarget; }
    void SetRaycastTarget(bool value) { m_raycastTarget = value; }
    // A colour multiplier applied on top of Color() (a button's state tint); not part of the settings.
    [[nodiscard]] glm::vec4 Tint() const { return m_tint; }
    void SetTint(glm::vec4 tint);

    [[nodiscard]] RectTransform& rectTransform() const;
    // The canvas, depth (index in its draw list) and inherited alpha from the last canvas walk that
    // listed this graphic; nullptr / -1 before any.
    [[nodiscard]] Canvas* GetCanvas() const { return m_canvas.Get(); }
    [[nodiscard]] int Depth() const { return m_depth; }
    [[nodiscard]] float InheritedAlpha() const { return m_inheritedAlpha; }

    // The sprite the mesh samples (uv 0..1 over its rectangle), or nullptr for plain colour.
    [[nodiscard]] virtual const Sprite* MainSprite() const { return nullptr; }
    // Hit filter, asked for points inside the rectangle (screen pixels); false lets the point through.
    [[nodiscard]] virtual bool IsRaycastLocationValid(glm::vec2 screenPoint) const {
        (void)screenPoint;
        return true;
    }
    // The screen point on this graphic's plane in its local rectangle space; false off any canvas.
    bool ScreenPointToLocal(glm::vec2 screenPoint, glm::vec2& local) const;

    // Geometry must be rebuilt before the next draw.
    void SetVerticesDirty() { m_geometryDirty = true; }
    // The geometry in local rectangle space (rebuilt when dirty or when the rectangle changed).
    const UiMesh& LocalMesh();
    // The geometry as the renderer draws it: screen pixels (y down) on a screen canvas, world units on a
    // world canvas, colours multiplied by the tint and the inherited alpha. Rebuilt only when the local
    // geometry, the placement or the alpha changed.
    const UiMesh& Mesh();
    // How many times the local geometry was rebuilt (tests and benchmarks check the caching).
    [[nodiscard]] uint64_t GeometryBuilds() const { return m_geometryBuilds; }

    // Template factories: the fields every graphic type reads, "color" (default: the current colour)
    // and "raycastTarget" (default true).
    void ReadGraphicFields(TemplateFields& fields);

protected:
    Graphic() = default;
    // Copies the settings (colour, raycast target); caches start empty.
    Graphic(const Graphic& other);

    // Default: the rectangle in the graphic's colour.
    virtual void OnPopulateMesh(UiMesh& mesh);
    // Asked before reusing the geometry: true when something only the subclass can see changed.
    [[nodiscard]] virtual bool GeometryStale() const { return false; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Canvas;

    glm::vec4 m_color{1.0f};
    bool m_raycastTarget = true;
    glm::vec4 m_tint{1.0f};

    RectTransform* m_rect = nullptr;
    Watched<Canvas> m_canvas;
    int m_depth = -1;
    float m_inheritedAlpha = 1.0f;

    bool m_geometryDirty = true;
    UiRect m_builtRect;
    uint64_t m_geometryBuilds = 0;
    UiMesh m_local;

    uint64_t m_outputOf = 0;  // m_geometryBuilds the output was made from
    glm::mat4 m_outputMatrix{0.0f};
    glm::vec4 m_outputMultiplier{-1.0f};
    UiMesh m_output;
};

}  // namespace platform
