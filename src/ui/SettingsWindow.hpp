// SettingsWindow: the player's switches (music, sounds, vibration), the language list and, over a level,
// the pause with "Resume" and "Restart".
#pragma once

#include "platform/ui/UiAction.hpp"
#include "ui/BaseWindowWrapper.hpp"

#include <array>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

class SettingsMgr;

namespace platform {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace platform

// Template "ui/Win_SettingsWindow": the card "imgBG" with "btnClose", the switch rows
// "Toggles/<rowMusic|rowSound|rowVibrate|rowMarks|rowMotion|rowRelaxed|rowPause>/btnSwitch" (each with a
// "knob"; the relaxed row also says what it changes in "txtNote"), the language grid "Languages"
// holding one hidden prototype button "btnLang" (with a "txt" child) that InitCtrl copies once per
// language, and "btnResume" / "btnRestart".
//
// Opened from the gear of the top bar, on the main screen and in a level. Over a level (the truck's start
// or play) it holds the pause "settings" while open: the clock, the combo, the hint cool-down and the
// board stand still (time scale 0), and the board's input is replaced by BlockInput (LevelPause); closing
// gives both back. "Restart" asks first (ConfirmWindow::AskRestart). The rows are laid out top down in
// that order; the vibration row shows only where the device can vibrate (the browser), so a desktop build
// has no switch that does nothing. A switch is stored and heard at once; a language button switches the
// language (every open text is written again).
class SettingsWindow : public BaseWindowWrapper<SettingsWindow> {
public:
    static constexpr std::string_view WindowName = "SettingsWindow";
    static constexpr std::string_view PauseHolder = "settings";
    // The card's last line in a run that saves nothing (--read-only), made in code: "imgBG/<this>".
    static constexpr std::string_view ReadOnlyLabel = "txtReadOnly";
    // The language buttons, in the order they are laid out.
    static constexpr std::array<int, 15> LanguageOrder = {10, 40, 41, 15, 34, 14, 20, 21,
                                                          22, 23, 28, 30, 36, 37, 39};

    static void Open();
    // The window lost its focus: over a level, and unless the player turned it off
    // (SettingsMgr::PauseOnFocusLoss), the window opens and holds the pause, so nothing runs on unseen.
    // True when it opened (or was open already over the level).
    static bool PauseForFocusLoss();

    platform::Button* btnClose = nullptr;
    platform::Button* btnMusic = nullptr;
    platform::Button* btnSound = nullptr;
    platform::Button* btnVibrate = nullptr;
    platform::Button* btnMarks = nullptr;
    platform::Button* btnMotion = nullptr;
    platform::Button* btnRelaxed = nullptr;
    platform::Button* btnPause = nullptr;
    platform::Button* btnResume = nullptr;
    platform::Button* btnRestart = nullptr;
    // Language code and its button, in LanguageOrder.
    std::vector<std::pair<int, platform::Button*>> languageButtons;

    SettingsWindow() = default;
    SettingsWindow(const SettingsWindow& other) : BaseWindowWrapper<SettingsWindow>(other) {}

    void InitCtrl() override;
    void OnPreOpen() override;
    void OnPreClose() override;
    void InitMsg() override;
    void ClearMsg() override;

    // The window is over a level (and so holds the pause).
    [[nodiscard]] bool InLevel() const { return m_inLevel; }
    // Redraws the switches and the chosen language.
    void Refresh();

private:
    void Listen(platform::Button* button, std::function<void()> action);
    void BuildLanguageButtons();
    void AddReadOnlyLabel();
    // Stacks the shown rows under the title, then the language label and grid; sizes the card.
    void LayOut();
    void Toggle(platform::Button* button, bool (SettingsMgr::*read)() const,
                void (SettingsMgr::*write)(bool));
    void Restart();

    platform::RectTransform* m_card = nullptr;
    // The switch rows, top down, and the language label and grid below them.
    std::vector<platform::RectTransform*> m_rows;
    platform::RectTransform* m_languageLabel = nullptr;
    platform::RectTransform* m_languageGrid = nullptr;
    float m_menuHeight = 0.0f;
    std::vector<std::pair<platform::Button*, platform::ListenerHandle>> m_listeners;
    bool m_inLevel = false;
};
