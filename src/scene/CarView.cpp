// CarView: binding a truck, the drive-in, the refill flights, restart and reorder.
#include "scene/CarView.hpp"

#include "frame/ObjectPool.hpp"
#include "frame/Send.hpp"
#include "frame/SoundMgr.hpp"
#include "frame/SoundName.hpp"
#include "frame/ToolMgr.hpp"
#include "frame/Util.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/tween/TransformTweens.hpp"
#include "platform/ui/Image.hpp"
#include "puzzle/CarData.hpp"
#include "scene/ChessboardView.hpp"
#include "scene/PlateView.hpp"
#include "scene/SceneMgr.hpp"
#include "scene/SliderAnim.hpp"

#include <algorithm>
#include <string_view>

namespace {

// Shows the truck through three plate views bound to children of its model: front and back draw
// plate_1 and plate_2, and the empty one marks where the back plate slides in from. SetData and
// SetModel bind the view before StartAnim drives the truck in; after that, broadcasts redraw it,
// play a refill, restart it or reorder it. Slides put a plate at its neighbour's place and tween
// it home, so an interrupted one can leave it displaced until ReGame_BackPos restores the stored
// local positions.
constexpr std::string_view kCounterTemplate = "Fruit quantity";
constexpr std::string_view kCounterFill = "Bg/Text (1)/lock (2)";
constexpr std::string_view kFrontPlate = "Synthesis/Plate/Plate";
constexpr std::string_view kBackPlate = "BackPlates/Plate";
constexpr std::string_view kEmptyPlate = "BackPlates/Plate (1)";
constexpr float kDriveSeconds = 2.0f;
constexpr float kGrowSeconds = 0.6f;
constexpr float kRangeScale = 0.45f;
constexpr float kRefillFlight = 1.2f;
constexpr float kRefillSlide = 1.0f;
constexpr float kRefillBusy = 1.0f;
constexpr float kFruitGap = 0.1f;
constexpr float kPopSeconds = 0.4f;
const glm::vec3 kRight{1.0f, 0.0f, 0.0f};

platform::GameObject* PlateObject(const std::unique_ptr<PlateView>& view) {
    return view != nullptr ? view->Obj() : nullptr;
}

// Every live fruit model of the view, set to `from` and tweened to `to`.
void ScaleFruits(PlateView& view, float from, float to) {
    // Slots without a model are passed over, so a partly filled plate needs no special care from
    // the caller.
    for (FruitView& fruit : view.FruitViews) {
        if (platform::GameObject* model = fruit.Model()) {
            model->transform().SetLocalScale(glm::vec3(from));
            platform::TweenScale(model->transform(), to, kPopSeconds);
        }
    }
}

}  // namespace

CarView::CarView()
    : PlateView_Front(std::make_unique<PlateView>()),
      PlateView_Back(std::make_unique<PlateView>()),
      PlateView_Empty(std::make_unique<PlateView>()) {
    // The destructor rebuilds these same pairs of object and method to unregister them, so the two
    // lists have to stay in step.
    Send::RegisterMsg(SendType::CarRefreshFruit, BroadcastCallBack(this, &CarView::RefreshView));
    Send::RegisterMsg(SendType::CarFruitMove, BroadcastCallBack(this, &CarView::MoveAnim));
    Send::RegisterMsg(SendType::ReGame, BroadcastCallBack(this, &CarView::ReGame));
    Send::RegisterMsg(SendType::Reorder, BroadcastCallBack(this, &CarView::Reorder));
}

CarView::~CarView() {
    Send::UnregisterMsg(SendType::CarRefreshFruit, BroadcastCallBack(this, &CarView::RefreshView));
    Send::UnregisterMsg(SendType::CarFruitMove, BroadcastCallBack(this, &CarView::MoveAnim));
    Send::UnregisterMsg(SendType::ReGame, BroadcastCallBack(this, &CarView::ReGame));
    Send::UnregisterMsg(SendType::Reorder, BroadcastCallBack(this, &CarView::Reorder));
    // The drive-in's callbacks hold this, so the sequence has to be dead before the members go.
    StopAll();
}

void CarView::SetData(CarData& data) {
    carData = &data;
}

bool CarView::CarAlive() const {
    return CarModel != nullptr && !m_carWatch.expired();
}

