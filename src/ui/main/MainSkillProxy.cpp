// MainSkillProxy: the prop buttons, their counts and the delayed use.
#include "ui/main/MainSkillProxy.hpp"

#include "frame/GameStateMgr.hpp"
#include "frame/Send.hpp"
#include "frame/SettingsMgr.hpp"
#include "frame/ToolMgr.hpp"
#include "frame/Util.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "puzzle/GameMgr.hpp"
#include "scene/ZoomMgr.hpp"
#include "ui/PropsWindow.hpp"

#include <string>

namespace {

// Seconds the big icon plays before the prop is used.
constexpr float kUseDelay = 1.0f;

// Gives null, with an error logged, when the path is not in the hierarchy. The proxy keeps that
// null and its methods skip the prop, so one missing button does not disable the others.
std::unique_ptr<MainSkillProxy::skillItem> MakeItem(platform::GameObject& root, std::string_view path,
                                                    PropType type) {
    platform::GameObject* item = root.Find(path);
    if (item == nullptr) {
        platform::Log::Error("MainSkillProxy: no prop button at {0}", path);
        return nullptr;
    }
    return std::make_unique<MainSkillProxy::skillItem>(*item, type);
}

}  // namespace

MainSkillProxy::skillItem::skillItem(platform::GameObject& item, PropType type)
    : propType(type), m_alive(item.Watch()), m_object(&item) {
    HasOneObj = item.Find("imgIcon (3)");
    HasNum = Util::GetChildControl<platform::Text>(item, "imgIcon (3)/txtGold (1)");
    button = item.GetComponent<platform::Button>();
    BigIcon = Util::GetChildControl<platform::Image>(item, "BigIcon");
    if (BigIcon != nullptr) {
        BigIcon->gameObject().SetActive(false);
    }
    if (button != nullptr) {
        // The listener holds a raw pointer to this item, so the item must not move in memory.
        // MakeItem puts it on the heap, which keeps its address fixed.
        button->onClick.AddListener([this] { Click(); });
    }
}

void MainSkillProxy::skillItem::SetShown(bool shown) {
    // The watch is tested first because m_object is a plain pointer that dangles once the button's
    // object is destroyed.
    if (!m_alive.expired() && m_object->ActiveSelf() != shown) {
        m_object->SetActive(shown);
    }
}

void MainSkillProxy::skillItem::Click() {
    // InDelay refuses further presses while the icon plays, so a quick double tap uses one prop,
    // not two.
    if (GameStateMgr::Instance().curState != GameState::Battle || InDelay) {
        return;
    }
    // Tests the count last passed to Refresh, not GameMgr's own, so Refresh must run after the
    // counts change. With none left, the press opens the window for this prop instead.
    if (logNum <= 0) {
        PropsWindow::Open(propType);
        return;
    }
    InDelay = true;
    platform::Log::Info("使用道具：{0}", Name(propType));
    if (BigIcon != nullptr) {
        BigIcon->gameObject().SetActive(true);
        ZoomMgr::Instance().Zoom(BigIcon->transform(), kUseDelay, 0.0f, 1.0f, 0.0f);
    }
    // The callback gets its own copy of the watch, so it can tell that the button has gone before
    // it touches this, which may be gone as well.
    platform::LifeWatch alive = m_alive;
    ToolMgr::Instance().DelayCallBack(
        [this, alive] {
            if (!alive.expired()) {
                FinishUse();
            }
        },
        kUseDelay);
}

void MainSkillProxy::skillItem::FinishUse() {
    if (BigIcon != nullptr) {
        BigIcon->gameObject().SetActive(false);
    }
    // InDelay doubles as the cancel flag: if StopDelay cleared it during the wait, the icon is
    // still hidden above but no message is sent. The count is not lowered here; logNum stays as it
    // is until the next Refresh.
    if (InDelay) {
        InDelay = false;
        Send::SendMsg(SendType::UseProp, {propType});
    }
}

void MainSkillProxy::skillItem::Refresh(int Num) {
    logNum = Num;
    if (HasOneObj != nullptr) {
        HasOneObj->SetActive(Num > 0);
    }
    if (HasNum != nullptr) {
        HasNum->SetText(std::to_string(Num));
    }
}

MainSkillProxy::MainSkillProxy(platform::GameObject& root) {
    MainSkill = root.Find("Root/MainBottom");
    btnFreeze = MakeItem(root, "Root/MainBottom/Freeze", PropType::Freeze);
    btnPrompt = MakeItem(root, "Root/MainBottom/Prompt", PropType::Prompt);
    btnReorder = MakeItem(root, "Root/MainBottom/Reorder", PropType::Reorder);
}

MainSkillProxy::~MainSkillProxy() = default;

void MainSkillProxy::SetShow(bool show) {
    if (MainSkill != nullptr) {
        MainSkill->SetActive(show);
    }
}

MainSkillProxy::skillItem* MainSkillProxy::Item(PropType type) const {
    switch (type) {
        case PropType::Prompt:
            return btnPrompt.get();
        case PropType::Freeze:
            return btnFreeze.get();
        case PropType::Reorder:
            return btnReorder.get();
    }
    return nullptr;
}

void MainSkillProxy::Refresh() {
    if (btnFreeze != nullptr) {
        // The relaxed mode has no clock to freeze: the freeze prop is not offered.
        btnFreeze->SetShown(!SettingsMgr::Instance().Relaxed());
    }
    const std::map<PropType, int>& counts = GameMgr::Instance().propNum;
    for (PropType type : kAllPropTypes) {
        if (skillItem* item = Item(type)) {
            // A prop with no entry in the map counts as 0, which hides its badge and makes a press
            // open the props window.
            auto found = counts.find(type);
            item->Refresh(found != counts.end() ? found->second : 0);
        }
    }
}

// Goes through Click, so a key press meets the same conditions as a tap: Battle state, no use
// under way, and the props window when the count is 0.
void MainSkillProxy::UseProp(PropType type) {
    if (skillItem* item = Item(type)) {
        item->Click();
    }
}

// Drops uses still waiting, without stopping their timers or hiding the icon. If this runs 0.4 s
// after a press, the icon stays until the callback at 1 s, which hides it and, with InDelay still
// false, sends nothing.
void MainSkillProxy::StopDelay() {
    for (PropType type : kAllPropTypes) {
        if (skillItem* item = Item(type)) {
            item->InDelay = false;
        }
    }
}
