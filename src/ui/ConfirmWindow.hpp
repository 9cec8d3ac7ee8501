// ConfirmWindow: the one question card of the game, asked before a step that throws something away.
#pragma once

#include "platform/ui/UiAction.hpp"
#include "ui/BaseWindowWrapper.hpp"

#include <functional>
#include <string>
#include <string_view>

namespace platform {
class Button;
class Text;
}  // namespace platform

// Template "ui/Win_ConfirmWindow": the question "imgBG/txtQuestion", the green "imgBG/button/btnYes"
// (its label "txtTitle" names the step) and "imgBG/button/btnNo" ("Cancel"). Every text is a key of
// the language table.
//
// Ask opens the card; "Yes" closes it and then runs the step, "Cancel" (or Esc) only closes it. A second
// Ask while the card is open replaces the question. Over a level the card covers the board, so the
// level's clock stands still while it is open (LevelPause).
class ConfirmWindow : public BaseWindowWrapper<ConfirmWindow> {
public:
    static constexpr std::string_view WindowName = "ConfirmWindow";

    // The questions the game asks.
    static constexpr std::string_view RestartQuestion = "Restart this level? Props taken in are kept";
    static constexpr std::string_view QuitQuestion = "Quit Plateful?";
    static constexpr std::string_view NoMovesQuestion = "No moves left";

    platform::Button* btnYes = nullptr;
    platform::Button* btnNo = nullptr;
    platform::Text* txtQuestion = nullptr;
    platform::Text* txtYes = nullptr;

    ConfirmWindow() = default;
    ConfirmWindow(const ConfirmWindow& other) : BaseWindowWrapper(other) {}

    // Opens the card with the question and the label of its "Yes" button (both language keys).
    static void Ask(std::string_view question, std::string_view yesLabel, std::function<void()> onYes);
    // Asks before the level in play is thrown away; "Restart" starts it again (GameMgr::ReGame) if it is
    // still in play by then.
    static void AskRestart();
    // The question shown now ("" when the card is closed).
    [[nodiscard]] static std::string_view Asking();

    void InitCtrl() override;
    void OnPreOpen() override;
    void OnPreClose() override;
    void InitMsg() override;
    void ClearMsg() override;
    void OnClose() override;

    void OnYesClick();
    void OnNoClick();

private:
    std::string m_question;
    std::function<void()> m_onYes;
    platform::ListenerHandle m_yesListener;
    platform::ListenerHandle m_noListener;
};