void CarView::SetModel(platform::GameObject& car) {
    // The counter is taken from the pool once and moved to each later truck. Its template position
    // is saved here, before it is first parented to a belt.
    if (UIObj == nullptr) {
        UIObj = ObjectPool::Instance().Get(kCounterTemplate, false);
        if (UIObj != nullptr) {
            m_uiWatch = UIObj->Watch();
            UILocalPos = UIObj->transform().LocalPosition();
            sliderAnim =
                std::make_unique<SliderAnim>(Util::GetChildControl<platform::Image>(*UIObj, kCounterFill));
        }
    }
    CarModel = &car;
    m_carWatch = car.Watch();
    // The parking place has to be read before CarBackInitPos moves the truck, or the off-screen
    // point would become the goal of the drive-in.
    OriPos = car.transform().Position();
    CarBackInitPos();

    // Front, back, empty: localPos uses the same order, and ReGame_BackPos relies on it.
    const std::string_view paths[3] = {kFrontPlate, kBackPlate, kEmptyPlate};
    PlateView* views[3] = {PlateView_Front.get(), PlateView_Back.get(), PlateView_Empty.get()};
    for (size_t i = 0; i < 3; ++i) {
        platform::GameObject* plate = car.Find(paths[i]);
        if (plate == nullptr) {
            platform::Log::Error("CarView: truck {0} has no {1}", car.Name(), paths[i]);
            // A truck without this plate leaves the view and its stored position as they were; the
            // other plates are still bound.
            continue;
        }
        views[i]->SetPosAndObjData(*plate, -1);
        localPos[i] = plate->transform().LocalPosition();
    }

    RangeTr = car.transform().Find("Position");
    conveyorBelt = car.transform().Find("Synthesis");
    if (UIObj != nullptr && !m_uiWatch.expired() && conveyorBelt != nullptr) {
        // The counter's template placement is its placement on the belt.
        UIObj->transform().SetParent(conveyorBelt, false);
        UIObj->transform().SetLocalPosition(UILocalPos);
    }
}

void CarView::StartAnim() {
    // An earlier drive-in is ended even when the truck is gone and no new one can start.
    StartANim.Kill();
    if (!CarAlive()) {
        return;
    }
    if (platform::GameObject* front = PlateObject(PlateView_Front)) {
        front->SetActive(false);
    }
    if (RangeTr != nullptr) {
        RangeTr->gameObject().SetActive(false);
    }
    if (conveyorBelt != nullptr) {
        conveyorBelt->gameObject().SetActive(false);
    }
    CarBackInitPos();
    // During the drive the front plate is empty and the back plate carries plate_1. On arrival the
    // front takes plate_1 and slides forward from the back's place, so the same fruits seem to
    // move up.
    PlateView_Front->Clear();
    if (carData != nullptr) {
        PlateView_Back->Refresh(carData->plate_1, 0);
    }

    StartANim = platform::MakeSequence();
    StartANim.Append(platform::TweenMove(CarModel->transform(), OriPos, kDriveSeconds));
    StartANim.AppendCallback([this] {
        SoundMgr::Instance().PlaySound(SoundName::Truck);
        for (platform::Transform* part : {RangeTr, conveyorBelt}) {
            if (part != nullptr) {
                part->gameObject().SetActive(true);
                part->SetLocalScale(glm::vec3(0.0f));
            }
        }
        // The range mark grows beside the sequence, not as a step of it, so it and the belt grow
        // together over the same 0.6 seconds.
        if (RangeTr != nullptr) {
            platform::TweenScale(*RangeTr, kRangeScale, kGrowSeconds);
        }
    });
    if (conveyorBelt != nullptr) {
        StartANim.Append(platform::TweenScale(*conveyorBelt, 1.0f, kGrowSeconds));
    } else {
        // Stands in for the belt's growth, so the plates still start to slide at 2.0 + 0.6 = 2.6
        // seconds.
        StartANim.AppendInterval(kGrowSeconds);
    }
    StartANim.AppendCallback([this] {
        if (carData != nullptr) {
            PlateView_Front->Refresh(carData->plate_1, 0);
            PlateView_Back->Refresh(carData->plate_2, 0);
        }
        if (platform::GameObject* front = PlateObject(PlateView_Front)) {
            front->SetActive(true);
        }
        // The front goes first because it starts from where the back plate stands now. Were the
        // back moved first, the front would start from the empty plate's place.
        PlateViewMove(*PlateView_Front, *PlateView_Back, kGrowSeconds);
        PlateViewMove(*PlateView_Back, *PlateView_Empty, kGrowSeconds);
    });
    StartANim.SetTarget(CarModel->Watch());
}

