// MainComboProxy: the combo texts, the bar and the change animation.
#include "ui/main/MainComboProxy.hpp"

#include "frame/SoundMgr.hpp"
#include "frame/SoundName.hpp"
#include "frame/ToolMgr.hpp"
#include "frame/Util.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "puzzle/ComboCTR.hpp"
#include "puzzle/GameMgr.hpp"

#include <fmt/format.h>

// Shows the combo chain by polling the level's ComboCTR. Update compares the chain with
// LoggedComboNum and, on a change, calls Refresh for the texts and starts the animations; the bar
// is refilled on each call that finds a ComboCTR. Without one, Update does nothing, while Refresh
// writes a chain and a rate of 0. The constructor looks the controls up once, and the block, texts
// and bar are null-checked at use, so a missing one is skipped.
MainComboProxy::MainComboProxy(platform::GameObject& root) {
    MainObj = root.Find("Root/imgBatter");
    Slider = Util::GetChildControl<platform::Image>(root, "Root/imgBatter/imgIcon (2)");
    ComboCount = Util::GetChildControl<platform::Text>(root, "Root/imgBatter/txtGold");
    txtMul = Util::GetChildControl<platform::Text>(root, "Root/imgBatter/imgM/txtGold (1)");
    animator = root.GetComponent<platform::Animator>();
}

void MainComboProxy::SetShow(bool show) {
    if (MainObj != nullptr) {
        MainObj->SetActive(show);
    }
}

void MainComboProxy::Refresh() {
    const ComboCTR* combo = GameMgr::Instance().ComboCTR.get();
    int chain = combo != nullptr ? combo->Combo : 0;
    float rate = combo != nullptr ? combo->ComboRate() : 0.0f;
    if (ComboCount != nullptr) {
        Util::SetTextFormat(ComboCount, ComboText, {std::to_string(chain)});
    }
    if (txtMul != nullptr) {
        // A rate of 1.5 goes in as "1.5", so the text reads "X1.5".
        Util::SetTextFormat(txtMul, CmulText, {fmt::format("{0}", rate)});
    }
}

void MainComboProxy::Update() {
    const ComboCTR* combo = GameMgr::Instance().ComboCTR.get();
    if (combo == nullptr) {
        return;
    }
    if (combo->Combo != LoggedComboNum) {
        // The sound needs growth to at least 2: going from 1 to 2 plays it, while 0 to 1 or a fall
        // from 3 to 0 stays silent. The texts and both animations follow any change.
        if (combo->Combo > LoggedComboNum && combo->Combo >= 2) {
            SoundMgr::Instance().PlaySound(SoundName::Combo);  // a chain grows
        }
        LoggedComboNum = combo->Combo;
        Refresh();
        ToolMgr& tool = ToolMgr::Instance();
        tool.PlayAnimation(animator, "Batter", 0.0f, 0.0f, 1, true);
        tool.PlayAnimation(animator, "income", 0.0f, 0.0f, 0, true);
    }
    if (Slider != nullptr) {
        // Before the first attempt the window length is 0: show an empty bar rather than 0 / 0.
        float length = combo->MaxTime();
        Slider->SetFillAmount(length > 0.0f ? combo->ComboTime / length : 0.0f);
    }
}
