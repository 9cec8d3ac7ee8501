// AdvertWindow: the card set, the countdown and the close.
#include "ui/AdvertWindow.hpp"

#include "frame/Util.hpp"
#include "platform/core/Time.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Text.hpp"

#include <array>
#include <cmath>
#include <string>

namespace {

// Shows one card at a time for the advert network and reports through a callback whether it was
// watched. Show stores the request and opens the window, OnPreOpen fills the card from a rotating
// set, and Update runs the countdown down. ShowCount turns the remaining time into the button's
// label and state. Both a tap on the button and the game quitting end in Finish, which closes the
// window and then calls back.
struct Card {
    const char* fruit;
    const char* text;
};

// Tips about the game and facts about its fruits, shown in turn.
constexpr std::array<Card, 8> kCards{{
    {"\U0001F34E", "Four alike on a plate make a box. Quick boxes in a row pay more!"},
    {"\U0001F34C", "Bananas grow in hanging bunches called hands, each fruit a finger."},
    {"\U0001F347", "Stuck? The hint packs one kind of fruit for you at once."},
    {"\U0001F353", "A strawberry wears its seeds on the outside: about two hundred of them."},
    {"\u2744\uFE0F", "The freeze stops the clock for a while: think in peace."},
    {"\U0001F34D", "A pineapple takes up to two years to grow on its plant."},
    {"\U0001F352", "Empty a plate and the truck brings four fresh fruits."},
    {"\U0001F349", "A watermelon is more than nine parts water."},
}};

}  // namespace

bool AdvertWindow::Show(const platform::HouseAdShow& show) {
    AdvertWindow* window = Instance();
    // Refused before any field is written, so a card already showing keeps its own countdown and
    // callback.
    if (window == nullptr || window->hasOpen) {
        return false;
    }
    // Set before opening, because OnPreOpen reads the format and the countdown.
    window->m_format = show.format;
    window->remaining = show.countdownSeconds;
    window->m_closed = show.closed;
    WindowMgr::Instance().OpenWindow<AdvertWindow>();
    return true;
}

void AdvertWindow::InitCtrl() {
    const platform::GameObject& root = gameObject();
    txtFruit = Util::GetChildControl<platform::Text>(root, "Root/Card/txtFruit");
    txtTip = Util::GetChildControl<platform::Text>(root, "Root/Card/txtTip");
    txtCaption = Util::GetChildControl<platform::Text>(root, "Root/txtCaption");
    txtCount = Util::GetChildControl<platform::Text>(root, "Root/btnClose/txtCount");
    btnClose = Util::GetChildControl<platform::Button>(root, "Root/btnClose");
}

void AdvertWindow::OnPreOpen() {
    // The counter is shared and only grows; the remainder wraps it, so with eight cards the ninth
    // showing has index 8 % 8 = 0 again.
    const Card& card = kCards[s_nextCard % kCards.size()];
    ++s_nextCard;
    if (txtFruit != nullptr) {
        txtFruit->SetText(card.fruit);
    }
    if (txtTip != nullptr) {
        txtTip->SetText(card.text);
    }
    if (txtCaption != nullptr) {
        txtCaption->SetText(m_format == platform::AdFormat::Rewarded ? "Watch to the end for your reward"
                                                                     : "A word from the kitchen");
    }
    // No count is ever -1, so the next call writes the label and button state even if the number
    // matches the last card's. It follows the caption, which a countdown of zero replaces at once.
    m_shownSeconds = -1;
    ShowCount();
}

void AdvertWindow::InitMsg() {
    ListenWhileOpen(btnClose, [this] { OnCloseClick(); });
}

void AdvertWindow::Update() {
    // The frame that crosses zero still reaches ShowCount below; later frames have nothing left to
    // do.
    if (!hasOpen || remaining <= 0.0f) {
        return;
    }
    remaining -= platform::Time::UnscaledDeltaTime();
    ShowCount();
}

void AdvertWindow::ShowCount() {
    // Rounded up, so 4.2 shows 5 and 0.3 shows 1; 0 appears only when CountdownEnded is true as
    // well.
    const int seconds = remaining > 0.0f ? static_cast<int>(std::ceil(remaining)) : 0;
    if (seconds == m_shownSeconds) {
        return;
    }
    m_shownSeconds = seconds;
    if (txtCount != nullptr) {
        txtCount->SetText(seconds > 0 ? std::to_string(seconds) : "\u2715");
    }
    if (btnClose != nullptr) {
        // A rewarded card may be left early (forfeiting the reward); an interstitial waits its seconds.
        btnClose->SetInteractable(m_format == platform::AdFormat::Rewarded || seconds == 0);
    }
    if (seconds == 0 && m_format == platform::AdFormat::Rewarded && txtCaption != nullptr) {
        txtCaption->SetText("Reward earned! Close to collect");
    }
}

void AdvertWindow::OnCloseClick() {
    if (m_format == platform::AdFormat::Interstitial && !CountdownEnded()) {
        return;
    }
    // An interstitial gets here only with its countdown ended, so it reports true; a rewarded card
    // closed with 2 seconds left reports false.
    Finish(CountdownEnded());
}

void AdvertWindow::OnApplicationQuit() {
    if (hasOpen) {
        Finish(false);
    }
}

void AdvertWindow::Finish(bool watched) {
    // Taken out of the member first, so a second Finish finds nothing to call, and a callback that
    // shows another card does not have its new callback wiped.
    std::function<void(bool)> closed = std::move(m_closed);
    m_closed = nullptr;
    CloseWindow();
    if (closed) {
        closed(watched);
    }
}
