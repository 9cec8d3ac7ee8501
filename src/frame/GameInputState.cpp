// GameInputState: press and release on the board during play, as drags and as taps.
#include "frame/GameInputState.hpp"

#include "frame/ClickDataProxy.hpp"
#include "frame/PlateDropArea.hpp"
#include "frame/PlayerInputMgr.hpp"
#include "frame/Send.hpp"
#include "frame/ToolMgr.hpp"
#include "platform/camera/Camera.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/input/Input.hpp"

#include <glm/geometric.hpp>

// Turns pointer presses and releases into PlayerClickDown and PlayerClickUp messages that carry a
// plate and a slot. A press is hit-tested and remembered; its release either ends a drag or, when
// the pointer barely moved and a fruit is up, leaves the fruit held for the next press. DrawTr of
// PlayerInputMgr is the shared sign that a fruit is up: it is read after the press message and
// cleared before the release message.
void GameInputState::Update() {
    PlayerInputMgr& input = PlayerInputMgr::Instance();
    if (m_tapHeld && input.DrawTr == nullptr) {
        // The lifted fruit is gone (put back by a prop, a restart or the end of the level).
        m_tapHeld = false;
    }
    const glm::vec2 pointer = platform::Input::PointerPosition();
    if (platform::Input::PointerDown()) {
        if (m_tapHeld) {
            m_tapHeld = false;
            // HasDown stays false for this press, so its release fails the check below and sends
            // no second PlayerClickUp.
            DropHeld(HitTest(true));
        } else {
            HasDown = true;
            m_pressed = HitTest();
            m_pressAt = pointer;
            m_wandered = false;
            Send::SendMsg(SendType::PlayerClickDown, {m_pressed.plateIndex, m_pressed.slotIndex});
        }
    }
    // Measured from the press point and latched: moving 9 pixels away and back is still a drag,
    // while exactly 8 is still a tap.
    if (HasDown && glm::distance(pointer, m_pressAt) > kTapSlop) {
        m_wandered = true;
    }
    if (platform::Input::PointerUp() && HasDown) {
        HasDown = false;
        if (!m_wandered && input.DrawTr != nullptr) {
            m_tapHeld = true;  // a tap lifted the fruit: it stays up until the next press
            return;
        }
        input.DrawTr = nullptr;
        Click(SendType::PlayerClickUp);
    }
}

void GameInputState::DropHeld(const ClickTarget& target) {
    PlayerInputMgr::Instance().DrawTr = nullptr;
    m_tapHeld = false;
    // For a fruit lifted from plate 2, a target on plate 2 or on no plate sends the pressed slot
    // back, while the drop area of plate 3 sends [3, -1].
    if ((!target.hitSlot && !target.onPlate) || target.plateIndex == m_pressed.plateIndex) {
        Send::SendMsg(SendType::PlayerClickUp, {m_pressed.plateIndex, m_pressed.slotIndex});
        return;
    }
    Send::SendMsg(SendType::PlayerClickUp, {target.plateIndex, target.slotIndex});
}

void GameInputState::LiftAt(const ClickTarget& target) {
    HasDown = false;
    m_pressed = target;
    Send::SendMsg(SendType::PlayerClickDown, {target.plateIndex, target.slotIndex});
    m_tapHeld = PlayerInputMgr::Instance().DrawTr != nullptr;
}

void GameInputState::Click(SendType msg) {
    ClickTarget target = HitTest(msg == SendType::PlayerClickUp);
    Send::SendMsg(msg, {target.plateIndex, target.slotIndex});
}

ClickTarget GameInputState::HitTest(bool forDrop) {
    ClickTarget target;
    const glm::vec2 pointer = platform::Input::PointerPosition();
    // Returns before the drop fallback too, so a release over the UI never lands on a plate behind
    // it.
    if (ToolMgr::Instance().ScenePosOnUI(pointer)) {
        return target;
    }
    platform::GameObject* hit = ToolMgr::Instance().ClickObj();
    if (hit != nullptr) {
        if (const auto* proxy = hit->GetComponent<ClickDataProxy>()) {
            target.plateIndex = proxy->PlateIndex;
            target.slotIndex = proxy->SelfIndex;
            target.hitSlot = true;
        }
    }
    if (forDrop && !target.hitSlot) {
        DropOnPlate(pointer, target);
    }
    return target;
}

void GameInputState::DropOnPlate(glm::vec2 screen, ClickTarget& target) {
    const platform::Camera* camera = platform::Camera::Main();
    if (camera == nullptr) {
        return;
    }
    const int plate = PlateDropArea::PlateUnder(*camera, screen);
    if (plate >= 0) {
        target.plateIndex = plate;
        target.slotIndex = -1;
        target.onPlate = true;
    }
}
