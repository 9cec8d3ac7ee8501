// ChessboardView: the board's message handlers, the hint prop's flights and the shrink-and-regrow.
#include "scene/ChessboardView.hpp"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <any>
#include <cstdint>

#include "frame/ObjectPool.hpp"
#include "frame/Send.hpp"
#include "frame/ToolMgr.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Transform.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/tween/TransformTweens.hpp"
#include "puzzle/Chessboard.hpp"
#include "puzzle/Plate.hpp"
#include "scene/ZoomMgr.hpp"

namespace {

// Turns bus messages into redraws and effects on the plate views. Most handlers take a plate index
// from payload item 0 and go through RedrawInPlay, which copies the model's plate onto its view
// before an effect is added. The hint prop flies four fruits to the hidden Box and packs it when a
// delayed call fires after the flight time. A restart or reorder shrinks the fruits, redraws the
// board and grows them back. SetModel and SetData must both have run before a redraw can show
// anything; until SetData, redraws return early.
constexpr float kDropPulseSeconds = 0.15f;
constexpr float kFlightSeconds = 1.0f;
constexpr float kFlightLift = 0.6f;
constexpr int kFlightResolution = 10;
constexpr float kScaleSeconds = 0.4f;

// The cast needs the exact stored type: a payload item sent as another integer type or as an enum
// makes any_cast throw.
int32_t IntAt(const BroadcastPayload& objs, size_t i) {
    return std::any_cast<int32_t>(objs.at(i));
}

}  // namespace

ChessboardView::ChessboardView() {
    // The views are made before Subscribe because handlers such as ReFreshAll and ScaleAllFruits
    // dereference them without a null check.
    for (auto& view : plateViews) {
        view = std::make_unique<PlateView>();
    }
    Subscribe(true);
    Box = std::make_unique<PlateView>();
    if (platform::GameObject* hidden = ObjectPool::Instance().Get("Plate", false)) {
        Box->SetPosAndObjData(*hidden, -1);
        if (auto* renderer = hidden->GetComponent<platform::MeshRenderer>()) {
            renderer->SetEnabled(false);
        }
        // It floats over grid 1 between the plates: live slot colliders there would take touches meant
        // for the plates around it. Nothing turns them on again (Clear skips this view).
        Box->StopAllInteraction();
    }
}

ChessboardView::~ChessboardView() {
    // The registered callbacks hold a raw pointer to this object, so they have to be removed
    // before it goes.
    Subscribe(false);
    UsePropBoxCor.Stop();
}

void ChessboardView::Subscribe(bool on) {
    // One table serves both directions, so whatever was registered is also unregistered.
    // ReFreshAll has two overloads, and the cast picks the one that takes a payload.
    const std::pair<SendType, BroadcastCallBack> table[] = {
        {SendType::RemoveFruit, BroadcastCallBack(this, &ChessboardView::ReFreshOne)},
        {SendType::AddFruit, BroadcastCallBack(this, &ChessboardView::AddFruit)},
        {SendType::PlateLockChange, BroadcastCallBack(this, &ChessboardView::ReFreshOne)},
        {SendType::CarFruitMove, BroadcastCallBack(this, &ChessboardView::ReFreshOne)},
        {SendType::FruitBoxStart, BroadcastCallBack(this, &ChessboardView::OnPlateBox)},
        {SendType::FruitBoxOver, BroadcastCallBack(this, &ChessboardView::OnPlateBoxAndMoveOver)},
        {SendType::ChessboardAllChange,
         BroadcastCallBack(
             this, static_cast<void (ChessboardView::*)(BroadcastPayload&)>(&ChessboardView::ReFreshAll))},
        {SendType::PropBoxFruit, BroadcastCallBack(this, &ChessboardView::OnPropBoxFruit)},
        {SendType::ReGame, BroadcastCallBack(this, &ChessboardView::RegameRefresh)},
        {SendType::Reorder, BroadcastCallBack(this, &ChessboardView::ReOrderRefresh)},
    };
    for (const auto& [type, callback] : table) {
        if (on) {
            Send::RegisterMsg(type, callback);
        } else {
            Send::UnregisterMsg(type, callback);
        }
    }
}

