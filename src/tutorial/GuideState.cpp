// GuideState: press and release on the board during the guided first level.
#include "tutorial/GuideState.hpp"

#include "frame/ClickDataProxy.hpp"
#include "frame/GameStateMgr.hpp"
#include "frame/Send.hpp"
#include "platform/camera/Camera.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/input/Input.hpp"
#include "platform/physics/Physics.hpp"
#include "tutorial/GuideMgr.hpp"
#include "tutorial/GuideStep.hpp"
#include "tutorial/GuideWindow.hpp"

// Turns presses and releases on the board into messages, but only in battle and with the consent
// of the current tutorial step. Click finds the slot or plate under the pointer with HitTest, lets
// the step check it and sends what the step allows.
void GuideState::Update() {
    if (GameStateMgr::Instance().curState != GameState::Battle) {
        return;
    }
    TrackPointer();
}

ClickTarget GuideState::HitTest(bool forDrop) {
    ClickTarget target;
    const glm::vec2 pointer = platform::Input::PointerPosition();
    const platform::Camera* camera = platform::Camera::Main();
    if (camera == nullptr || !GuideWindow::PassesToBoard(pointer)) {
        return target;
    }
    platform::RaycastHit hit;
    if (platform::Physics::RaycastFromScreen(*camera, pointer, &hit)) {
        if (const auto* proxy = hit.gameObject().GetComponent<ClickDataProxy>()) {
            target.plateIndex = proxy->PlateIndex;
            target.slotIndex = proxy->SelfIndex;
            target.hitSlot = true;
        }
    }
    // Only a release falls back to the plate under the pointer; a press has to hit a slot itself.
    if (forDrop && !target.hitSlot) {
        GameInputState::DropOnPlate(pointer, target);
    }
    return target;
}

void GuideState::Click(SendType msg) {
    ClickTarget target = HitTest(msg == SendType::PlayerClickUp);
    if (!target.hitSlot && !target.onPlate) {
        Send::SendMsg(msg, {int32_t{-1}, int32_t{-1}});
        return;
    }
    GuideStep* step = GuideMgr::Instance().CurStep;
    // The step gets the indices by reference: in a drag step, a release on a wrong plate comes
    // back as -1 and -1 and is sent like that, while a refused press sends nothing. With no step
    // running, hits are dropped but the misses above still go out.
    if (step == nullptr || !step->CheckInput(msg, target.plateIndex, target.slotIndex)) {
        return;
    }
    Send::SendMsg(msg, {target.plateIndex, target.slotIndex});
}
