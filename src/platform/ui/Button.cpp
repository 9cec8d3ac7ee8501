// Button: click delivery, interactability and the state tint.
#include "platform/ui/Button.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/resources/ComponentRegistry.hpp"
#include "platform/resources/TemplateFields.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/Graphic.hpp"

namespace platform {

// Turns pointer events and interactability into a state, and that state into a tint on a watched
// Graphic. The pointer handlers record pressed and hovered, CurrentState ranks them, and ApplyTint
// pushes a colour only when it differs from the last one pushed. LateUpdate repeats that to pick
// up changes nobody reports, such as a canvas group above. Clicks run separately, from
// OnPointerClick through the shared feedback to Press. A copy takes the target path but not the
// resolved target, so its own Awake looks one up.
Button::Button(const Button& other)
    : Cloneable<Button>(other),
      PointerDownHandler(),
      PointerUpHandler(),
      PointerClickHandler(),
      PointerEnterHandler(),
      PointerExitHandler(),
      colors(other.colors),
      m_interactable(other.m_interactable),
      m_targetPath(other.m_targetPath) {}

Button::~Button() = default;

void Button::Awake() {
    // A target set from code before Awake wins over the path.
    if (m_target != nullptr) {
        return;
    }
    GameObject* holder = &gameObject();
    if (!m_targetPath.empty()) {
        holder = gameObject().Find(m_targetPath);
        if (holder == nullptr) {
            Log::Warning("Button '{}': no target graphic object '{}'", gameObject().Name(), m_targetPath);
        }
    }
    // A path that finds nothing leaves the target null instead of falling back to the button's own
    // graphic; ApplyTint then does nothing.
    SetTargetGraphic(holder != nullptr ? holder->GetComponent<Graphic>() : nullptr);
}

void Button::OnEnable() {
    m_pressed = false;
    m_hovered = false;
    ApplyTint();
}

void Button::OnDisable() {
    m_pressed = false;
    m_hovered = false;
    if (Graphic* target = TargetGraphic()) {
        target->SetTint(glm::vec4(1.0f));
    }
    // The graphic is back to white, so m_appliedTint no longer describes it. Without this,
    // re-enabling in the same state would skip the push.
    m_tintApplied = false;
}

void Button::LateUpdate() {
    ApplyTint();
}

void Button::SetInteractable(bool interactable) {
    m_interactable = interactable;
    // While disabled the graphic keeps the white tint from OnDisable; OnEnable applies the new
    // state later.
    if (IsActiveAndEnabled()) {
        ApplyTint();
    }
}

bool Button::IsInteractable() const {
    return m_interactable && CanvasGroup::AllowsInteraction(gameObject());
}

Graphic* Button::TargetGraphic() const {
    return m_target.Get();
}

void Button::SetTargetGraphic(Graphic* graphic) {
    if (Graphic* old = TargetGraphic(); old != nullptr && old != graphic) {
        old->SetTint(glm::vec4(1.0f));
    }
    m_target = graphic;
    m_tintApplied = false;
}

// Disabled outranks pressed, and pressed outranks hovered. The flags stay set underneath, so a
// button made interactable again during a press shows as pressed.
SelectionState Button::CurrentState() const {
    if (!IsInteractable()) {
        return SelectionState::Disabled;
    }
    if (m_pressed) {
        return SelectionState::Pressed;
    }
    return m_hovered ? SelectionState::Highlighted : SelectionState::Normal;
}

void Button::ApplyTint() {
    Graphic* target = TargetGraphic();
    if (target == nullptr) {
        return;
    }
    glm::vec4 tint = colors.normalColor;
    switch (CurrentState()) {
        case SelectionState::Normal:
            break;
        case SelectionState::Highlighted:
            tint = colors.highlightedColor;
            break;
        case SelectionState::Pressed:
            tint = colors.pressedColor;
            break;
        case SelectionState::Disabled:
            tint = colors.disabledColor;
            break;
    }
    // Scales alpha too: the default disabled alpha of 0.5 with a multiplier of 2 becomes 1.
    tint *= colors.colorMultiplier;
    if (!m_tintApplied || tint != m_appliedTint) {
        target->SetTint(tint);
        m_appliedTint = tint;
        m_tintApplied = true;
    }
}

void Button::Press() {
    if (IsActiveAndEnabled() && IsInteractable()) {
        onClick.Invoke();
    }
}

void Button::OnPointerDown(PointerEventData&) {
    // A press that starts while not interactable is not recorded, but a release clears the flag in
    // either case.
    if (IsInteractable()) {
        m_pressed = true;
        ApplyTint();
    }
}

void Button::OnPointerUp(PointerEventData&) {
    m_pressed = false;
    ApplyTint();
}

namespace {
void (*g_clickFeedback)() = nullptr;
}  // namespace

void Button::SetClickFeedback(void (*feedback)()) {
    g_clickFeedback = feedback;
}

void Button::OnPointerClick(PointerEventData&) {
    if (g_clickFeedback != nullptr && IsActiveAndEnabled() && IsInteractable()) {
        g_clickFeedback();
    }
    // Press checks the conditions again, so feedback that disables the button also stops the
    // listeners.
    Press();
}

void Button::OnPointerEnter(PointerEventData&) {
    m_hovered = true;
    ApplyTint();
}

void Button::OnPointerExit(PointerEventData&) {
    m_hovered = false;
    ApplyTint();
}

void RegisterButton(ComponentRegistry& registry) {
    registry.Register<Button>("Button", [](TemplateFields& fields) {
        auto button = std::make_unique<Button>();
        button->m_interactable = fields.Get<bool>("interactable", true);
        button->m_targetPath = fields.ChildPath("targetGraphic");
        ColorBlock& c = button->colors;
        c.normalColor = fields.Color("normalColor", c.normalColor);
        c.highlightedColor = fields.Color("highlightedColor", c.highlightedColor);
        c.pressedColor = fields.Color("pressedColor", c.pressedColor);
        c.disabledColor = fields.Color("disabledColor", c.disabledColor);
        c.colorMultiplier = fields.Get<float>("colorMultiplier", c.colorMultiplier);
        return button;
    });
}

}  // namespace platform
