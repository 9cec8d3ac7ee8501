// GoldItemWindow: one chest per opening, and its three prop counts.
#include "ui/GoldItemWindow.hpp"

#include "economy/ChestMgr.hpp"
#include "frame/Util.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Text.hpp"

#include <string>
#include <vector>

namespace {

// Hides the text's whole object for a count of 0 or less and shows it again for a positive one, so
// a text hidden at one opening comes back at the next.
void ShowCount(platform::Text* text, int count) {
    if (text == nullptr) {
        return;
    }
    text->SetText(std::to_string(count));
    text->gameObject().SetActive(count > 0);
}

}  // namespace

void GoldItemWindow::InitCtrl() {
    const platform::GameObject& root = gameObject();
    btnGet = Util::GetChildControl<platform::Button>(root, "Root/btnOK");
    txtButton = Util::GetChildControl<platform::Text>(root, "Root/btnOK/txtNext");
    RewardObj = root.Find("Root/BG (1)");
    txtFreeze = Util::GetChildControl<platform::Text>(root, "Root/BG (1)/txtCount (1)");
    txtTime = Util::GetChildControl<platform::Text>(root, "Root/BG (1)/txtCount (2)");
    txtPrompt = Util::GetChildControl<platform::Text>(root, "Root/BG (1)/txtCount");
}

void GoldItemWindow::OnPreOpen() {
    // The window is reused between openings, so the flag, the panel and the button text are first
    // put back to their unopened state.
    HasOpenOnce = false;
    if (RewardObj != nullptr) {
        RewardObj->SetActive(false);
    }
    Util::SetText(txtButton, "Get");
    std::vector<int> counts = ChestMgr::Instance().OpenChest();
    // Makes the three reads below valid whatever the length of the result: {2} becomes {2, 0, 0},
    // and anything past the third entry is cut off.
    counts.resize(3, 0);
    OpenChest(counts[0], counts[1], counts[2]);
}

// Only displays the counts. The chest itself was opened in OnPreOpen, so calling this again
// changes what is shown and not what was given.
void GoldItemWindow::OpenChest(int Freeze, int addTime, int Prompt) {
    HasOpenOnce = true;
    if (RewardObj != nullptr) {
        RewardObj->SetActive(true);
    }
    ShowCount(txtFreeze, Freeze);
    ShowCount(txtTime, addTime);
    ShowCount(txtPrompt, Prompt);
    Util::SetText(txtButton, "OK");
}

void GoldItemWindow::InitMsg() {
    ListenWhileOpen(btnGet, [this] { CloseWindow(); });
}
