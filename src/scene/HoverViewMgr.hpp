// HoverViewMgr: the fruit the player is dragging: a floating copy that follows the pointer.
#pragma once

#include <glm/vec3.hpp>

#include "frame/BroadcastCallBack.hpp"
#include "frame/Singleton.hpp"
#include "platform/core/Watched.hpp"

namespace platform {
class GameObject;
}  // namespace platform

// A plain singleton. Subscribes RemoveFruit and AddFruit at start-up, after the board view, so the plate
// is redrawn before the floating fruit appears or goes. KeepPos runs every frame from the frame loop.
class HoverViewMgr : public Singleton<HoverViewMgr> {
public:
    // The floating fruit (pooled), or nullptr.
    platform::Watched<platform::GameObject> HoverFruitModel;
    // From the pointer's ground point to the floating fruit.
    glm::vec3 Offset{0.0f};

    // Same as initMsg.
    void Init() { initMsg(); }
    void initMsg();
    // Unsubscribes and returns the floating fruit, if any.
    void ClearMsg();

    // Follows the pointer: the fruit stands at the pointer's ground point plus Offset.
    void KeepPos();
    // RemoveFruit (plate, slot, type): lifts a copy of the fruit one unit off its slot towards the camera.
    void OnFruitRemove(BroadcastPayload& objs);
    // AddFruit (any payload): the floating copy goes back to the pool.
    void OnFruitAdd(BroadcastPayload& objs);
    // Where the main camera's ray under the pointer meets the ground plane y = 0 (the origin without a
    // main camera).
    [[nodiscard]] glm::vec3 GetPlayerClickPos() const;

    // HoverFruitModel while it is alive.
    [[nodiscard]] platform::GameObject* Model() const;

private:
    friend class Singleton<HoverViewMgr>;
    HoverViewMgr() = default;
    void Drop();

    bool m_subscribed = false;
};
