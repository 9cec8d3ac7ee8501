// GraphicRaycaster: finds the graphics of one canvas under a screen point; replaceable per canvas.
#pragma once

#include <glm/vec2.hpp>

#include <vector>

#include "platform/core/Component.hpp"

namespace platform {

class Canvas;
class ComponentRegistry;
class GameObject;
class Graphic;
struct UiDrawItem;
struct UiDrawList;

struct UiRaycastHit {
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    int sortOrder = 0;  // the canvas's
    int depth = 0;      // index in the canvas's draw list (higher is in front)
    glm::vec2 screenPosition{0.0f};

    [[nodiscard]] GameObject& gameObject() const;
};

// Sits on a root canvas's object; a canvas without one receives no pointer events. The event system
// asks the raycasters of all enabled root canvases, highest sort order first, and takes the hits in the
// order they report them; the first hit is the pointer's target.
//
// To change how a canvas is hit, derive and override Raycast (call the base and filter, or use HitTest):
//   class KoGraphicRaycaster : public platform::Cloneable<KoGraphicRaycaster, platform::GraphicRaycaster>
//
// Template type "GraphicRaycaster" (no fields).
class GraphicRaycaster : public Cloneable<GraphicRaycaster> {
public:
    GraphicRaycaster() = default;
    GraphicRaycaster(const GraphicRaycaster& other) : Cloneable<GraphicRaycaster>(other) {}
    ~GraphicRaycaster() override;

    // The canvas on the same object (nullptr before Awake or without one).
    [[nodiscard]] Canvas* GetCanvas() const { return m_canvas; }

    // Appends the canvas's graphics under screenPoint, front-most first. The canvas's draw list has
    // been rebuilt for this call. Standard rule: every item that passes HitTest.
    virtual void Raycast(glm::vec2 screenPoint, std::vector<UiRaycastHit>& out);

    // The standard test of one listed graphic: a raycast target, active and enabled, not under a canvas
    // group that stops raycasts, inside its clip rectangle, inside its own rectangle (on its plane), and
    // accepted by its hit filter (Graphic::IsRaycastLocationValid).
    [[nodiscard]] static bool HitTest(const UiDrawList& list, const UiDrawItem& item, const Canvas& canvas,
                                      glm::vec2 screenPoint);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Canvas* m_canvas = nullptr;
};

void RegisterGraphicRaycaster(ComponentRegistry& registry);

}  // namespace platform
