// SceneMgr: the permanent scene at start-up, each level's grids and truck, and the boxes in flight.
#include "scene/SceneMgr.hpp"

#include <cmath>
#include <cstddef>
#include <string>
#include <type_traits>

#include "frame/LocalAssetMgr.hpp"
#include "frame/ObjectPool.hpp"
#include "frame/Send.hpp"
#include "frame/ToolMgr.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Transform.hpp"
#include "platform/tween/TweenManager.hpp"
#include "puzzle/CarData.hpp"
#include "puzzle/Chessboard.hpp"
#include "puzzle/GameMgr.hpp"
#include "scene/BoxView.hpp"
#include "scene/CarView.hpp"
#include "scene/ChessboardView.hpp"

namespace {

// Builds what stays for the whole game, dresses it anew for each level and runs the boxes and
// truck every update. Init makes the backdrop, the board plates and the two views; RandomScene
// then picks grids and a truck from the pool and hangs the board plates on the grids' anchors, and
// ClearScene gives the level's parts back. Plates, Tables and Lock point into the current grids,
// so they are valid between RandomScene and ClearScene. Packed boxes arrive through AddBoxView and
// stay in BoxViews until they are complete or cleared.
constexpr std::string_view kBackdrop = "GameScene";
constexpr std::string_view kGrid1Anchor = "Synthesis grid_1 (1)";
constexpr std::string_view kGrid2Anchor = "Synthesis grid_1 (2)";
constexpr std::string_view kPlateTemplate = "Plate";
constexpr std::string_view kGridPath = "Synthesis";
constexpr std::string_view kGridPrefix = "Synthesis grid_";
constexpr std::string_view kTruckPath = "Car";
constexpr std::string_view kTruckPrefix = "Truck_";
// Board plates wait below the floor until the first level places them.
constexpr glm::vec3 kParkedPlate{0.0f, -10.0f, 0.0f};
// The hidden prop-box plate floats this far above grid 1.
constexpr float kPropBoxLift = 0.26f;
// A grid with fewer than this many plates is shown alone, centred between the two anchors.
constexpr int kPlatesPerGrid = 8;

}  // namespace

// The views unsubscribe from the bus and kill their tweens when the manager goes at exit: both must
// outlive it, so they are made first (statics are destroyed in the reverse order of their making).
SceneMgr::SceneMgr() {
    (void)Send::Instance();
    (void)platform::TweenManager::Instance();
}

// Defined here, where CarView and ChessboardView are complete types, as std::unique_ptr needs to
// delete them.
SceneMgr::~SceneMgr() = default;

void SceneMgr::Init() {
    // Makes a repeated Init start from empty: without it ColliderPlate would grow past the board's
    // plates and ReGame would be subscribed twice.
    Clear();
    // A box per plate can be rolling at once: room for them all before play.
    BoxViews.reserve(static_cast<size_t>(GameMgr::MaxPlateNum));
    if (const platform::Template* backdrop = LocalAssetMgr::Instance().Load_Template(kBackdrop)) {
        if (platform::Scene* scene = platform::Scene::Current()) {
            GameSceneObj = scene->Instantiate(*backdrop);
        }
    }
    if (GameSceneObj != nullptr) {
        Plate_1Pos = GameSceneObj->transform().Find(kGrid1Anchor);
        Plate_2Pos = GameSceneObj->transform().Find(kGrid2Anchor);
    } else {
        platform::Log::Error("SceneMgr.Init: the level backdrop GameScene could not be made");
    }
    if (Plate_1Pos == nullptr || Plate_2Pos == nullptr) {
        platform::Log::Error("SceneMgr.Init: GameScene lacks the grid anchors Synthesis grid_1 (1) and (2)");
    } else {
        // The midpoint of the two anchors: z values of -2 and 4 give 1. It stays at the origin
        // when an anchor is missing.
        PlateMid = (Plate_1Pos->Position() + Plate_2Pos->Position()) * 0.5f;
    }

    for (int i = 0; i < BoardPlateNum; ++i) {
        platform::GameObject* plate = ObjectPool::Instance().Get(kPlateTemplate, false);
        if (plate != nullptr) {
            plate->transform().SetPosition(kParkedPlate);
        }
        // A failed plate is stored as null so that the position in the list remains the plate
        // index; RandomScene tests for null.
        ColliderPlate.push_back(plate);
    }

    chessboardView = std::make_unique<ChessboardView>();
    // Needs the finished list, so it comes after the loop above.
    chessboardView->SetModel(ColliderPlate);
    if (GameMgr::Instance().chessboard) {
        chessboardView->SetData(*GameMgr::Instance().chessboard);
    }
    carView = std::make_unique<CarView>();
    if (GameMgr::Instance().CarData) {
        carView->SetData(*GameMgr::Instance().CarData);
    }
    // The rules hold an emptied plate back while the truck is still delivering.
    GameMgr::Instance().IsCarInAnim = [this] { return carView != nullptr && carView->InAnim; };
    Send::RegisterMsg(SendType::ReGame, BroadcastCallBack(this, &SceneMgr::ReGame));
    m_subscribed = true;
}

