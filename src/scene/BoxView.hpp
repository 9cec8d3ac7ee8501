// BoxView: a packed box: key flights to the locked plates, the roll to the belt line, the coin pay-out
// and the roll off the board towards -x.
#pragma once

#include "platform/core/Watched.hpp"
#include "platform/tween/Sequence.hpp"

#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

namespace platform {
class GameObject;
class ParticleSystem;
class Transform;
}  // namespace platform
class FruitView;

// Made by PlateView::Box with a pooled "Box"; SceneMgr steps it once its packing animation has finished,
// asks IsComplete and Clears it. Clear returns everything it took from the pool; a second Clear does
// nothing.
class BoxView {
public:
    // Below this x the box has left the board.
    static constexpr float OutX = -5.0f;
    platform::Watched<platform::GameObject> box;
    glm::vec3 InitPos{0.0f};
    float Z = 0.0f;
    float Forward = 1.0f;
    bool hasZMoveOver = false;
    std::vector<platform::Transform*> pos;
    std::vector<FruitView> FruitViews;
    // Units per second towards the belt line, then along it.
    float OutSpeed = 2.0f;
    float beltSpeed = 0.6f;
    int32_t Coin = 0;
    platform::ParticleSystem* GoldFX = nullptr;
    std::vector<platform::Sequence> StartAnims;

    BoxView(platform::GameObject& _box, int32_t coin);
    ~BoxView();
    BoxView(const BoxView&) = delete;
    BoxView& operator=(const BoxView&) = delete;

    // Four fruit models of type t in the box's seats.
    void RefreshFruitModel(int32_t t);
    // The per-frame step (SceneMgr): roll to the belt line, pay out there, then roll along the belt.
    void Update();
    [[nodiscard]] bool IsComplete() const;
    void Clear();

    // Keys fly from the box to every shown lock badge.
    void UnlockOne();
    // The coin burst on the belt and, 0.667 s later, the coin flight to the wallet.
    void ShowCoin();

private:
    [[nodiscard]] bool BoxAlive() const;
};
