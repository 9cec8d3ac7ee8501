// MainCurrentProxy: the top bar's coin and diamond balances.
#pragma once

namespace platform {
class GameObject;
class Image;
class Text;
}  // namespace platform

// Controls under the top window's root: "Root/BG/imgGold" and "Root/BG/imgDiamonds", each with a
// "txtGold" text and an "imgCoin" icon. The coin icon is where flying coins land. Owned by TopWindow.
class MainCurrentProxy {
public:
    platform::Text* txtGold = nullptr;
    platform::Image* imgGold = nullptr;
    platform::Text* txtDiamonds = nullptr;
    platform::Image* imgDiamond = nullptr;

    explicit MainCurrentProxy(platform::GameObject& root);
    MainCurrentProxy(const MainCurrentProxy&) = delete;
    MainCurrentProxy& operator=(const MainCurrentProxy&) = delete;

    // Both balances of CurrencyMgr, abbreviated.
    void Refresh();
};
