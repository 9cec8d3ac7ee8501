// VictoryWindow: the result texts, the leaderboard climb and the pay-out by flying icons.
#include "ui/VictoryWindow.hpp"

#include "SDKBundle/KoAdMgr.hpp"
#include "economy/CurrencyMgr.hpp"
#include "economy/RankMgr.hpp"
#include "frame/CoDelegator.hpp"
#include "frame/GameStateMgr.hpp"
#include "frame/SoundMgr.hpp"
#include "frame/SoundName.hpp"
#include "frame/Util.hpp"
#include "persistence/SaveSchedule.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "puzzle/UnlockFruitMgr.hpp"
#include "scene/ShowFlyEffectMgr.hpp"
#include "ui/VictoryRankProxy.hpp"
#include "ui/main/MainCurrentProxy.hpp"
#include "ui/main/TopWindow.hpp"

#include <functional>
#include <string_view>

namespace {

// The icons of one currency: count of them from the text that shows the winnings to the top bar's icon,
// each running arrive. Without the top bar's icon nothing can fly, and the winnings are paid at once
// rather than lost.
void FlyIcons(platform::Text* from, platform::Image* to, int count, std::string_view icon,
              std::function<void()> arrive) {
    TopWindow* top = TopWindow::Instance();
    if (from == nullptr || to == nullptr || top == nullptr) {
        // Runs arrive as often as icons would have landed, so the total paid is the same, only
        // without the flight.
        for (int i = 0; i < count; ++i) {
            arrive();
        }
        return;
    }
    ShowFlyEffectMgr::Instance().ShowFlyEffect(top->transform(), from->transform().Position(),
                                               to->transform().Position(), count, icon, 1.0f, 0.6f,
                                               std::move(arrive));
}

}  // namespace

// Passes on only the base, so the copy shares no control pointers and no leaderboard proxy with
// the other window; InitCtrl fills in its own.
VictoryWindow::VictoryWindow(const VictoryWindow& other) : BaseWindowWrapper(other) {}

VictoryWindow::~VictoryWindow() = default;

void VictoryWindow::InitCtrl() {
    const platform::GameObject& root = gameObject();
    btnCollect = Util::GetChildControl<platform::Button>(root, "imgBG/btnCollect");
    btnCollectAD = Util::GetChildControl<platform::Button>(root, "imgBG/btnADCollect");
    txtGold = Util::GetChildControl<platform::Text>(root, "imgBG/CollectBg/txtGold");
    txtDiamond = Util::GetChildControl<platform::Text>(root, "imgBG/CollectBg/txtDiamond");
    // The leading :: is needed because the member of the same name hides the class here.
    VictoryRankProxy = std::make_shared<::VictoryRankProxy>(gameObject());
}

void VictoryWindow::Open(int Gold, int Diamond, int Score, int StartScore) {
    SoundMgr::Instance().PlaySound(SoundName::Victory);
    VictoryWindow* window = Instance();
    if (window == nullptr) {
        WindowMgr::Instance().OpenWindow<VictoryWindow>();
        return;
    }
    // Kept for Collect, which works out the payment from these amounts and not from the texts.
    window->LogGold = Gold;
    window->LogDiamond = Diamond;
    Util::SetText(window->txtGold, static_cast<double>(PaidOnce(Gold)));
    Util::SetText(window->txtDiamond, static_cast<double>(PaidOnce(Diamond)));
    WindowMgr::Instance().OpenWindow<VictoryWindow>();
    // StartAnim derives its first and last row from RowsAround, so both counts passed here must
    // stay equal to that constant.
    std::vector<RankInfo> rows = RankMgr::Instance().GetFakedRankResult(
        Score, StartScore, ::VictoryRankProxy::RowsAround, ::VictoryRankProxy::RowsAround);
    // Started after OpenWindow, since the climb waits for the opening window to gain a size. The
    // routine takes its own shared pointer to the proxy, which keeps it alive if the window goes
    // first.
    CoDelegator::StartRoutine(::VictoryRankProxy::StartAnim(window->VictoryRankProxy, std::move(rows)));
}

void VictoryWindow::InitMsg() {
    ListenWhileOpen(btnCollect, [this] { JustCollect(); });
    ListenWhileOpen(btnCollectAD, [this] { SeeAdDoubleCollect(); });
}

void VictoryWindow::JustCollect() {
    KoAdMgr::Instance().ShowInterstitialAD();
    // Collects the single amount whatever comes of the ad, as no result is looked at.
    Collect(1);
}

void VictoryWindow::SeeAdDoubleCollect() {
    platform::LifeWatch alive = Watch();
    // The callback may arrive after the window is gone, so it carries a watch and tests it before
    // using this. The doubled amount is collected only from here; if the callback does not run,
    // nothing is paid by this button.
    KoAdMgr::Instance().ShowRewardAD("SeeADdoubleCollect", [this, alive] {
        if (!alive.expired()) {
            Collect(2);
        }
    });
}

void VictoryWindow::Collect(int mul) {
    // Each icon pays a third of the winnings; the remainders are not paid.
    const int goldPart = LogGold / 3;
    // Doubling adds icons and leaves the share of each unchanged: with 100 gold an icon pays 33,
    // so three icons pay 99 and, for mul = 2, six pay 198.
    const int diamondPart = LogDiamond / 3;
    // Stays null when there is no top bar, and then both targets below are null and FlyIcons pays
    // at once.
    MainCurrentProxy* currency = nullptr;
    if (TopWindow* top = TopWindow::Instance()) {
        currency = top->mainCurrentProxy.get();
    }
    // Captures the share by value and not this, so an icon that lands after the window has closed
    // still pays. The balance is read again at each landing, so changes made during the flight are
    // kept.
    FlyIcons(txtGold, currency != nullptr ? currency->imgGold : nullptr, mul * 3, "icn_coin", [goldPart] {
        SoundMgr::Instance().PlaySound(SoundName::Coin);
        CurrencyMgr& wallet = CurrencyMgr::Instance();
        wallet.SetGold(wallet.Gold() + goldPart);
        SaveSchedule::Request(SaveMoment::Reward);
    });
    FlyIcons(txtDiamond, currency != nullptr ? currency->imgDiamond : nullptr, mul * 3, "Diamonds",
             [diamondPart] {
                 SoundMgr::Instance().PlaySound(SoundName::Diamond);
                 CurrencyMgr& wallet = CurrencyMgr::Instance();
                 wallet.SetDiamond(wallet.Diamond() + diamondPart);
                 // Requested for each icon, so the shares that have already landed do not wait for
                 // the rest.
                 SaveSchedule::Request(SaveMoment::Reward);
             });
    // Comes after both FlyIcons calls, which read their start positions from this window's texts.
    // It does not wait for the icons to land, so payments can still arrive in the Main state.
    GameStateMgr::Instance().SwitchState(GameState::Main);
    UnlockFruitMgr::Instance().WhenVictory();
}