void ChessboardView::SetModel(const std::vector<platform::GameObject*>& plates) {
    // The shorter of the two lists sets the end, and a null entry is skipped without shifting the
    // others: plate 5 still binds to view 5.
    for (size_t i = 0; i < plates.size() && i < plateViews.size(); ++i) {
        if (plates[i] != nullptr) {
            plateViews[i]->SetPosAndObjData(*plates[i], static_cast<int32_t>(i));
        }
    }
}

void ChessboardView::SetData(Chessboard& board) {
    chessboard = &board;
}

void ChessboardView::Clear() {
    for (auto& view : plateViews) {
        view->Clear();
    }
}

PlateView* ChessboardView::GetPlateView(int i) const {
    return i >= 0 && i < PlateCount ? plateViews[static_cast<size_t>(i)].get() : nullptr;
}

// Returns nullptr for a bad index, before SetData, or when the board's Get gives no plate, so
// callers use the result as their test for going on.
PlateView* ChessboardView::RedrawInPlay(int i) {
    PlateView* view = GetPlateView(i);
    Plate* plate = chessboard != nullptr ? chessboard->Get(i) : nullptr;
    if (view == nullptr || plate == nullptr) {
        return nullptr;
    }
    view->Refresh(*plate, i);
    return view;
}

void ChessboardView::ReFreshOne(BroadcastPayload& objs) {
    RedrawInPlay(IntAt(objs, 0));
}

void ChessboardView::AddFruit(BroadcastPayload& objs) {
    int32_t slot = IntAt(objs, 1);
    PlateView* view = RedrawInPlay(IntAt(objs, 0));
    if (view == nullptr || slot < 0 || slot >= PlateView::SlotCount) {
        return;
    }
    // The model is looked up after the redraw, so the pulse goes to the object the slot shows now.
    if (platform::GameObject* model = view->FruitViews[static_cast<size_t>(slot)].Model()) {
        ZoomMgr::Instance().Zoom(model->transform(), kDropPulseSeconds, 1.1f, 1.2f, 1.0f);
    }
}

void ChessboardView::OnPlateBox(BroadcastPayload& objs) {
    PlateView* view = RedrawInPlay(IntAt(objs, 0));
    if (view == nullptr) {
        return;
    }
    // Touch goes off before the box is packed and comes back when OnPlateBoxAndMoveOver arrives
    // for the same plate.
    view->StopAllInteraction();
    view->Box(IntAt(objs, 1), IntAt(objs, 2));
}

void ChessboardView::OnPlateBoxAndMoveOver(BroadcastPayload& objs) {
    // Uses GetPlateView rather than RedrawInPlay, so touch returns even if the model no longer
    // gives out this plate.
    if (PlateView* view = GetPlateView(IntAt(objs, 0))) {
        view->StartAllInteraction();
    }
}

void ChessboardView::ReFreshAll(BroadcastPayload& objs) {
    (void)objs;
    ReFreshAll();
}

void ChessboardView::ReFreshAll() {
    if (chessboard == nullptr) {
        return;
    }
    for (int i = 0; i < PlateCount; ++i) {
        plateViews[static_cast<size_t>(i)]->Refresh(chessboard->GetNoCondition(i), i);
    }
}

