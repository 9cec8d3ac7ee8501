// GuideSteps: where each step points the hand, what it lets through and when it moves on.
#include "tutorial/GuideSteps.hpp"

#include "frame/GameStateMgr.hpp"
#include "frame/PlayerInputMgr.hpp"
#include "frame/SelectTrigger.hpp"
#include "frame/Send.hpp"
#include "frame/ToolMgr.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Time.hpp"
#include "platform/core/Transform.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/RectTransform.hpp"
#include "puzzle/Chessboard.hpp"
#include "puzzle/GameMgr.hpp"
#include "puzzle/PropType.hpp"
#include "scene/ChessboardView.hpp"
#include "scene/PlateView.hpp"
#include "scene/SceneMgr.hpp"
#include "tutorial/GuideMgr.hpp"
#include "tutorial/GuideWindow.hpp"
#include "ui/PropsWindow.hpp"
#include "ui/StartWindow.hpp"
#include "ui/WindowMgr.hpp"
#include "ui/main/MainSkillProxy.hpp"
#include "ui/main/MainStartProxy.hpp"
#include "ui/main/MainWindow.hpp"

#include <any>
#include <cstdint>

namespace {

// Carries the player through the guided first level: two button steps, two fruit drags and the use
// of a prop. Each step's Start aims the hand or records the drag's end points, and the step then
// watches for its goal in Update or through a bus message and calls Finish. NextStep resets the
// guide window before it runs the old step's End and the new step's Start, so what those two set
// on the window outlives the reset. The button steps refuse every board touch; the drag steps let
// through only what fits the drag.
GuideWindow* Guide() {
    return GuideWindow::Instance();
}

// The hand on a button, when both exist.
void PointAt(platform::Button* button, glm::vec2 offset) {
    GuideWindow* guide = Guide();
    auto* rect = button != nullptr ? button->gameObject().GetComponent<platform::RectTransform>() : nullptr;
    // A missing target only logs: the steps do not need the hand to reach their end, so the
    // tutorial can still go on.
    if (guide == nullptr || rect == nullptr) {
        platform::Log::Warning("GuideMgr: nothing to point the hand at");
        return;
    }
    guide->KeepUIGuide(*rect, offset);
}

// A window object can exist while hidden, so the instance alone does not count as shown.
bool WindowShown(const BaseWindow* window) {
    return window != nullptr && window->gameObject().ActiveSelf();
}

// A slot value of 0 or more is a fruit, a negative one an empty slot. Without a board the answer
// is false, so a waiting drag step keeps waiting. The indices are not range-checked, so callers
// must pass a plate and slot that exist.
bool SlotHoldsFruit(int plate, int slot) {
    const GameMgr& game = GameMgr::Instance();
    if (!game.chessboard) {
        return false;
    }
    return game.chessboard->plates[static_cast<size_t>(plate)].Fruits[static_cast<size_t>(slot)] >= 0;
}

}  // namespace

// --- GuideStep ---------------------------------------------------------------------------------------

bool GuideStep::IsCurrent() const {
    return GuideMgr::Instance().CurStep == this;
}

void GuideStep::Finish() {
    // NextStep clears CurStep before it calls End, so a step that reaches its goal twice, say by
    // message and by Update, moves the tutorial on only once.
    if (IsCurrent()) {
        GuideMgr::Instance().NextStep();
    }
}

// --- 1. GuideClickStartGame --------------------------------------------------------------------------

void GuideClickStartGame::Start() {
    MainWindow* main = MainWindow::Instance();
    PointAt(main != nullptr && main->mainStartProxy ? main->mainStartProxy->btnStart : nullptr,
            glm::vec2(-36.0f, -60.0f));
}

void GuideClickStartGame::Update() {
    // Watches for the window itself instead of the button click, so the step ends however the
    // start window came up.
    if (WindowShown(StartWindow::Instance())) {
        Finish();
    }
}

void GuideClickStartGame::End() {
    if (GuideWindow* guide = Guide()) {
        // Runs after NextStep's reset of the window, so the block stays on into the next step.
        guide->ShowBlock(true);
    }
}

bool GuideClickStartGame::CheckInput(SendType /*msg*/, int& /*plateIndex*/, int& /*FruitIndex*/) {
    return false;
}

// --- 2. GuideClickEquipPropAndStartGame --------------------------------------------------------------