void CarView::Update() {
    if (sliderAnim != nullptr) {
        sliderAnim->Update();
    }
}

void CarView::RefreshView(BroadcastPayload& objs) {
    (void)objs;
    if (carData == nullptr) {
        return;
    }
    PlateView_Front->Refresh(carData->plate_1, 0);
    PlateView_Back->Refresh(carData->plate_2, 0);
    // An empty queue has nothing to deliver: the bar stays empty instead of dividing by zero.
    const float goal = carData->AllFruit > 0
                           ? static_cast<float>(carData->HasBoxNum) / static_cast<float>(carData->AllFruit)
                           : 0.0f;
    if (sliderAnim != nullptr) {
        // With 12 of 48 fruits boxed the bar goes to 0.25; the clamp keeps it within its ends
        // should the counts disagree.
        sliderAnim->SetProcess(std::clamp(goal, 0.0f, 1.0f));
    }
    platform::Log::Debug("更新更新,剩下{0}个", std::max(carData->AllFruit - carData->HasBoxNum, 0));
}

void CarView::MoveAnim(BroadcastPayload& objs) {
    // The payload's first entry has to hold exactly an int32_t; any_cast throws std::bad_any_cast
    // for another type.
    const int32_t plateIndex = std::any_cast<int32_t>(objs.at(0));
    InAnim = true;
    // PlateViewMove takes a plate's current position as its goal, so the plates are put home
    // first. Otherwise a half-finished slide would set a wrong goal.
    ReGame_BackPos();
    SceneMgr& scene = SceneMgr::Instance();
    if (scene.chessboardView != nullptr && plateIndex >= 0 &&
        static_cast<size_t>(plateIndex) < scene.chessboardView->plateViews.size()) {
        if (PlateView* board = scene.chessboardView->plateViews[static_cast<size_t>(plateIndex)].get()) {
            // Runs before the slides below, so the fruits take their start points while the front
            // plate is still in its home place.
            PlateViewMove_PerFruit(*board, *PlateView_Front, kRefillFlight);
        }
    }
    PlateViewMove(*PlateView_Front, *PlateView_Back, kRefillSlide);
    PlateViewMove(*PlateView_Back, *PlateView_Empty, kRefillSlide);
    platform::LifeWatch self = m_lifetime.Watch();
    ToolMgr::Instance().DelayCallBack(
        [this, self, plateIndex] {
            // The message goes out even if the view has gone by then; only the InAnim flag needs
            // it alive. This comes after 1.0 second, while the fourth fruit lands at 0.3 + 1.2 =
            // 1.5, so slots are reopened one by one by their own flights.
            Send::SendMsg(SendType::FruitBoxOver, {std::any(plateIndex)});
            if (!self.expired()) {
                InAnim = false;
            }
        },
        kRefillBusy);
}

void CarView::ReGame(BroadcastPayload& objs) {
    // Animations stop before anything is put back, or a running tween could move the plates again.
    // The truck is left off screen, ready for StartAnim.
    StopAll();
    ReGame_BackPos();
    CarBackInitPos();
    RefreshView(objs);
}

void CarView::Reorder(BroadcastPayload& objs) {
    (void)objs;
    StopAll();
    ReGame_BackPos();
    if (carData != nullptr) {
        Anim(*PlateView_Front, carData->plate_1);
        Anim(*PlateView_Back, carData->plate_2);
    }
}

void CarView::PlateViewMove(PlateView& O, PlateView& F, float d) {
    if (O.isEmpty()) {
        platform::Log::Info("Ori.isEmpty(),,说的是没有模型");
        return;
    }
    platform::GameObject* moving = O.Obj();
    platform::GameObject* from = F.Obj();
    if (moving == nullptr || from == nullptr) {
        return;
    }
    const glm::vec3 home = moving->transform().Position();
    // The plate jumps to its neighbour's place and tweens back to where it stood, so nothing is
    // left to reset once the slide ends.
    moving->transform().SetPosition(from->transform().Position());
    TweenCtr.AddTween(platform::TweenMove(moving->transform(), home, d));
}

