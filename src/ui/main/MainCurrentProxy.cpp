// MainCurrentProxy: the balance texts.
#include "ui/main/MainCurrentProxy.hpp"

#include "economy/CurrencyMgr.hpp"
#include "frame/Util.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

// Puts the wallet's gold and diamond amounts into the top bar. The constructor only looks up the
// controls by path; Refresh has to be called after a balance changes, since nothing here listens
// to CurrencyMgr.
MainCurrentProxy::MainCurrentProxy(platform::GameObject& root) {
    txtGold = Util::GetChildControl<platform::Text>(root, "Root/BG/imgGold/txtGold");
    imgGold = Util::GetChildControl<platform::Image>(root, "Root/BG/imgGold/imgCoin");
    txtDiamonds = Util::GetChildControl<platform::Text>(root, "Root/BG/imgDiamonds/txtGold");
    imgDiamond = Util::GetChildControl<platform::Image>(root, "Root/BG/imgDiamonds/imgCoin");
}

void MainCurrentProxy::Refresh() {
    const CurrencyMgr& wallet = CurrencyMgr::Instance();
    Util::SetText(txtGold, wallet.Gold());
    Util::SetText(txtDiamonds, wallet.Diamond());
}
