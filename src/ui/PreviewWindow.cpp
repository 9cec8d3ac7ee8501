// PreviewWindow: the chest progress bar and its coin count.
#include "ui/PreviewWindow.hpp"

#include "economy/ChestMgr.hpp"
#include "economy/CurrencyMgr.hpp"
#include "frame/Util.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

#include <fmt/format.h>

#include <cmath>
#include <cstdint>

// Shows how far the coins held reach towards the chest's price. InitCtrl finds the controls and
// OnPreOpen fills the bar and the text from ChestMgr and CurrencyMgr, so the figures are those of
// the moment of opening and do not follow later changes.
void PreviewWindow::InitCtrl() {
    const platform::GameObject& root = gameObject();
    btnClose = Util::GetChildControl<platform::Button>(root, "imgBG/btnClose");
    platform::Transform* found = Util::DeepFind(root.transform(), "txtGold");
    text = found != nullptr ? found->gameObject().GetComponent<platform::Text>() : nullptr;
    found = Util::DeepFind(root.transform(), "imgIcon (2)");
    slider = found != nullptr ? found->gameObject().GetComponent<platform::Image>() : nullptr;
}

void PreviewWindow::OnPreOpen() {
    ChestMgr& chest = ChestMgr::Instance();
    if (slider != nullptr) {
        slider->SetFillAmount(chest.Process());
    }
    if (text != nullptr) {
        // The coins held, whole and not capped at the price.
        const auto coins = static_cast<int64_t>(std::trunc(CurrencyMgr::Instance().Gold()));
        // With 1250.7 coins and a price of 1000 this reads "1250/1000"; 999.9 coins read 999, so a
        // price just missed does not look reached.
        text->SetText(fmt::format("{0}/{1}", coins, chest.ChestOpenMaxProcess()));
    }
}

void PreviewWindow::InitMsg() {
    ListenWhileOpen(btnClose, [this] { CloseWindow(); });
}