void CarView::PlateViewMove_PerFruit(PlateView& O, PlateView& F, float d) {
    platform::LifeWatch self = m_lifetime.Watch();
    for (int i = 0; i < PlateView::SlotCount; ++i) {
        const size_t slot = static_cast<size_t>(i);
        // Slots start 0, 0.1, 0.2 and 0.3 seconds in, one after the other.
        const float wait = kFruitGap * static_cast<float>(i);
        platform::GameObject* model = O.FruitViews[slot].Model();
        if (model == nullptr) {
            // An empty slot is closed for as long as a flight to it would have taken, so the plate
            // opens slot by slot in the same rhythm.
            O.StopInteraction(i);
            ToolMgr::Instance().DelayCallBack([&O, i] { O.StartInteraction(i); }, d + wait);
            continue;
        }
        const platform::Transform* endSlot = O.Poses[slot];
        const platform::Transform* startSlot = F.Poses[slot];
        if (endSlot == nullptr || startSlot == nullptr) {
            continue;
        }
        const glm::vec3 E = endSlot->Position();
        const glm::vec3 S = startSlot->Position();
        // The model is moved to the truck at once and waits there for its turn, instead of showing
        // at its goal before it has flown.
        model->transform().SetPosition(S);
        O.StopInteraction(i);
        // Over the middle of the way, one unit to the right and at height 1.
        const glm::vec3 M((S.x + E.x) / 2.0f + 1.0f, 1.0f, (S.z + E.z) / 2.0f);
        PerFruitFlyRoutines.StartCo(FlyFruit(self, O, i, {S, M, E}, d, wait));
    }
}

platform::Routine CarView::FlyFruit(platform::LifeWatch self, PlateView& O, int i, FlightPath path, float d,
                                    float wait) {
    // A routine rather than a delayed closure: its frame comes from the routine pool, where a closure of
    // this size would be a heap allocation per fruit.
    co_await platform::Wait(wait);
    if (self.expired()) {
        co_return;
    }
    // The model is looked up again after the wait, since the slot may have been emptied or given
    // another one meanwhile.
    platform::GameObject* flying = O.FruitViews[static_cast<size_t>(i)].Model();
    if (flying == nullptr) {
        co_return;
    }
    platform::Tween flight =
        platform::TweenPath(flying->transform(), {path.start, path.middle, path.end}, d, 10);
    // Registered so that StopAll also reaches flights whose routine has already finished.
    TweenCtr.AddTween(flight);
    flight.OnComplete([&O, i] { O.StartInteraction(i); });
}

void CarView::Anim(PlateView& V, const Plate& P) {
    // The old fruits shrink for 0.4 seconds, the models are swapped at zero size and the new ones
    // grow back. P is held by reference, so the plate is drawn as it stands when the swap happens.
    ScaleFruits(V, 1.0f, 0.0f);
    platform::LifeWatch self = m_lifetime.Watch();
    ToolMgr::Instance().DelayCallBack(
        [self, &V, &P] {
            if (self.expired()) {
                return;
            }
            V.Refresh(P, 0);
            ScaleFruits(V, 0.0f, 1.0f);
        },
        kPopSeconds);
}

void CarView::ReGame_BackPos() {
    PlateView* views[3] = {PlateView_Front.get(), PlateView_Back.get(), PlateView_Empty.get()};
    for (size_t i = 0; i < 3; ++i) {
        if (platform::GameObject* plate = views[i]->Obj()) {
            // Local positions are relative to the truck, so this is right whether it is parked or
            // still off screen.
            plate->transform().SetLocalPosition(localPos[i]);
        }
    }
}

void CarView::CarBackInitPos() {
    if (CarAlive()) {
        CarModel->transform().SetPosition(OriPos + OffScreen * kRight);
    }
}

void CarView::StopAll() {
    TweenCtr.AllStop();
    // Fruits still waiting for their turn have no tween yet; stopping the routines keeps those
    // flights from starting later.
    PerFruitFlyRoutines.StopAll();
    StartANim.Kill();
    StartANim = {};
}
