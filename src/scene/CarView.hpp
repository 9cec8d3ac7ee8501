// CarView: the truck that carries the level's refill queue: its drive-in, the four-fruit refill flights
// and the progress counter on its belt.
#pragma once

#include "frame/BroadcastCallBack.hpp"
#include "frame/RoutineHelper.hpp"
#include "frame/TweenCtr.hpp"
#include "platform/core/Watched.hpp"
#include "platform/routine/Routine.hpp"
#include "platform/tween/Sequence.hpp"

#include <glm/vec3.hpp>

#include <array>
#include <memory>

namespace platform {
class GameObject;
class Transform;
}  // namespace platform
class CarData;
class Plate;
class PlateView;
class SliderAnim;

// A plain object owned by SceneMgr for the whole run; the truck object itself is pooled and replaced per
// level (SetModel). The constructor subscribes CarRefreshFruit, CarFruitMove, ReGame and Reorder.
class CarView {
public:
    // How far right of its parking place the truck waits before driving in, world units.
    static constexpr float OffScreen = 7.0f;
    // A refill keeps this true for 1 s; GameMgr defers further refills meanwhile.
    bool InAnim = false;
    // The truck's slides and flights, so a restart or reorder stops them all at once.
    ::TweenCtr TweenCtr;
    RoutineHelper PerFruitFlyRoutines;
    platform::Sequence StartANim;
    glm::vec3 OriPos{0.0f};
    platform::Watched<platform::GameObject> CarModel;
    platform::Transform* RangeTr = nullptr;
    platform::Transform* conveyorBelt = nullptr;
    CarData* carData = nullptr;
    std::unique_ptr<PlateView> PlateView_Front;
    std::unique_ptr<PlateView> PlateView_Back;
    std::unique_ptr<PlateView> PlateView_Empty;
    // Local positions of the front, back and empty plate objects as bound.
    std::array<glm::vec3, 3> localPos{};
    platform::Watched<platform::GameObject> UIObj;
    glm::vec3 UILocalPos{0.0f};
    std::unique_ptr<SliderAnim> sliderAnim;

    CarView();
    ~CarView();
    CarView(const CarView&) = delete;
    CarView& operator=(const CarView&) = delete;

    void SetData(CarData& data);
    // Binds a truck taken from the pool and parks it off screen.
    void SetModel(platform::GameObject& car);
    // Drive-in at the start of a level.
    void StartAnim();
    // The per-frame step (SceneMgr): the progress counter's fill.
    void Update();

    // Bus handlers.
    void RefreshView(BroadcastPayload& objs);
    void MoveAnim(BroadcastPayload& objs);
    void ReGame(BroadcastPayload& objs);
    void Reorder(BroadcastPayload& objs);

    // Slides O's plate object in from F's position over d seconds (nothing when O shows no fruit).
    void PlateViewMove(PlateView& O, PlateView& F, float d);
    // Flies O's fruit models from the slots of F to their own slots, 0.1 s apart, over d seconds each.
    void PlateViewMove_PerFruit(PlateView& O, PlateView& F, float d);
    // One fruit's flight from the truck to its slot, after wait seconds.
    struct FlightPath {
        glm::vec3 start;
        glm::vec3 middle;
        glm::vec3 end;
    };
    platform::Routine FlyFruit(platform::LifeWatch self, PlateView& O, int i, FlightPath path, float d,
                               float wait);
    // Shrinks V's fruits, redraws V from P and grows them again (0.4 s each way).
    void Anim(PlateView& V, const Plate& P);
    void ReGame_BackPos();
    void CarBackInitPos();

private:
    void StopAll();
    [[nodiscard]] bool CarAlive() const;
    // Expires with the view: delayed calls check it before touching the view.
    platform::Lifetime m_lifetime;
};
