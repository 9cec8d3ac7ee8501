// GameInputState: press and release on the board during play.
#include "frame/GameInputState.hpp"

#include "frame/ClickDataProxy.hpp"
#include "frame/Send.hpp"
#include "frame/ToolMgr.hpp"
#include "platform/core/GameObject.hpp"

void GameInputState::Update() {
    TrackPointer();
}

void GameInputState::Click(SendType msg) {
    ClickTarget target = HitTest();
    Send::SendMsg(msg, {target.plateIndex, target.slotIndex});
}

ClickTarget GameInputState::HitTest() {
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
