// MainSceneEffectProxy: the main window's full-screen freeze overlay.
#pragma once

#include "platform/core/Watched.hpp"

#include <glm/vec4.hpp>

namespace platform {
class Animator;
class GameObject;
class Image;
}  // namespace platform

// Owned by MainWindow (made when it builds its controls). The overlay is "Root/Image"; its looks are the
// main window's animator states "NoIce" and "ice" on layer 2.
class MainSceneEffectProxy {
public:
    glm::vec4 iceColor{1.0f};
    glm::vec4 NotimeColor{1.0f};
    platform::Watched<platform::Animator> IceAnimator;
    platform::Watched<platform::Image> image;

    explicit MainSceneEffectProxy(platform::GameObject& mainWindow);
    MainSceneEffectProxy(const MainSceneEffectProxy&) = delete;
    MainSceneEffectProxy& operator=(const MainSceneEffectProxy&) = delete;

    // Any state switch of the main window clears the ice (restarting "NoIce").
    void SwitchGameState(bool isGame);
    void SetFreezeEffect();
    void StopFreezeEffect();

private:
    [[nodiscard]] platform::Animator* LiveAnimator() const;
    void SetColor(glm::vec4 color);
};
