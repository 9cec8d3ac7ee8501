// StartWindow: the prop slots (count, tick or "none" mark), their selection and the start of the level.
#include "ui/StartWindow.hpp"

#include "frame/SettingsMgr.hpp"
#include "frame/Util.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "puzzle/GameDataMgr.hpp"
#include "puzzle/GameMgr.hpp"
#include "scene/ShowFlyMgr.hpp"
#include "ui/PropsWindow.hpp"

#include <fmt/format.h>

#include <string>

namespace {

// The player's held count of a prop (0 before the stock exists).
int HeldCount(PropType type) {
    const auto& stock = GameDataMgr::Instance().propCtr;
    // A missing stock reads as 0, which makes the slots show their "none" mark and sends a click
    // to PropsWindow.
    return stock ? stock->Get(type).PropHasNum() : 0;
}

void SetShown(platform::GameObject* object, bool shown) {
    // Null is accepted because InitCtrl stores nullptr for slot parts the template does not have.
    if (object != nullptr) {
        object->SetActive(shown);
    }
}

}  // namespace

// Finds the controls and files each slot's parts under its PropType, so that the other methods can
// treat the slots alike. A slot whose button is missing gets null for all its parts, and the
// methods that use them check for that.
void StartWindow::InitCtrl() {
    const platform::GameObject& root = gameObject();
    BtnStart = Util::GetChildControl<platform::Button>(root, "imgBG/btnStart");
    // This is set even without a start button, with a null transform, so that no earlier window's
    // button stays registered.
    ShowFlyMgr::Instance().startButton = {BtnStart != nullptr ? &BtnStart->transform() : nullptr, Watch()};
    btnClose = Util::GetChildControl<platform::Button>(root, "imgBG/btnClose");
    txtLv = Util::GetChildControl<platform::Text>(root, "imgBG/txtTitle");
    for (PropType type : {PropType::Reorder, PropType::Prompt, PropType::Freeze}) {
        platform::Button* button =
            Util::GetChildControl<platform::Button>(root, "imgBG/Bg/" + std::string(Name(type)));
        buttons[type] = button;
        platform::GameObject* item = button != nullptr ? &button->gameObject() : nullptr;
        SelectObj[type] = item != nullptr ? item->Find("imgIcon (3)") : nullptr;
        SelectTip[type] = item != nullptr
                              ? Util::GetChildControl<platform::Image>(*item, "imgIcon (3)/imgIcon (1)")
                              : nullptr;
        NoHasObj[type] = item != nullptr ? item->Find("imgIcon (2)") : nullptr;
        txtHasNum[type] = item != nullptr
                              ? Util::GetChildControl<platform::Text>(*item, "imgIcon (3)/txtGold (1)")
                              : nullptr;
        trigger[type] = SelectTrigger();
    }
}

void StartWindow::OnPreOpen() {
    for (PropType type : PropTypes) {
        // Each opening starts with nothing selected, so a choice from the last time is not taken
        // into a level unnoticed.
        trigger[type].Switch(false);
    }
}

void StartWindow::InitMsg() {
    if (BtnStart != nullptr) {
        m_startListener = BtnStart->onClick.AddListener([this] { OnStartClick(); });
    }
    if (btnClose != nullptr) {
        m_closeListener = btnClose->onClick.AddListener([this] { CloseWindow(); });
    }
    for (PropType type : PropTypes) {
        if (platform::Button* button = buttons[type]) {
            m_propListeners[type] = button->onClick.AddListener([this, type] { Click(type); });
        }
    }
}

void StartWindow::ClearMsg() {
    // A handle is used only if its button exists and it was really connected. Resetting the
    // handles afterwards means that a second call finds nothing to remove.
    if (BtnStart != nullptr && m_startListener) {
        BtnStart->onClick.RemoveListener(m_startListener);
    }
    if (btnClose != nullptr && m_closeListener) {
        btnClose->onClick.RemoveListener(m_closeListener);
    }
    m_startListener = platform::ListenerHandle();
    m_closeListener = platform::ListenerHandle();
    for (auto& [type, listener] : m_propListeners) {
        if (platform::Button* button = buttons[type]; button != nullptr && listener) {
            button->onClick.RemoveListener(listener);
        }
    }
    // The map is emptied only after the loop, which is still walking through it.
    m_propListeners.clear();
}

void StartWindow::Refresh() {
    if (txtLv != nullptr) {
        Util::SetTextFormat(txtLv, lv, {std::to_string(GameDataMgr::Instance().CurLV())});
    }
    for (PropType type : PropTypes) {
        RefreshOpe(type);
    }
}

void StartWindow::RefreshOpe(PropType type) {
    if (type == PropType::Freeze) {
        // The relaxed mode has no clock to freeze: the freeze prop is not offered.
        if (platform::Button* button = buttons[type]) {
            button->gameObject().SetActive(!SettingsMgr::Instance().Relaxed());
        }
    }
    const int n = HeldCount(type);
    // A slot shows one of three faces. With none held it is the "none" mark, even if selected;
    // with 3 held it is the number 3; with 3 held and selected, the tick takes the number's place.
    const bool selected = trigger[type].IsSelect();
    SetShown(SelectObj[type], n > 0);
    SetShown(NoHasObj[type], n <= 0);
    if (platform::Text* count = txtHasNum[type]) {
        count->SetText(std::to_string(n));
        count->gameObject().SetActive(n > 0 && !selected);
    }
    if (platform::Image* tick = SelectTip[type]) {
        tick->gameObject().SetActive(n > 0 && selected);
    }
}

void StartWindow::Click(PropType type) {
    // With stock, a click changes the selection and redraws this slot alone.
    if (HeldCount(type) > 0) {
        trigger[type].Switch();
        RefreshOpe(type);
        return;
    }
    PropsWindow::Open(type);
    // The prop is selected in advance while PropsWindow is open. Nothing shows as long as the
    // count is 0, because RefreshOpe asks for stock before drawing a tick; once some is held, the
    // next refresh shows it ticked.
    trigger[type].Switch(true);
}

void StartWindow::OnStartClick() {
    // Being selected is not enough: Click also selects props the player has none of, so the count
    // is checked again at the start.
    auto taken = [this](PropType type) { return trigger[type].IsSelect() && HeldCount(type) > 0; };
    // The relaxed mode is tested here as well, because hiding the freeze slot does not clear its
    // selection.
    const bool freeze = taken(PropType::Freeze) && !SettingsMgr::Instance().Relaxed();
    const bool hint = taken(PropType::Prompt);
    const bool reorder = taken(PropType::Reorder);
    // The arguments go in the order freeze, hint, reorder, each 1 or 0. With freeze and Prompt
    // selected but 2 and 0 held, a normal game starts with 1, 0, 0.
    GameMgr::Instance().JustOneStartGame(freeze ? 1 : 0, hint ? 1 : 0, reorder ? 1 : 0);
    CloseWindow();
}
