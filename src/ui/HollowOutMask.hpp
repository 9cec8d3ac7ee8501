// HollowOutMask: a UI graphic that darkens its rectangle except for a rectangular hole, and lets taps
// through the hole only.
#pragma once

#include "platform/core/Watched.hpp"
#include "platform/ui/CustomMeshGraphic.hpp"

#include <glm/vec2.hpp>

#include <string>

namespace platform {
class ComponentRegistry;
class RectTransform;
}  // namespace platform

// With a hole (inner_trans set) it draws a frame of 8 triangles around it in its colour and blocks taps
// everywhere but inside the hole; without one it is a plain rectangle that blocks everywhere.
// Corner points are in its own rectangle space (canvas units, y up, origin at its pivot). They are
// computed when it wakes, whenever its geometry is rebuilt (its rectangle changed size or SetInner was
// called) and, with realtimeRefresh, every frame (a hole that moves).
//
// Template type "HollowOutMask": {"color": ..., "raycastTarget": true, "inner": "child/path" (the hole's
// rectangle, a descendant), "realtimeRefresh": false} (all optional).
class HollowOutMask : public platform::Cloneable<HollowOutMask, platform::CustomMeshGraphic> {
public:
    platform::Watched<platform::RectTransform> inner_trans;
    platform::RectTransform* outer_trans = nullptr;
    glm::vec2 inner_rt{0.0f};
    glm::vec2 inner_lb{0.0f};
    glm::vec2 outer_rt{0.0f};
    glm::vec2 outer_lb{0.0f};
    bool realtimeRefresh = false;

    HollowOutMask() = default;
    // Copies the settings (colour, realtimeRefresh, the hole's path); rectangles are looked up again.
    HollowOutMask(const HollowOutMask& other);
    ~HollowOutMask() override;

    // Makes that rectangle the hole (nullptr: no hole) and redraws.
    void SetInner(platform::RectTransform* inner);
    // Recomputes the corner points and asks for a redraw.
    void RefreshView();
    [[nodiscard]] bool HasHole() const;

    // True (the tap is blocked) outside the hole; always true without one.
    [[nodiscard]] bool IsRaycastLocationValid(glm::vec2 screenPoint) const override;

protected:
    void Awake() override;
    void Update() override;
    void OnPopulateMesh(platform::UiMesh& mesh) override;

private:
    friend void RegisterHollowOutMask(platform::ComponentRegistry& registry);
    void ComputeBounds();

    std::string m_innerPath;
};

void RegisterHollowOutMask(platform::ComponentRegistry& registry);
