// UiComponents: the one list of UI template types.
#include "platform/ui/UiComponents.hpp"

#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/CustomMeshGraphic.hpp"
#include "platform/ui/GraphicRaycaster.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/PointerTrigger.hpp"
#include "platform/ui/RectMask.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/RecyclingList.hpp"
#include "platform/ui/ScrollRect.hpp"
#include "platform/ui/Shadow.hpp"
#include "platform/ui/Text.hpp"

namespace platform {

// Passes the given registry to the registration function of each UI component type in turn, so
// that a single call makes the whole set available to templates; a new UI type joins the set by
// adding its call here.
void RegisterUiComponents(ComponentRegistry& registry) {
    RegisterRectTransform(registry);
    RegisterCanvas(registry);
    RegisterGraphicRaycaster(registry);
    RegisterCanvasGroup(registry);
    RegisterRectMask(registry);
    RegisterImage(registry);
    RegisterText(registry);
    RegisterShadow(registry);
    RegisterCustomMeshGraphic(registry);
    RegisterButton(registry);
    // One call for both "PointerTrigger" and "DragTrigger".
    RegisterPointerTriggers(registry);
    RegisterScrollRect(registry);
    RegisterRecyclingList(registry);
}

}  // namespace platform
