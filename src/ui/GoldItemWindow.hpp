// GoldItemWindow: opens the chest as it opens and shows the props the chest gave.
#pragma once

#include "platform/ui/UiAction.hpp"
#include "ui/BaseWindowWrapper.hpp"

#include <string_view>

namespace platform {
class Button;
class GameObject;
class Text;
}  // namespace platform

// Template "ui/Win_GoldItemWindow": "Root/btnOK" with its text "txtNext", the reward panel "Root/BG (1)"
// with "txtCount" (hint), "txtCount (1)" (freeze) and "txtCount (2)" (reorder).
class GoldItemWindow : public BaseWindowWrapper<GoldItemWindow> {
public:
    static constexpr std::string_view WindowName = "GoldItemWindow";

    platform::Button* btnGet = nullptr;
    platform::Text* txtButton = nullptr;
    platform::GameObject* RewardObj = nullptr;
    platform::Text* txtFreeze = nullptr;
    platform::Text* txtTime = nullptr;
    platform::Text* txtPrompt = nullptr;
    // The chest of this opening has been opened and its rewards shown.
    bool HasOpenOnce = false;

    // Shows the rewards: freeze, reorder (addTime) and hint (Prompt) props; a count of 0 is hidden.
    void OpenChest(int Freeze, int addTime, int Prompt);

    void InitCtrl() override;
    // Every opening opens a chest (ChestMgr::OpenChest: the props go to the stock, the coins are taken).
    void OnPreOpen() override;
    void InitMsg() override;
    void ClearMsg() override;
    // Back keeps it open: the chest's props wait to be taken.
    [[nodiscard]] bool CloseOnBack() override { return false; }

private:
    platform::ListenerHandle m_getListener;
};
