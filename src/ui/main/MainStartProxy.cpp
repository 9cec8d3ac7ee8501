// MainStartProxy: the start panel's controls, its buttons and its slide.
#include "ui/main/MainStartProxy.hpp"

#include "frame/Util.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "puzzle/GameDataMgr.hpp"
#include "ui/RankingWindow.hpp"
#include "ui/StartWindow.hpp"
#include "ui/WindowMgr.hpp"

#include <fmt/format.h>

#include <algorithm>

namespace {

// How far below its shown place the hidden panel sits, in canvas units.
constexpr float kHideDrop = 300.0f;

}  // namespace

MainStartProxy::MainStartProxy(platform::GameObject& root) {
    MainObj = root.Find("Root/StartBottom");
    rect = Util::GetChildControl<platform::RectTransform>(root, "Root/StartBottom");
    btnRank = Util::GetChildControl<platform::Button>(root, "Root/StartBottom/Ranking");
    btnStart = Util::GetChildControl<platform::Button>(root, "Root/StartBottom/Start");
    txtLV = Util::GetChildControl<platform::Text>(root, "Root/StartBottom/imgLV/txtLV");
    if (rect != nullptr) {
        // The shown place is taken from where the panel sits now, so the proxy must be built
        // before anything moves it. With a y of 120 here, the hidden place below becomes -180.
        ShowPos = rect->AnchoredPosition();
    }
    hiddenPos = ShowPos + glm::vec2(0.0f, -kHideDrop);
    if (btnStart != nullptr) {
        btnStart->onClick.AddListener([this] { OnStartClick(); });
    }
    if (btnRank != nullptr) {
        btnRank->onClick.AddListener([this] { OnRankClick(); });
    }
}

// Only arms the slide; Update moves the panel. A call during a slide starts over from the far end,
// not from where the panel is at that moment.
void MainStartProxy::StartSlide(bool top) {
    isTop = top;
    timer = 1.0f;
    inAnim = true;
}

void MainStartProxy::Update(float deltaTime) {
    if (!inAnim) {
        return;
    }
    timer -= deltaTime;
    // The share of the way still to go, from 1 down to 0. The last step usually takes timer below
    // 0, and the clamp keeps the panel from passing its target.
    float t = std::clamp(timer, 0.0f, 1.0f);
    glm::vec2 to = isTop ? ShowPos : hiddenPos;
    glm::vec2 from = isTop ? hiddenPos : ShowPos;
    if (rect != nullptr) {
        // Sliding in from y -180 to 120 with 0.25 left gives 120 + (-300) * 0.25 = 45.
        rect->SetAnchoredPosition(to + (from - to) * t);
    }
    // Tested after the move, so the step that ends the slide has already put the panel exactly on
    // its target.
    if (timer < 0.0f) {
        inAnim = false;
    }
}

void MainStartProxy::RefreshLevel() {
    if (txtLV != nullptr) {
        Util::SetTextFormat(txtLV, "LEVEL.{0}", {std::to_string(GameDataMgr::Instance().CurLV())});
    }
}

void MainStartProxy::OnStartClick() {
    WindowMgr::Instance().OpenWindow<StartWindow>();
    // Asked for after OpenWindow, which may be what creates the window; it can still be null if
    // that failed. The Refresh also covers a window that was already open, which OpenWindow leaves
    // untouched.
    if (StartWindow* start = StartWindow::Instance()) {
        start->Refresh();
    }
}

void MainStartProxy::OnRankClick() {
    WindowMgr::Instance().OpenWindow<RankingWindow>();
}
