// CanvasGroup: alpha, interactability and raycast blocking for a whole UI subtree.
#pragma once

#include <string_view>

#include "platform/animation/AnimatedColor.hpp"
#include "platform/core/Component.hpp"

namespace platform {

class ComponentRegistry;
class GameObject;

// Nested groups combine: alphas multiply down the tree, and interactable / blocksRaycasts are false under
// any group that says false, up to the first group with ignoreParentGroups (which starts afresh). A
// group's alpha 0 still blocks raycasts; turn blocksRaycasts off to let taps through.
//
// Template type "CanvasGroup": {"alpha": 1, "interactable": true, "blocksRaycasts": true,
// "ignoreParentGroups": false} (all optional).
class CanvasGroup : public Cloneable<CanvasGroup>, public AnimatedColor {
public:
    float alpha = 1.0f;  // 0..1
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    CanvasGroup() = default;
    CanvasGroup(const CanvasGroup& other) = default;
    ~CanvasGroup() override;

    // Animator alpha tracks drive alpha (its colour reads as white with that alpha); target name
    // "CanvasGroup".
    [[nodiscard]] glm::vec4 AnimationColor() const override { return {1.0f, 1.0f, 1.0f, alpha}; }
    void SetAnimationColor(glm::vec4 color) override { alpha = color.a; }
    [[nodiscard]] float AnimationAlpha() const override { return alpha; }
    void SetAnimationAlpha(float value) override { alpha = value; }
    [[nodiscard]] std::string_view AnimationTargetName() const override { return "CanvasGroup"; }

    // Whether the enabled groups on object and its ancestors allow interaction.
    [[nodiscard]] static bool AllowsInteraction(const GameObject& object);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

void RegisterCanvasGroup(ComponentRegistry& registry);

}  // namespace platform
