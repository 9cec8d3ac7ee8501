// MainChestProxy: the chest button of the menu with its coin progress, its badge and its glow.
#pragma once

namespace platform {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace platform

// Controls under "Root/StartBottom/treasure chest" of the main window. Reads ChestMgr and CurrencyMgr.
// Owned by MainWindow; controls are borrowed from its hierarchy.
class MainChestProxy {
public:
    platform::Button* btnChest = nullptr;
    // "<coins held, capped at the price>/<price>", each abbreviated.
    platform::Text* txtNum = nullptr;
    // Filled image: coins held over the price.
    platform::Image* imgProcess = nullptr;
    // The badge and the glow, shown exactly when a chest can be opened.
    platform::GameObject* Tip = nullptr;
    platform::Text* txtTip = nullptr;
    platform::GameObject* light = nullptr;

    explicit MainChestProxy(platform::GameObject& root);
    MainChestProxy(const MainChestProxy&) = delete;
    MainChestProxy& operator=(const MainChestProxy&) = delete;

    void Refresh();
    // Opens the chest window when a chest can be opened, else the chest preview.
    void OnChestClick();
};
