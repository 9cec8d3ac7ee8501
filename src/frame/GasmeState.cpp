// GasmeState: press and release on the board during play.
#include "frame/GasmeState.hpp"

#include "frame/ClickDataProxy.hpp"
#include "frame/PlayerInputMgr.hpp"
#include "frame/Send.hpp"
#include "frame/ToolMgr.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/input/Input.hpp"

// Sends each press on the board as PlayerClickDown and the release that follows it as
// PlayerClickUp, both hit-tested at the pointer's position at that moment. HasDown pairs the two,
// so a release whose press was not seen here sends nothing.
void GasmeState::Update() {
    if (platform::Input::PointerDown()) {
        HasDown = true;
        Click(SendType::PlayerClickDown);
    }
    if (platform::Input::PointerUp() && HasDown) {
        HasDown = false;
        // Cleared before the message goes out, so a handler of PlayerClickUp already finds no
        // fruit in DrawTr.
        PlayerInputMgr::Instance().DrawTr = nullptr;
        Click(SendType::PlayerClickUp);
    }
}

void GasmeState::Click(SendType msg) {
    ClickTarget target = HitTest();
    Send::SendMsg(msg, {target.plateIndex, target.slotIndex});
}

ClickTarget GasmeState::HitTest() {
    ClickTarget target;
    platform::GameObject* hit = ToolMgr::Instance().ClickObj();
    if (hit == nullptr) {
        return target;
    }
    if (const auto* proxy = hit->GetComponent<ClickDataProxy>()) {
        target.plateIndex = proxy->PlateIndex;
        target.slotIndex = proxy->SelfIndex;
        target.hitSlot = true;
    }
    return target;
}