void ChessboardView::OnPropBoxFruit(BroadcastPayload& objs) {
    const auto& positions = std::any_cast<const std::vector<glm::ivec2>&>(objs.at(0));
    int32_t fruitType = IntAt(objs, 1);
    int32_t coins = IntAt(objs, 2);
    // Checked before anything is redrawn or moved, so a short list leaves the board untouched.
    // Entries beyond the first four are ignored.
    if (positions.size() < static_cast<size_t>(PlateView::SlotCount)) {
        platform::Log::Error("OnPropBoxFruit: fewer than four fruits to gather");
        return;
    }
    for (int k = 0; k < PlateView::SlotCount; ++k) {
        // Each entry holds the plate index in x and the slot in y; fruit k flies to pose k of the
        // Box. An entry that fails the checks below loses only its own flight.
        glm::ivec2 at = positions[static_cast<size_t>(k)];
        PlateView* source = RedrawInPlay(at.x);
        platform::Transform* target = Box->Poses[static_cast<size_t>(k)];
        if (source == nullptr || target == nullptr || at.y < 0 || at.y >= PlateView::SlotCount ||
            source->Poses[static_cast<size_t>(at.y)] == nullptr) {
            continue;
        }
        // Each flying fruit owns its model until it lands; a restart does not stop it.
        auto flyer = std::make_shared<FruitView>();
        flyer->ChangeModel(fruitType, *target);
        platform::GameObject* model = flyer->Model();
        if (model == nullptr) {
            continue;
        }
        // ChangeModel has just put the model on the target pose, so its world position is the
        // landing point. It must be read before the model is moved to the start.
        glm::vec3 end = model->transform().Position();
        glm::vec3 start = source->Poses[static_cast<size_t>(at.y)]->Position();
        model->transform().SetPosition(start);
        // The path's middle point is the midpoint raised by the lift: from (0, 0, 0) to (2, 0, 0)
        // it is (1, 0.6, 0).
        glm::vec3 top = (start + end) * 0.5f + glm::vec3(0.0f, kFlightLift, 0.0f);
        platform::TweenPath(model->transform(), {start, top, end}, kFlightSeconds, kFlightResolution)
            .OnComplete([flyer] { flyer->Clear(); });
    }
    // A second pass, so touch is stopped only after the redraws above: when two fruits share a
    // plate, no later redraw of it follows the stop.
    for (int k = 0; k < PlateView::SlotCount; ++k) {
        glm::ivec2 at = positions[static_cast<size_t>(k)];
        if (PlateView* source = GetPlateView(at.x)) {
            source->StopInteraction(at.y);
        }
    }
    // A copy, because positions refers into the payload while the callback runs a second later.
    std::vector<glm::ivec2> gathered(positions.begin(), positions.begin() + PlateView::SlotCount);
    platform::LifeWatch self = m_lifetime.Watch();
    UsePropBoxCor = ToolMgr::Instance().DelayCallBack(
        [this, self, gathered, fruitType, coins] {
            if (self.expired()) {
                return;
            }
            // The same four slots that were stopped get their touch back just before the box is
            // packed.
            for (glm::ivec2 at : gathered) {
                if (PlateView* source = GetPlateView(at.x)) {
                    source->StartInteraction(at.y);
                }
            }
            Box->Box(fruitType, coins);
            UsePropBoxCor = {};
        },
        kFlightSeconds);
}

void ChessboardView::ScaleAllFruits(float from, float to) {
    for (auto& view : plateViews) {
        for (FruitView& fruit : view->FruitViews) {
            if (platform::GameObject* model = fruit.Model()) {
                // Setting the start scale first makes each tween begin from a known size, whatever
                // an earlier one left. After a redraw it also takes new models from full size to 0
                // before they grow.
                model->transform().SetLocalScale(glm::vec3(from));
                platform::TweenScale(model->transform(), to, kScaleSeconds);
            }
        }
    }
}

// Shrinks from 0 to 0.4 s, redraws at 0.4 s and grows until 0.8 s. The delayed call's handle is
// not kept, so the expiry check is what guards it once the view is gone.
void ChessboardView::ScaleRefresh() {
    ScaleAllFruits(1.0f, 0.0f);
    platform::LifeWatch self = m_lifetime.Watch();
    ToolMgr::Instance().DelayCallBack(
        [this, self] {
            if (self.expired()) {
                return;
            }
            ReFreshAll();
            ScaleAllFruits(0.0f, 1.0f);
        },
        kScaleSeconds);
}

void ChessboardView::RegameRefresh(BroadcastPayload& objs) {
    (void)objs;
    ScaleRefresh();
    for (auto& view : plateViews) {
        view->OnReGame();
    }
    // Cancels a pending gather, which would otherwise pack its box after the restart. Box is not
    // among plateViews, so it gets its own OnReGame call.
    UsePropBoxCor.Stop();
    UsePropBoxCor = {};
    Box->OnReGame();
}

void ChessboardView::ReOrderRefresh(BroadcastPayload& objs) {
    (void)objs;
    ScaleRefresh();
}
