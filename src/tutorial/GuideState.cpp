// GuideState: press and release on the board during the guided first level.
#include "tutorial/GuideState.hpp"

#include "frame/GameStateMgr.hpp"
#include "frame/GasmeState.hpp"
#include "frame/Send.hpp"
#include "tutorial/GuideMgr.hpp"
#include "tutorial/GuideStep.hpp"

void GuideState::Update() {
    if (GameStateMgr::Instance().curState != GameState::Battle) {
        return;
    }
    TrackPointer();
}

void GuideState::Click(SendType msg) {
    ClickTarget target = GasmeState::HitTest();
    if (!target.hitSlot) {
        Send::SendMsg(msg, {int32_t{-1}, int32_t{-1}});
        return;
    }
    GuideStep* step = GuideMgr::Instance().CurStep.get();
    if (step == nullptr || !step->CheckInput(msg, target.plateIndex, target.slotIndex)) {
        return;
    }
    Send::SendMsg(msg, {target.plateIndex, target.slotIndex});
}
