// HoverViewMgr: lifting, following and dropping the dragged fruit.
#include "scene/HoverViewMgr.hpp"

#include <any>
#include <cstdint>

#include "frame/ObjectPool.hpp"
#include "frame/PlayerInputMgr.hpp"
#include "frame/Send.hpp"
#include "frame/ToolMgr.hpp"
#include "platform/camera/Camera.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"
#include "platform/input/Input.hpp"
#include "scene/ChessboardView.hpp"
#include "scene/FruitView.hpp"
#include "scene/SceneMgr.hpp"

namespace {
// The lifted fruit is drawn this much larger than the ones on the plates.
constexpr float kHoverScale = 1.1f;
}  // namespace

// Lifts a pooled copy of a fruit off its slot, moves it with the pointer and gives it back to the
// pool. A RemoveFruit message picks up the copy and fixes Offset, KeepPos then adds that Offset to
// the pointer's current ground point, and an AddFruit message or ClearMsg ends the drag through
// Drop. PlayerInputMgr's DrawTr points at the copy's transform during the drag, so lifting and
// dropping both have to keep it in step.
void HoverViewMgr::initMsg() {
    if (m_subscribed) {
        return;
    }
    Send::RegisterMsg(SendType::RemoveFruit, BroadcastCallBack(this, &HoverViewMgr::OnFruitRemove));
    Send::RegisterMsg(SendType::AddFruit, BroadcastCallBack(this, &HoverViewMgr::OnFruitAdd));
    m_subscribed = true;
}

void HoverViewMgr::ClearMsg() {
    if (m_subscribed) {
        Send::UnregisterMsg(SendType::RemoveFruit, BroadcastCallBack(this, &HoverViewMgr::OnFruitRemove));
        Send::UnregisterMsg(SendType::AddFruit, BroadcastCallBack(this, &HoverViewMgr::OnFruitAdd));
        m_subscribed = false;
    }
    // Runs even when nothing was subscribed, so a fruit still in the air is given back in either
    // case.
    Drop();
}

platform::GameObject* HoverViewMgr::Model() const {
    return HoverFruitModel.Live();
}

glm::vec3 HoverViewMgr::GetPlayerClickPos() const {
    const platform::Camera* camera = platform::Camera::Main();
    if (camera == nullptr) {
        return glm::vec3(0.0f);
    }
    return ToolMgr::Instance().GetClickPos(platform::Input::PointerPosition(), *camera, 0.0f);
}

void HoverViewMgr::KeepPos() {
    if (platform::GameObject* model = Model()) {
        model->transform().SetPosition(GetPlayerClickPos() + Offset);
    }
}

void HoverViewMgr::OnFruitRemove(BroadcastPayload& objs) {
    // The three values must be stored as exactly int32_t: std::any_cast does no conversion and
    // throws std::bad_any_cast on another type.
    int32_t plate = std::any_cast<int32_t>(objs.at(0));
    int32_t slot = std::any_cast<int32_t>(objs.at(1));
    int32_t fruitType = std::any_cast<int32_t>(objs.at(2));
    if (fruitType < 0) {
        return;
    }
    HoverFruitModel = FruitView::CreatFruit(fruitType);
    if (HoverFruitModel == nullptr) {
        return;
    }
    HoverFruitModel->transform().SetLocalScale(glm::vec3(kHoverScale));

    glm::vec3 slotPos(0.0f);
    ChessboardView* board = SceneMgr::Instance().chessboardView.get();
    PlateView* view = board != nullptr ? board->GetPlateView(plate) : nullptr;
    if (view != nullptr && slot >= 0 && slot < PlateView::SlotCount &&
        view->Poses[static_cast<size_t>(slot)]) {
        slotPos = view->Poses[static_cast<size_t>(slot)]->Position();
    }
    glm::vec3 direction(0.0f);
    if (const platform::Camera* camera = platform::Camera::Main()) {
        direction = ToolMgr::Instance().GetCameraDir(*camera, platform::Input::PointerPosition());
    }
    // With the slot at (2, 0, 3), the pointer at (2.5, 0, 3) and a direction of (0, -0.8, 0.6),
    // Offset is (-0.5, 0.8, -0.6), and KeepPos puts the fruit at (2, 0.8, 2.4).
    Offset = slotPos - GetPlayerClickPos() - direction;
    KeepPos();
    PlayerInputMgr::Instance().DrawTr = &HoverFruitModel->transform();
}

void HoverViewMgr::OnFruitAdd(BroadcastPayload& objs) {
    (void)objs;
    Drop();
}

void HoverViewMgr::Drop() {
    if (platform::GameObject* model = Model()) {
        // Undoes the lift's enlargement before recycling; otherwise the pool would hold a fruit at
        // 1.1 scale.
        model->transform().SetLocalScale(glm::vec3(1.0f));
        ObjectPool::Instance().Recycle(*model, false);
        // DrawTr is cleared when it still points at this fruit, so another drag target set
        // meanwhile is left alone.
        if (PlayerInputMgr::Instance().DrawTr == &model->transform()) {
            PlayerInputMgr::Instance().DrawTr = nullptr;
        }
    }
    HoverFruitModel.Reset();
}
