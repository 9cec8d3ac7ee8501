// MainSceneEffectProxy: the freeze overlay's colour and animator states.
#include "scene/MainSceneEffectProxy.hpp"

#include "frame/ToolMgr.hpp"
#include "frame/Util.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/ui/Image.hpp"

namespace {

// Shows and clears the freeze look by pairing a tint on the overlay image with an animator state
// on one layer. The constructor finds the animator and the image once and keeps watched handles to
// them; the other methods work through those handles.
constexpr int kOverlayLayer = 2;

}  // namespace

MainSceneEffectProxy::MainSceneEffectProxy(platform::GameObject& mainWindow) {
    iceColor = ToolMgr::Instance().HexToColor("#FFFFFF");
    NotimeColor = ToolMgr::Instance().HexToColor("#A84A50");
    IceAnimator = mainWindow.GetComponent<platform::Animator>();
    // A missing animator is logged and construction goes on, so the image can still be tinted
    // without it.
    if (IceAnimator == nullptr) {
        platform::Log::Info("IceAnimator == null");
    }
    image = Util::GetChildControl<platform::Image>(mainWindow, "Root/Image");
    if (image != nullptr) {
        image->gameObject().SetActive(true);
    }
}

platform::Animator* MainSceneEffectProxy::LiveAnimator() const {
    return IceAnimator.Get();
}

void MainSceneEffectProxy::SetColor(glm::vec4 color) {
    if (image != nullptr) {
        image->SetColor(color);
    }
}

void MainSceneEffectProxy::SwitchGameState(bool isGame) {
    (void)isGame;
    // Leaves the tint as it was, unlike StopFreezeEffect, and does the same whichever way the
    // state switches.
    ToolMgr::Instance().PlayAnimation(LiveAnimator(), "NoIce", 0.0f, 0.0f, kOverlayLayer, true);
}

void MainSceneEffectProxy::SetFreezeEffect() {
    platform::Log::Info("SetFreezeEffect");
    // A missing image makes SetColor do nothing; the animation is still requested.
    SetColor(iceColor);
    ToolMgr::Instance().PlayAnimation(LiveAnimator(), "ice", 0.0f, 0.0f, kOverlayLayer, false);
}

void MainSceneEffectProxy::StopFreezeEffect() {
    SetColor(NotimeColor);
    ToolMgr::Instance().PlayAnimation(LiveAnimator(), "NoIce", 0.0f, 0.0f, kOverlayLayer, true);
}