void SceneMgr::Clear() {
    if (m_subscribed) {
        Send::UnregisterMsg(SendType::ReGame, BroadcastCallBack(this, &SceneMgr::ReGame));
        m_subscribed = false;
    }
    for (auto& box : BoxViews) {
        box->Clear();
    }
    BoxViews.clear();
    // Removed before carView is reset, so the rules cannot ask a manager that is being emptied.
    GameMgr::Instance().IsCarInAnim = nullptr;
    carView.reset();
    chessboardView.reset();
    Plates.clear();
    Tables.clear();
    Lock.clear();
    ColliderPlate.clear();
    GameSceneObj.Reset();
    Plate_1Pos = nullptr;
    Plate_2Pos = nullptr;
    PlateMid = glm::vec3(0.0f);
    Car.Reset();
    Synthesis_1.Reset();
    Synthesis_2.Reset();
}

// Appends the children of the named holder, first grid before second, so a plate index runs on
// across both: with eight children in each, index 8 is the second grid's first. T chooses whether
// transforms or game objects are stored.
template <typename T>
void SceneMgr::Collect(const char* container, std::vector<T*>& out) {
    for (platform::GameObject* grid : {Synthesis_1.Get(), Synthesis_2.Get()}) {
        platform::Transform* holder = grid != nullptr ? grid->transform().Find(container) : nullptr;
        if (holder == nullptr) {
            platform::Log::Error(std::string("SceneMgr.RandomScene: a grid has no child ") + container);
            // The other grid is still read, but its children then start at a lower index than
            // usual.
            continue;
        }
        for (int i = 0; i < holder->ChildCount(); ++i) {
            if constexpr (std::is_same_v<T, platform::Transform>) {
                out.push_back(holder->GetChild(i));
            } else {
                out.push_back(&holder->GetChild(i)->gameObject());
            }
        }
    }
}

void SceneMgr::RandomScene(int ShowPlateName) {
    Chessboard* board = GameMgr::Instance().chessboard.get();
    // The board's own plate count decides between one grid and two; ShowPlateName is the fallback
    // here and, further down, decides how many plates are shown.
    int n = board != nullptr ? board->enablePlateNum : ShowPlateName;
    ObjectPool& pool = ObjectPool::Instance();

    int grid = ToolMgr::Instance().RangeWithMax(1, VariantNum);
    std::string gridName = std::string(kGridPrefix) + std::to_string(grid);
    Synthesis_1 = pool.Get(kGridPath, gridName, false);
    Synthesis_2 = pool.Get(kGridPath, gridName, false);
    if (Synthesis_1 != nullptr && Synthesis_2 != nullptr && Plate_1Pos != nullptr && Plate_2Pos != nullptr) {
        // Eight plates fit on one grid, placed at PlateMid with the second switched off; nine put
        // both grids at their own anchors.
        if (n <= kPlatesPerGrid) {
            Synthesis_1->transform().SetPosition(PlateMid);
            Synthesis_2->SetActive(false);
        } else {
            Synthesis_1->transform().SetPosition(Plate_1Pos->Position());
            Synthesis_2->transform().SetPosition(Plate_2Pos->Position());
        }
    }

    int truck = ToolMgr::Instance().RangeWithMax(1, VariantNum);

    // Collect appends without emptying, so ClearScene must have run since the last level. A
    // switched-off second grid is read as well, which is how the lists can reach 16 in a small
    // level.
    Collect("Table", Tables);
    Collect("Plate", Plates);
    Collect("Locked", Lock);
    if (Plates.size() < static_cast<size_t>(BoardPlateNum) ||
        Tables.size() < static_cast<size_t>(BoardPlateNum)) {
        platform::Log::Error(
            "SceneMgr.RandomScene: the grids give {0} plate anchors and {1} tables, 16 needed", Plates.size(),
            Tables.size());
    }
    for (size_t g = 0; g < static_cast<size_t>(BoardPlateNum); ++g) {
        // With ShowPlateName at 6, indices 0 to 5 are shown and 6 to 15 are hidden.
        bool shown = static_cast<int>(g) < ShowPlateName;
        if (g < Plates.size()) {
            if (g < ColliderPlate.size() && ColliderPlate[g] != nullptr) {
                platform::Transform& plate = ColliderPlate[g]->transform();
                // The plate is hung under its anchor and then moved onto it, since it comes from
                // its parking place or from an earlier level's anchor.
                plate.SetParent(&Plates[g]->transform(), true);
                plate.SetPosition(Plates[g]->transform().Position());
            }
            Plates[g]->SetActive(shown);
        }
        if (g < Tables.size()) {
            Tables[g]->SetActive(shown);
        }
    }

    Car = pool.Get(kTruckPath, std::string(kTruckPrefix) + std::to_string(truck), false);
    if (Car != nullptr) {
        if (carView) {
            carView->SetModel(*Car);
        }
    }

    if (chessboardView && Synthesis_1 != nullptr) {
        if (platform::GameObject* hidden = chessboardView->Box->Obj()) {
            // Depends on the first grid having been placed above; in a one-grid level this is over
            // PlateMid.
            hidden->transform().SetPosition(Synthesis_1->transform().Position() +
                                            glm::vec3(0.0f, kPropBoxLift, 0.0f));
        }
    }
}

