// GameInputState: press and release on the board during play.
#include "frame/GameInputState.hpp"

#include "frame/ClickDataProxy.hpp"
#include "frame/PlateDropArea.hpp"
#include "frame/Send.hpp"
#include "frame/ToolMgr.hpp"
#include "platform/camera/Camera.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/input/Input.hpp"

void GameInputState::Update() {
    TrackPointer();
}

void GameInputState::Click(SendType msg) {
    ClickTarget target = HitTest(msg == SendType::PlayerClickUp);
    Send::SendMsg(msg, {target.plateIndex, target.slotIndex});
}

ClickTarget GameInputState::HitTest(bool forDrop) {
    ClickTarget target;
    const glm::vec2 pointer = platform::Input::PointerPosition();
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