void GuideClickEquipPropAndStartGame::Start() {
    StartWindow* start = StartWindow::Instance();
    // With no start window the hand and selectTrigger are left alone; Update checks the pointer
    // for null and can still end the step.
    if (start == nullptr) {
        return;
    }
    const auto button = start->buttons.find(PropType::Prompt);
    PointAt(button != start->buttons.end() ? button->second : nullptr, glm::vec2(0.0f, -60.0f));
    // The address is kept across frames, so this entry must stay in place while the step runs.
    selectTrigger = &start->trigger[PropType::Prompt];
}

void GuideClickEquipPropAndStartGame::Update() {
    StartWindow* start = StartWindow::Instance();
    // justOne makes the hand move on to the start button a single time; deselecting the prop later
    // does not bring it back.
    if (!justOne && selectTrigger != nullptr && selectTrigger->IsSelect()) {
        justOne = true;
        PointAt(start != nullptr ? start->BtnStart : nullptr, glm::vec2(-60.0f, -60.0f));
    }
    // Both conditions are needed: closing the start window without starting the level must not end
    // the step.
    if (!WindowShown(start) && GameStateMgr::Instance().curState == GameState::GameStartAnim) {
        Finish();
        // Selected or not, the guided level has its hint prop.
        int& hints = GameMgr::Instance().propNum[PropType::Prompt];
        // Only lifts an empty count: 0 becomes 1, while 3 stays 3.
        if (hints <= 0) {
            hints = 1;
        }
    }
}

bool GuideClickEquipPropAndStartGame::CheckInput(SendType /*msg*/, int& /*plateIndex*/, int& /*FruitIndex*/) {
    return false;
}

// --- the drags ---------------------------------------------------------------------------------------

GuideDragStep::GuideDragStep(int fromPlate, int fromSlot, int toPlate, int toSlot)
    : m_fromPlate(fromPlate), m_fromSlot(fromSlot), m_toPlate(toPlate), m_toSlot(toSlot) {}

// Reads both end points once, when a drag step starts; Update reuses them each frame. A missing
// board, plate view or pose gives the origin instead of a failure.
void GuideDragStep::TakePositions() {
    const ChessboardView* board = SceneMgr::Instance().chessboardView.get();
    auto slotAt = [board](int plate, int slot) {
        const PlateView* view = board != nullptr ? board->GetPlateView(plate) : nullptr;
        const platform::Transform* pose = view != nullptr ? view->Poses[static_cast<size_t>(slot)] : nullptr;
        return pose != nullptr ? pose->Position() : glm::vec3(0.0f);
    };
    From = slotAt(m_fromPlate, m_fromSlot);
    To = slotAt(m_toPlate, m_toSlot);
}

void GuideDragStep::Update() {
    lerpValue += platform::Time::DeltaTime();
    // One sweep of the hand takes a second. Subtracting 1 instead of resetting to 0 keeps the
    // overshoot: 0.99 plus a 0.02 frame goes on at 0.01, so the pace stays even.
    if (lerpValue > 1.0f) {
        lerpValue -= 1.0f;
    }
    if (GuideWindow* guide = Guide()) {
        guide->KeepObjGuideDrag(From, To, lerpValue, glm::vec2(0.0f));
    }
    // Looks at the board data, not at the touch, so the step ends only when the fruit has really
    // arrived in the target slot.
    if (SlotHoldsFruit(m_toPlate, m_toSlot)) {
        Finish();
    }
}

// Example for a drag from plate 0 slot 1 to plate 2 slot 0: a press passes only at (0, 1). A
// release at (2, 3) goes on as (2, 0), one at (1, 0) as (-1, -1), and one back at (0, 1)
// unchanged.
bool GuideDragStep::CheckInput(SendType msg, int& plateIndex, int& FruitIndex) {
    const bool onSource = plateIndex == m_fromPlate && FruitIndex == m_fromSlot;
    if (msg == SendType::PlayerClickDown) {
        return onSource;
    }
    if (msg == SendType::PlayerClickUp) {
        // Anywhere on the target plate (a slot, a fruit, the rim) is the guided drop; the rules put the
        // fruit in the shown slot when it is free and else in the first free one.
        const bool onTarget = plateIndex == m_toPlate;
        if (onTarget) {
            FruitIndex = m_toSlot;
        } else if (!onSource) {
            plateIndex = -1;
            FruitIndex = -1;
        }
        // A release is never refused, so a press that was let through always gets its matching
        // release, if only as a miss.
        return true;
    }
    return false;
}

// --- 3. GuideDrag ------------------------------------------------------------------------------------

