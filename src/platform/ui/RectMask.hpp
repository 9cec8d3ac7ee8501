// RectMask: clips everything under its object to its rectangle (drawing and hit tests), e.g. the viewport
// of a scroll view.
#pragma once

#include "platform/core/Component.hpp"

namespace platform {

class ComponentRegistry;
class RectTransform;

// The clip rectangle is the axis-aligned screen bounds of the object's RectTransform, cut by any mask
// above it; it reaches the renderer as UiDrawItem::clip (a scissor rectangle). Screen canvases only:
// under a world-space canvas it is ignored. Graphics outside it are still listed; points outside it hit
// nothing beneath the mask.
//
// Template type "RectMask" (no fields).
class RectMask : public Cloneable<RectMask> {
public:
    RectMask() = default;
    RectMask(const RectMask& other) : Cloneable<RectMask>(other) {}
    ~RectMask() override;

    // The rectangle that clips (valid after Awake).
    [[nodiscard]] RectTransform* rectTransform() const { return m_rect; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    RectTransform* m_rect = nullptr;
};

void RegisterRectMask(ComponentRegistry& registry);

}  // namespace platform
