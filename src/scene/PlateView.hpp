// PlateView: one plate on screen: its four fruit models, the lock badge of a locked plate, its input
// colliders and the box packed on it.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/Lifetime.hpp"
#include "platform/routine/RoutineRunner.hpp"
#include "platform/tween/Tween.hpp"
#include "scene/FruitView.hpp"

namespace platform {
class Collider;
class GameObject;
class Transform;
}  // namespace platform
class BoxView;
class Plate;

// A plain object (board plates, the hidden prop-box plate, the truck's crates) bound to one "Plate"
// scene object that it borrows. Redraws rebuild all four fruit models through the pool.
class PlateView {
public:
    // The template's slot holder and its slot count.
    static constexpr std::string_view FruitPosName = "FruitPos";
    static constexpr int SlotCount = 4;

    platform::Transform* FruitsPos = nullptr;
    // Every collider that was active under the plate object when it was bound, in hierarchy order; the
    // first four are the slots' colliders in slot order.
    std::vector<platform::Collider*> colliders;
    // The lock badge ("Locked") while the plate is shown locked or unlocking.
    platform::GameObject* lockObj = nullptr;
    platform::Tween lockObjTweener;
    platform::GameObject* PlateObj = nullptr;
    std::array<platform::Transform*, SlotCount> Poses{};
    std::array<FruitView, SlotCount> FruitViews{};
    // The counter last shown on the badge; 0 when none was shown since the last unlock.
    int32_t LogUnlockTime = 0;
    // Model plate index of the last redraw (-1: not a board plate).
    int32_t index = -1;
    platform::RoutineHandle BoxDelayRoutine;
    // The last box packed here; SceneMgr shares it once its packing animation is over.
    std::shared_ptr<BoxView> boxViewNow;

    PlateView();
    ~PlateView();
    PlateView(const PlateView&) = delete;
    PlateView& operator=(const PlateView&) = delete;

    // Binds the plate object: slot anchors, colliders, and the plate index on each slot's ClickDataProxy.
    // A "FruitPos" without exactly four children is refused ("数量不对 ChildenCount；{0}", logged) and leaves
    // the view unbound.
    void SetPosAndObjData(platform::GameObject& plateObj, int32_t plateIndex);
    // Redraws the four fruits, the lock badge and the input state from the model plate.
    void Refresh(const Plate& plate, int32_t plateIndex);
    // Packs a box of four fruits of the type on this plate; the scene rolls it away once packed.
    void Box(int32_t fruitType, int32_t coins);

    void StopInteraction(int slot);
    void StartInteraction(int slot);
    // Disables every collider under the plate object that is enabled now, and its drop area.
    void StopAllInteraction();
    // Enables every recorded collider and the drop area.
    void StartAllInteraction();
    // Drops the fruit models, then enables every recorded collider.
    void Clear();
    [[nodiscard]] bool isEmpty() const;

    // Restart: stops the pending box hand-over, clears the last box, stops the badge's shrink.
    void OnReGame();
    // The badge's button: offers a rewarded advert during play.
    void SeeAD();
    // The advert's reward: the plate opens at once.
    void SeeADUnlock();

    // The bound plate object while it is alive.
    [[nodiscard]] platform::GameObject* Obj() const;
    // lockObj while it is alive.
    [[nodiscard]] platform::GameObject* LockObj() const;

private:
    void ShowUnlocked();
    void ShowLocked(int32_t counter);

    platform::LifeWatch m_plateWatch;
    platform::LifeWatch m_lockWatch;
    std::vector<platform::LifeWatch> m_colliderWatches;
    // Counts boxes packed here, so a box's hand-over knows whether BoxDelayRoutine is still its own.
    uint64_t m_boxTicket = 0;
    // Expires with the view: delayed work checks it before touching the view.
    platform::Lifetime m_lifetime;
};
