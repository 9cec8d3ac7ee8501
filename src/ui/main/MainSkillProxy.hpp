// MainSkillProxy: the level's bar of three prop buttons with their count badges and the big icon of a use.
#pragma once

#include "platform/core/Lifetime.hpp"
#include "puzzle/PropType.hpp"

#include <memory>

namespace platform {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace platform

// Controls under the main window's root: "Root/MainBottom" (the bar) and its items "Freeze", "Prompt" and
// "Reorder". Owned by MainWindow; controls are borrowed from its hierarchy.
class MainSkillProxy {
public:
    // One prop button. A tap in a running level either opens the props window (none left) or plays the
    // big icon for one second and then publishes UseProp, unless a restart cancelled it meanwhile.
    class skillItem {
    public:
        // "imgIcon (3)": the count badge, shown when at least one is left.
        platform::GameObject* HasOneObj = nullptr;
        // "imgIcon (3)/txtGold (1)".
        platform::Text* HasNum = nullptr;
        platform::Button* button = nullptr;
        PropType propType = PropType::Prompt;
        // The count shown by the last Refresh.
        int logNum = 0;
        // "BigIcon": shown and pulsed while a use is pending; hidden at creation.
        platform::Image* BigIcon = nullptr;
        // A use is pending (the one-second delay runs).
        bool InDelay = false;

        skillItem(platform::GameObject& item, PropType type);
        skillItem(const skillItem&) = delete;
        skillItem& operator=(const skillItem&) = delete;

        void Click();
        void Refresh(int Num);
        // Shows or hides the whole button.
        void SetShown(bool shown);

    private:
        // The end of the one-second delay: hides the big icon and uses the prop if still pending.
        void FinishUse();

        // Expires with the item's object (the delayed call checks it).
        platform::LifeWatch m_alive;
        platform::GameObject* m_object = nullptr;
    };

    platform::GameObject* MainSkill = nullptr;
    std::unique_ptr<skillItem> btnFreeze;
    std::unique_ptr<skillItem> btnPrompt;
    std::unique_ptr<skillItem> btnReorder;

    explicit MainSkillProxy(platform::GameObject& root);
    ~MainSkillProxy();
    MainSkillProxy(const MainSkillProxy&) = delete;
    MainSkillProxy& operator=(const MainSkillProxy&) = delete;

    // Shows or hides the bar.
    void SetShow(bool show);
    // Feeds each item its count from the running attempt's allowance (GameMgr::propNum).
    void Refresh();
    // Acts as a tap on that prop's button.
    void UseProp(PropType type);
    // Cancels every pending use (a restart).
    void StopDelay();
    // The item of a prop; nullptr when its control is missing.
    [[nodiscard]] skillItem* Item(PropType type) const;
};
