// Canvas: the root of a UI tree: screen-overlay canvases scaled from a reference resolution, world-space
// canvases placed in the 3D scene, their sort order and the per-frame list of graphics to draw and hit.
#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <vector>

#include "platform/core/Component.hpp"
#include "platform/ui/CanvasScaler.hpp"
#include "platform/ui/UiDrawList.hpp"
#include "platform/ui/UiEventCamera.hpp"

namespace platform {

class ComponentRegistry;
class GraphicRaycaster;
class RectTransform;
class Transform;

enum class CanvasRenderMode { ScreenSpaceOverlay, WorldSpace };

// Screen-overlay canvas: its RectTransform is sized to screen / scale factor (canvas units; 1080x1920
// reference pixels by default) and its object is placed so that world space under it is screen pixels
// with the origin at the bottom-left and y up: Transform::Position() of any UI object under it is that
// object's pivot in those pixels (screen point = (x, Screen::Height() - y)). Do not move or scale an
// overlay canvas object yourself; it is put back on the next layout read.
//
// World-space canvas: placed, rotated and scaled by its own Transform like any 3D object; its
// RectTransform's sizeDelta is its size in canvas units and the Transform scale turns canvas units into
// world units (a 100-unit badge at scale 0.01 is one world unit wide). Hit tests and screen rectangles go
// through its event camera (SetEventCamera, else the process-wide default set by the game's camera code).
//
// A Canvas under another canvas is part of that one (no scaling or sort order of its own).
//
// Template type "Canvas", every field optional:
//   {"type": "Canvas", "renderMode": "ScreenSpaceOverlay" | "WorldSpace", "sortOrder": 0,
//    "referenceResolution": [1080, 1920], "screenMatchMode": "Expand" | "MatchWidthOrHeight" | "Shrink",
//    "matchWidthOrHeight": 0}
class Canvas : public Cloneable<Canvas> {
public:
    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
    // Root canvases draw from the lowest order up; equal orders in the order they were enabled. The event
    // system asks the highest first.
    int sortOrder = 0;
    CanvasScalerSettings scaler;

    Canvas() = default;
    Canvas(const Canvas& other);
    ~Canvas() override;

    // Enabled root canvases in draw order (back to front), written into out (cleared first).
    static void RootCanvases(std::vector<Canvas*>& out);

    [[nodiscard]] bool IsRootCanvas() const;
    [[nodiscard]] bool IsScreenSpace() const { return renderMode == CanvasRenderMode::ScreenSpaceOverlay; }
    // Screen pixels per canvas unit (screen overlay; 1 for world canvases).
    [[nodiscard]] float ScaleFactor();
    [[nodiscard]] RectTransform& rectTransform() const;

    // World point -> screen pixels. False for a world canvas without a usable event camera.
    bool WorldToScreen(glm::vec3 world, glm::vec2& screen) const;
    // The world-space ray under a screen point.
    bool ScreenPointToRay(glm::vec2 screen, glm::vec3& origin, glm::vec3& direction) const;
    // The point of the plane of that transform's rectangle (its local z = 0) under a screen point, in its
    // local units. False when the ray misses the plane. Uses the Transform as it is: read the object's
    // RectTransform::Rect() first when its layout may have changed.
    bool ScreenToLocal(const Transform& space, glm::vec2 screen, glm::vec2& local) const;
    // Maps world space to what Graphic::Mesh holds: screen pixels (y down, z 0) or world units.
    [[nodiscard]] glm::mat4 WorldToOutput() const;

    void SetEventCamera(UiEventCamera camera) { m_eventCamera = std::move(camera); }
    // Used by world canvases that have no camera of their own.
    static void SetDefaultEventCamera(UiEventCamera camera);

    // Walks the canvas's tree (active objects only) and lists its graphics in draw order with their
    // canvas-group state and clip rectangles; tells each graphic its canvas, depth and inherited alpha.
    // Cheap (a walk and a table look-up per object); call it once per use per frame.
    const UiDrawList& BuildDrawList();
    // What the last BuildDrawList produced.
    [[nodiscard]] const UiDrawList& DrawList() const { return m_drawList; }
    // The raycaster on this canvas's object, or nullptr (a canvas without one gets no pointer events).
    [[nodiscard]] GraphicRaycaster* Raycaster() const;

    // RectTransform only: whether this canvas sizes its rectangle, and doing so (returns the size).
    [[nodiscard]] bool DrivesRectTransform() const;
    glm::vec2 SyncScreen();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct WalkState;
    void Walk(const Transform& node, WalkState state);
    void PlaceOnScreen(glm::vec2 screen);

    RectTransform* m_rect = nullptr;
    UiEventCamera m_eventCamera;
    UiDrawList m_drawList;
    float m_scale = 1.0f;
    glm::vec2 m_screen{0.0f};
    CanvasScalerSettings m_syncedScaler;
    glm::vec2 m_size{0.0f};
    uint64_t m_enableSerial = 0;
};

void RegisterCanvas(ComponentRegistry& registry);

}  // namespace platform