void GuideDrag::Start() {
    TakePositions();
    // A second way to end the step, besides the fruit landing in the target slot; Finish ignores
    // whichever comes later.
    Send::RegisterMsg(SendType::FruitBoxStart, BroadcastCallBack(this, &GuideDrag::OnFruitBoxStart));
    platform::Log::Info("一次");
    Send::SendMsg(SendType::PropNumChange);
    if (GuideWindow* guide = Guide()) {
        guide->ShowBlock(true);
        guide->CloseClickRing();
    }
    ToolMgr::Instance().DelayCallBack([this] { ShowWhenInLevel(); }, ShowDelay);
}

void GuideDrag::ShowWhenInLevel() {
    // The level-start animation switches to the level (closing every window) about when this comes due;
    // the guide window must come back after that switch, not before it.
    if (GuideMgr::Instance().CurStep == nullptr) {
        return;
    }
    if (GameStateMgr::Instance().curState == GameState::GameStartAnim) {
        // Asks again through the delay queue until the animation state is over.
        ToolMgr::Instance().DelayCallBack([this] { ShowWhenInLevel(); }, 0.0f);
        return;
    }
    // Update has been advancing the sweep while the window was away; this restarts it at the
    // source slot.
    lerpValue = 0.0f;
    WindowMgr::Instance().OpenWindow<GuideWindow>();
    PlayerInputMgr::Instance().ChangeState(PlayerInputEnum::GuideInput);
}

void GuideDrag::OnFruitBoxStart(BroadcastPayload& /*objs*/) {
    Finish();
}

void GuideDrag::End() {
    if (GuideWindow* guide = Guide()) {
        guide->ShowBlock(false);
    }
    // End can run inside the delivery of this very message, through OnFruitBoxStart, Finish and
    // NextStep, so the unsubscribe waits until that is over. A message arriving in between is
    // ignored by Finish.
    ToolMgr::Instance().DelayCallBack(
        [this] {
            // Must name the same object and method as the registration in Start.
            Send::UnregisterMsg(SendType::FruitBoxStart,
                                BroadcastCallBack(this, &GuideDrag::OnFruitBoxStart));
        },
        UnsubscribeDelay);
}

// --- 4. GuideDrag2 -----------------------------------------------------------------------------------

void GuideDrag2::Start() {
    // No message is registered here, so End has nothing to unsubscribe.
    TakePositions();
    if (GuideWindow* guide = Guide()) {
        guide->ShowBlock(true);
        guide->CloseClickRing();
    }
}

void GuideDrag2::End() {
    if (GuideWindow* guide = Guide()) {
        guide->ShowBlock(false);
    }
}

// --- 5. GuideUseProp ---------------------------------------------------------------------------------

void GuideUseProp::Start() {
    MainWindow* main = MainWindow::Instance();
    const MainSkillProxy::skillItem* hint =
        main != nullptr && main->mainSkillProxy ? main->mainSkillProxy->btnPrompt.get() : nullptr;
    // The float just beyond -15.
    PointAt(hint != nullptr ? hint->button : nullptr, glm::vec2(-15.000001f, -25.0f));
    // Either this message or the props window showing ends the step, whichever comes first.
    Send::RegisterMsg(SendType::UseProp, BroadcastCallBack(this, &GuideUseProp::OnUseProp));
}

void GuideUseProp::Update() {
    if (WindowShown(PropsWindow::Instance())) {
        Finish();
    }
}

void GuideUseProp::OnUseProp(BroadcastPayload& objs) {
    // The order matters: at(0) needs a non-empty payload, and any_cast throws on another type, so
    // both are checked before the value is read. Using a different prop leaves the step running.
    if (!objs.empty() && objs.at(0).type() == typeid(PropType) &&
        std::any_cast<PropType>(objs.at(0)) == PropType::Prompt) {
        Finish();
    }
}

void GuideUseProp::End() {
    // Delayed for the same reason as in GuideDrag: OnUseProp may still be on the stack. This is
    // the last step queued, so the call comes due after the tutorial has ended.
    ToolMgr::Instance().DelayCallBack(
        [this] { Send::UnregisterMsg(SendType::UseProp, BroadcastCallBack(this, &GuideUseProp::OnUseProp)); },
        UnsubscribeDelay);
}

// The board stays locked until the prop is used.
bool GuideUseProp::CheckInput(SendType /*msg*/, int& /*plateIndex*/, int& /*FruitIndex*/) {
    return false;
}
