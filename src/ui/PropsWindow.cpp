// PropsWindow: the offer of one prop, its purchase for diamonds or an advert, and where the prop goes.
#include "ui/PropsWindow.hpp"

#include "SDKBundle/KoAdMgr.hpp"
#include "economy/CurrencyMgr.hpp"
#include "frame/ButtonMgr.hpp"
#include "frame/GameStateMgr.hpp"
#include "frame/Util.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/PointerTrigger.hpp"
#include "platform/ui/Text.hpp"
#include "puzzle/GameDataMgr.hpp"
#include "puzzle/GameMgr.hpp"
#include "ui/KoMsgTipWindow.hpp"
#include "ui/LevelPause.hpp"
#include "ui/StartWindow.hpp"
#include "ui/main/MainSkillProxy.hpp"
#include "ui/main/MainWindow.hpp"

#include <string>

// Offers one prop and hands it over after payment or a watched advert. Open lets Setup fill the
// offer before the window opens; the two buttons lead to Buy and SeeAD, which both end in Add. Add
// closes the window and picks the place for the prop by the game state: the running level or the
// held stock. propType carries the choice from Setup to Add, and LevelPause is held from OnPreOpen
// to OnPreClose.
void PropsWindow::Open(PropType type) {
    if (PropsWindow* window = Instance()) {
        window->Setup(type);
    }
    WindowMgr::Instance().OpenWindow<PropsWindow>();
}

void PropsWindow::Setup(PropType type) {
    propType = type;
    Util::SetText(txtDesc, desc[type]);
    Util::SetText(txtTitle, Name(type));
    // Only the matching image is left on, which also turns off the one from the previous offer.
    for (auto& [prop, image] : imgs) {
        if (image != nullptr) {
            image->gameObject().SetActive(prop == type);
        }
    }
    // The balance is compared here, when the offer is set up: with Price 700, 699 diamonds grey
    // the button out and 700 enable it.
    ButtonMgr::SetInteractable(btnSpendDiamond, CurrencyMgr::Instance().Diamond() >= Price);
}

void PropsWindow::InitCtrl() {
    const platform::GameObject& root = gameObject();
    for (PropType type : kAllPropTypes) {
        // The template's object names must equal Name(type), as in "imgBG/Bg/Freeze".
        imgs[type] = Util::GetChildControl<platform::Image>(root, "imgBG/Bg/" + std::string(Name(type)));
    }
    btnSpendDiamond = Util::GetChildControl<platform::Button>(root, "imgBG/btnYes");
    if (btnSpendDiamond != nullptr) {
        // The greyed-out button takes no click; this trigger beside it hears the tap all the same.
        auto& trigger = btnSpendDiamond->gameObject().AddComponent<platform::PointerTrigger>();
        trigger.onPointerClick = [this](platform::PointerEventData&) {
            // While the button is enabled a tap reaches Buy through onClick, so the tip is kept
            // for the greyed-out state of an open window.
            if (hasOpen && btnSpendDiamond != nullptr && !btnSpendDiamond->IsInteractable()) {
                KoMsgTipWindow::ShowTip(NotEnoughTip);
            }
        };
    }
    btnSeeAD = Util::GetChildControl<platform::Button>(root, "imgBG/btnAD");
    btnClose = Util::GetChildControl<platform::Button>(root, "imgBG/btnClose");
    txtDesc = Util::GetChildControl<platform::Text>(root, "imgBG/Bg/txtTitle (1)");
    txtTitle = Util::GetChildControl<platform::Text>(root, "imgBG/txtTitle");
}

void PropsWindow::InitMsg() {
    if (btnSpendDiamond != nullptr) {
        m_buyListener = btnSpendDiamond->onClick.AddListener([this] { Buy(); });
    }
    if (btnSeeAD != nullptr) {
        m_adListener = btnSeeAD->onClick.AddListener([this] { SeeAD(); });
    }
    if (btnClose != nullptr) {
        m_closeListener = btnClose->onClick.AddListener([this] { CloseWindow(); });
    }
}

void PropsWindow::ClearMsg() {
    if (btnSpendDiamond != nullptr && m_buyListener) {
        btnSpendDiamond->onClick.RemoveListener(m_buyListener);
    }
    if (btnSeeAD != nullptr && m_adListener) {
        btnSeeAD->onClick.RemoveListener(m_adListener);
    }
    if (btnClose != nullptr && m_closeListener) {
        btnClose->onClick.RemoveListener(m_closeListener);
    }
    // Emptied handles make a second ClearMsg do nothing.
    m_buyListener = platform::ListenerHandle();
    m_adListener = platform::ListenerHandle();
    m_closeListener = platform::ListenerHandle();
}

void PropsWindow::Buy() {
    CurrencyMgr& wallet = CurrencyMgr::Instance();
    wallet.SetDiamond(wallet.Diamond() - Price);
    Add();
}

void PropsWindow::SeeAD() {
    // The reward may come after the window was torn down (a test, or the end of the process).
    platform::LifeWatch alive = Watch();
    KoAdMgr::Instance().ShowRewardAD("BuyProp_" + std::string(Name(propType)), [this, alive] {
        if (!alive.expired()) {
            Add();
        }
    });
}

void PropsWindow::OnPreOpen() {
    // The result can be ignored: outside a level nothing new is held, and the Release in
    // OnPreClose returns when it finds no such name.
    LevelPause::Hold(PauseHolder);
}

void PropsWindow::OnPreClose() {
    LevelPause::Release(PauseHolder);
}

void PropsWindow::Add() {
    // Closed first, so the prop is used with the level running again.
    CloseWindow();
    // Narrower than the test in LevelPause: during GameStartAnim the level is held as well, but
    // the prop goes to the stock.
    if (GameStateMgr::Instance().curState == GameState::Battle) {
        // Counted first, so both proxy calls below run with the new prop already in propNum;
        // without a main window it simply stays in that count.
        GameMgr::Instance().propNum[propType] += 1;
        MainWindow* main = MainWindow::Instance();
        if (main != nullptr && main->mainSkillProxy != nullptr) {
            main->mainSkillProxy->Refresh();
            main->mainSkillProxy->UseProp(propType);
        }
    } else {
        if (auto& stock = GameDataMgr::Instance().propCtr) {
            stock->Get(propType).Add(1);
        }
        // Comes after the stock has changed, so the refresh works from the new count.
        if (StartWindow* start = StartWindow::Instance()) {
            start->Refresh();
        }
    }
}
