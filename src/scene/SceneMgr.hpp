// SceneMgr: the level's 3D scene: the backdrop, the grids and tables of the level, the sixteen board
// plate objects, the board and truck views, and the boxes rolling away.
#pragma once

#include <glm/vec3.hpp>

#include <memory>
#include <vector>

#include "frame/BroadcastCallBack.hpp"
#include "frame/Singleton.hpp"
#include "platform/core/Watched.hpp"

namespace platform {
class GameObject;
class Transform;
}  // namespace platform
class BoxView;
class CarView;
class ChessboardView;

// A plain singleton. Init once at start-up (after GameMgr made its board and truck queue); ClearScene
// and RandomScene each time the game enters Main; Update every frame from the frame loop. Scene objects
// are borrowed from the current scene and the object pool.
class SceneMgr : public Singleton<SceneMgr> {
public:
    static constexpr int BoardPlateNum = 16;
    // Variants of "Synthesis/Synthesis grid_k" and "Car/Truck_k": k from 1 to this.
    static constexpr int VariantNum = 3;

    platform::Watched<platform::GameObject> GameSceneObj;
    platform::Transform* Plate_1Pos = nullptr;
    platform::Transform* Plate_2Pos = nullptr;
    glm::vec3 PlateMid{0.0f};
    platform::Watched<platform::GameObject> Car;
    platform::Watched<platform::GameObject> Synthesis_1;
    platform::Watched<platform::GameObject> Synthesis_2;
    // Per model plate index, from grid 1's containers then grid 2's.
    std::vector<platform::GameObject*> Plates;
    std::vector<platform::GameObject*> Tables;
    std::vector<platform::Transform*> Lock;
    // The sixteen interactive board plates, made once.
    std::vector<platform::GameObject*> ColliderPlate;
    std::unique_ptr<ChessboardView> chessboardView;
    std::unique_ptr<CarView> carView;
    // Packed boxes rolling away, oldest first. Shared with the plate view that packed the box.
    std::vector<std::shared_ptr<BoxView>> BoxViews;

    // Builds the permanent scene and subscribes ReGame. Running it again first undoes the previous one.
    void Init();
    // Undoes Init: unsubscribes, drops the views and forgets the scene objects (they stay in the scene).
    void Clear();
    // Builds the level's scene for ShowPlateName plates in play (1 to 16).
    void RandomScene(int ShowPlateName);
    // Returns the level's grids and truck to the pool and empties the per-level lists.
    void ClearScene();
    // The truck drives in.
    void StartAnim();
    // Every frame: rolls the boxes and retires those that left the board; steps the truck view.
    void Update();

    // From the next frame on the box rolls away.
    void AddBoxView(std::shared_ptr<BoxView> boxView);
    // The z of the belt line a box at this position rolls to.
    [[nodiscard]] float NearSynthesisZ(glm::vec3 pos) const;
    // World position of grid 1.
    [[nodiscard]] glm::vec3 GetPropBoxPos() const;

    // Bus handler of ReGame: every box in flight is cleared.
    void ReGame(BroadcastPayload& objs);

private:
    friend class Singleton<SceneMgr>;
    SceneMgr();
    ~SceneMgr();

    // Takes grid 1's (then grid 2's) children of the named container into out.
    template <typename T>
    void Collect(const char* container, std::vector<T*>& out);
    // Gives object back to the pool unless it was destroyed, and forgets it.
    static void ReturnToPool(platform::Watched<platform::GameObject>& object);

    bool m_subscribed = false;
};
