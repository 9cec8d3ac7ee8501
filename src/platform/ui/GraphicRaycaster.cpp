// GraphicRaycaster: the standard graphic hit test, back to front over the canvas's draw list.
#include "platform/ui/GraphicRaycaster.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/resources/ComponentRegistry.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/UiRegistry.hpp"

namespace platform {

// Finds which graphics of a canvas lie under a screen point. Awake looks up the canvas on the same
// object, and enabling registers the raycaster in UiRegistry. Raycast then walks the canvas's draw
// list from its last item to its first, so hits come out front-most first, and HitTest decides on
// each item.
GameObject& UiRaycastHit::gameObject() const {
    return graphic->gameObject();
}

GraphicRaycaster::~GraphicRaycaster() = default;

void GraphicRaycaster::Awake() {
    m_canvas = gameObject().GetComponent<Canvas>();
    if (m_canvas == nullptr) {
        Log::Warning("GraphicRaycaster on '{}': the object has no Canvas; it hits nothing",
                     gameObject().Name());
    }
}

void GraphicRaycaster::OnEnable() {
    UiRegistry::Add(gameObject(), &UiNode::raycaster, this);
}

void GraphicRaycaster::OnDisable() {
    UiRegistry::Remove(gameObject(), &UiNode::raycaster, this);
}

bool GraphicRaycaster::HitTest(const UiDrawList& list, const UiDrawItem& item, const Canvas& canvas,
                               glm::vec2 screenPoint) {
    const Graphic& graphic = *item.graphic;
    if (!item.blocksRaycasts || !graphic.RaycastTarget() || !graphic.IsActiveAndEnabled()) {
        return false;
    }
    // A negative clip means the item has no clip rectangle; otherwise it indexes this list's
    // clips, so item and list must belong together.
    if (item.clip >= 0 && !list.clips[static_cast<size_t>(item.clip)].Contains(screenPoint)) {
        return false;
    }
    // The rectangle first: reading it brings the layout, and so the Transform, up to date.
    UiRect rect = graphic.rectTransform().Rect();
    glm::vec2 local;
    // The order matters: local is read only after ScreenToLocal has succeeded.
    if (!canvas.ScreenToLocal(graphic.transform(), screenPoint, local) || !rect.Contains(local)) {
        return false;
    }
    // The virtual filter comes last, so overrides are asked only about points already inside the
    // rectangle.
    return graphic.IsRaycastLocationValid(screenPoint);
}

void GraphicRaycaster::Raycast(glm::vec2 screenPoint, std::vector<UiRaycastHit>& out) {
    if (m_canvas == nullptr) {
        return;
    }
    const UiDrawList& list = m_canvas->DrawList();
    // The decrement sits in the condition because i is unsigned: three items give 2, 1, 0, and an
    // empty list gives no pass.
    for (size_t i = list.items.size(); i-- > 0;) {
        const UiDrawItem& item = list.items[i];
        if (HitTest(list, item, *m_canvas, screenPoint)) {
            out.push_back({item.graphic, m_canvas, m_canvas->sortOrder, static_cast<int>(i), screenPoint});
        }
    }
}

void RegisterGraphicRaycaster(ComponentRegistry& registry) {
    registry.Register<GraphicRaycaster>("GraphicRaycaster");
}

}  // namespace platform
