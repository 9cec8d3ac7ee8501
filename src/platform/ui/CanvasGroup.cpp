// CanvasGroup: registration and the ancestor walk used by controls.
#include "platform/ui/CanvasGroup.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/resources/ComponentRegistry.hpp"
#include "platform/resources/TemplateFields.hpp"
#include "platform/ui/UiRegistry.hpp"

namespace platform {

// Enabled groups enter themselves in UiRegistry as their object's group and take themselves out
// when disabled, and the interaction query reads only those entries. A disabled group therefore
// neither blocks its subtree nor ends the walk towards the root. Alpha and blocksRaycasts play no
// part in the query.
CanvasGroup::~CanvasGroup() = default;

void CanvasGroup::OnEnable() {
    UiRegistry::Add(gameObject(), &UiNode::group, this);
}

void CanvasGroup::OnDisable() {
    UiRegistry::Remove(gameObject(), &UiNode::group, this);
}

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    for (const Transform* at = &object.transform(); at != nullptr; at = at->Parent()) {
        const UiNode* node = UiRegistry::Find(&at->gameObject());
        if (node == nullptr || node->group == nullptr) {
            continue;
        }
        // Tested before ignoreParentGroups, so a group that sets ignoreParentGroups can still
        // block itself. With interactable true and ignoreParentGroups true, the walk ends with
        // true even under a parent that is not interactable.
        if (!node->group->interactable) {
            return false;
        }
        if (node->group->ignoreParentGroups) {
            return true;
        }
    }
    return true;
}

void RegisterCanvasGroup(ComponentRegistry& registry) {
    registry.Register<CanvasGroup>("CanvasGroup", [](TemplateFields& fields) {
        auto group = std::make_unique<CanvasGroup>();
        group->alpha = fields.Get<float>("alpha", 1.0f);
        if (group->alpha < 0.0f || group->alpha > 1.0f) {
            fields.Error("alpha", "must be within 0..1");
        }
        group->interactable = fields.Get<bool>("interactable", true);
        group->blocksRaycasts = fields.Get<bool>("blocksRaycasts", true);
        group->ignoreParentGroups = fields.Get<bool>("ignoreParentGroups", false);
        return group;
    });
}

}  // namespace platform
