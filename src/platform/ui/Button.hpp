// Button: a clickable control with state tints on its target graphic and click listeners.
#pragma once

#include <glm/vec4.hpp>

#include <string>

#include "platform/core/Component.hpp"
#include "platform/core/Watched.hpp"
#include "platform/ui/PointerEvents.hpp"
#include "platform/ui/UiAction.hpp"

namespace platform {

class ComponentRegistry;
class Graphic;

// Tints multiply the target graphic's colour (Graphic::SetTint); the graphic's own colour is untouched.
struct ColorBlock {
    glm::vec4 normalColor{1.0f, 1.0f, 1.0f, 1.0f};
    glm::vec4 highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1.0f;
};

enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

// Clicked by the event system (press and release over it, see StepUiEvents) or by Press(). Clicks are
// ignored while it is not interactable: its own flag off, or a canvas group above it not interactable.
// The tint follows the state at the end of each frame (LateUpdate) and switches at once (no fade).
//
// Template type "Button", every field optional:
//   {"type": "Button", "interactable": true, "targetGraphic": "child/path" (default: the graphic on the
//    button's own object), "normalColor": ..., "highlightedColor": ..., "pressedColor": ...,
//    "disabledColor": ..., "colorMultiplier": 1}
class Button : public Cloneable<Button>,
               public PointerDownHandler,
               public PointerUpHandler,
               public PointerClickHandler,
               public PointerEnterHandler,
               public PointerExitHandler {
public:
    // Listeners added by code; never copied with the button.
    UiAction<> onClick;
    ColorBlock colors;

    Button() = default;
    Button(const Button& other);
    ~Button() override;

    [[nodiscard]] bool Interactable() const { return m_interactable; }
    void SetInteractable(bool interactable);
    // Its own flag and every canvas group above it.
    [[nodiscard]] bool IsInteractable() const;

    [[nodiscard]] Graphic* TargetGraphic() const;
    void SetTargetGraphic(Graphic* graphic);
    [[nodiscard]] SelectionState CurrentState() const;

    // A click from code: invokes onClick when active and interactable.
    void Press();
    // Called for every click of the player's pointer that a button takes (before its listeners): the
    // game's tap sound. nullptr for none.
    static void SetClickFeedback(void (*feedback)());

    void OnPointerDown(PointerEventData& event) override;
    void OnPointerUp(PointerEventData& event) override;
    void OnPointerClick(PointerEventData& event) override;
    void OnPointerEnter(PointerEventData& event) override;
    void OnPointerExit(PointerEventData& event) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    friend void RegisterButton(ComponentRegistry& registry);
    void ApplyTint();

    bool m_interactable = true;
    std::string m_targetPath;
    Watched<Graphic> m_target;
    bool m_pressed = false;
    bool m_hovered = false;
    bool m_tintApplied = false;
    glm::vec4 m_appliedTint{1.0f};
};

void RegisterButton(ComponentRegistry& registry);

}  // namespace platform