void SceneMgr::ReturnToPool(platform::Watched<platform::GameObject>& object) {
    // An object destroyed meanwhile is not recycled, but the handle is emptied either way, so a
    // second call does nothing.
    if (platform::GameObject* live = object.Live()) {
        ObjectPool::Instance().Recycle(*live, false);
    }
    object.Reset();
}

// Ends a level but keeps the backdrop, ColliderPlate and both views for the next one.
void SceneMgr::ClearScene() {
    ReturnToPool(Car);
    ReturnToPool(Synthesis_1);
    ReturnToPool(Synthesis_2);
    if (chessboardView) {
        chessboardView->Clear();
    }
    for (auto& box : BoxViews) {
        box->Clear();
    }
    BoxViews.clear();
    // These lists point into the grids just given back, so they must not outlive them.
    Tables.clear();
    Lock.clear();
    Plates.clear();
}

void SceneMgr::StartAnim() {
    if (carView) {
        carView->StartAnim();
    }
}

void SceneMgr::Update() {
    for (size_t i = 0; i < BoxViews.size();) {
        BoxView& box = *BoxViews[i];
        box.Update();
        if (box.IsComplete()) {
            // Cleared before it is erased because the PlateView that packed it may still share it,
            // so erasing need not destroy it.
            box.Clear();
            BoxViews.erase(BoxViews.begin() + static_cast<std::ptrdiff_t>(i));
            // The index stays put after an erase: with A, B, C and A finished, B moves to 0 and is
            // updated next. The reference to the erased entry must not be used past this point.
            continue;
        }
        ++i;
    }
    if (carView) {
        carView->Update();
    }
}

void SceneMgr::AddBoxView(std::shared_ptr<BoxView> boxView) {
    if (boxView) {
        BoxViews.push_back(std::move(boxView));
    }
}

float SceneMgr::NearSynthesisZ(glm::vec3 pos) const {
    // With one grid on show there is no choice to make, and its centre line is the answer.
    bool secondShown = Synthesis_2 != nullptr && Synthesis_2->ActiveSelf();
    if (!secondShown || Plate_1Pos == nullptr || Plate_2Pos == nullptr) {
        return PlateMid.z;
    }
    float z1 = Plate_1Pos->Position().z;
    float z2 = Plate_2Pos->Position().z;
    // With z1 at -3 and z2 at 3, a position at z 1 is 4 and 2 away and gives 3. A tie gives z1.
    return std::abs(pos.z - z2) < std::abs(pos.z - z1) ? z2 : z1;
}

glm::vec3 SceneMgr::GetPropBoxPos() const {
    // The grid's own position, without the lift given to the hidden plate, or the origin when no
    // grid is held.
    return Synthesis_1 != nullptr ? Synthesis_1->transform().Position() : glm::vec3(0.0f);
}

// A restart drops the boxes in flight; the grids, truck and plates are left in place here.
void SceneMgr::ReGame(BroadcastPayload& objs) {
    (void)objs;
    for (auto& box : BoxViews) {
        box->Clear();
    }
    BoxViews.clear();
}
