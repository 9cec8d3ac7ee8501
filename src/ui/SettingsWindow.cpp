// SettingsWindow: the switches, the language grid, and the pause it holds over a level.
#include "ui/SettingsWindow.hpp"

#include "frame/GameStateMgr.hpp"
#include "frame/LanguageMgr.hpp"
#include "frame/SettingsMgr.hpp"
#include "frame/Util.hpp"
#include "platform/core/Color.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"
#include "platform/storage/Storage.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "puzzle/GameMgr.hpp"
#include "ui/ConfirmWindow.hpp"
#include "ui/LevelPause.hpp"

#include <string>

namespace {

// Runs the settings card: its switches, its language buttons and the pause it holds over a level.
// InitCtrl looks up the controls, copies the language buttons and stacks everything once;
// OnPreOpen then fits the card to the place it is opened from and takes the pause, which
// OnPreClose gives back. InitMsg connects the buttons through Listen, which records each
// connection so that ClearMsg can undo it. A switch or language click changes the manager's value
// first and then calls Refresh, which redraws from the managers, so the window keeps no copy of
// the settings.
const glm::vec4 kOn = platform::ParseHtmlColor("#4CC36B").value_or(glm::vec4(1.0f));
// A colour that does not parse falls back to white here, and to black for the dark text, so a
// label on a light button stays readable.
const glm::vec4 kOff = platform::ParseHtmlColor("#CFC6BC").value_or(glm::vec4(1.0f));
const glm::vec4 kChosen = platform::ParseHtmlColor("#4CC36B").value_or(glm::vec4(1.0f));
const glm::vec4 kOther = platform::ParseHtmlColor("#F3ECE4").value_or(glm::vec4(1.0f));
const glm::vec4 kDarkText = platform::ParseHtmlColor("#3B2F2F").value_or(glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
const glm::vec4 kLightText(1.0f);

// The knob sits this far right of the switch's centre when on (left when off), in reference pixels.
constexpr float kKnobTravel = 40.0f;
// The language grid: columns and the spacing of the cells (reference pixels).
constexpr int kLanguageColumns = 4;
constexpr glm::vec2 kLanguageCell(196.0f, 86.0f);
// The layout, reference pixels: the first row's top below the card's top, the gap between rows, the
// language label's height and its gaps, the margin under the grid, and the room the level's two buttons
// take at the bottom.
constexpr float kRowsTop = 150.0f;
constexpr float kRowGap = 8.0f;
constexpr float kLabelGap = 16.0f;
constexpr float kLabelHeight = 70.0f;
constexpr float kBelowGrid = 40.0f;
constexpr float kLevelButtons = 340.0f;

void ShowSwitch(platform::Button* button, bool on) {
    if (button == nullptr) {
        return;
    }
    if (auto* image = button->gameObject().GetComponent<platform::Image>()) {
        image->SetColor(on ? kOn : kOff);
    }
    // The knob is placed by its offset from the centre, 40 to the right for on and 40 to the left
    // for off, so calling this again with the same value changes nothing.
    if (platform::Transform* knob = button->transform().Find("knob")) {
        if (auto* rect = knob->gameObject().GetComponent<platform::RectTransform>()) {
            rect->SetAnchoredPosition({on ? kKnobTravel : -kKnobTravel, 0.0f});
        }
    }
}

// The start animation counts as a level too, so the pause can be taken before play begins.
// OnPreOpen tests Battle separately where only real play will do.
bool LevelRunning() {
    const GameState state = GameStateMgr::Instance().curState;
    return state == GameState::Battle || state == GameState::GameStartAnim;
}

}  // namespace

void SettingsWindow::Open() {
    WindowMgr::Instance().OpenWindow<SettingsWindow>();
}

bool SettingsWindow::PauseForFocusLoss() {
    // The level is checked first: on the main screen a loss of focus opens nothing, whatever the
    // player's setting says.
    if (!LevelRunning() || !SettingsMgr::Instance().PauseOnFocusLoss()) {
        return false;
    }
    Open();
    return true;
}

void SettingsWindow::InitCtrl() {
    const platform::GameObject& root = gameObject();
    m_card = Util::GetChildControl<platform::RectTransform>(root, "imgBG");
    btnClose = Util::GetChildControl<platform::Button>(root, "imgBG/btnClose");
    btnMusic = Util::GetChildControl<platform::Button>(root, "imgBG/Toggles/rowMusic/btnSwitch");
    btnSound = Util::GetChildControl<platform::Button>(root, "imgBG/Toggles/rowSound/btnSwitch");
    btnVibrate = Util::GetChildControl<platform::Button>(root, "imgBG/Toggles/rowVibrate/btnSwitch");
    btnMarks = Util::GetChildControl<platform::Button>(root, "imgBG/Toggles/rowMarks/btnSwitch");
    btnMotion = Util::GetChildControl<platform::Button>(root, "imgBG/Toggles/rowMotion/btnSwitch");
    btnRelaxed = Util::GetChildControl<platform::Button>(root, "imgBG/Toggles/rowRelaxed/btnSwitch");
    btnPause = Util::GetChildControl<platform::Button>(root, "imgBG/Toggles/rowPause/btnSwitch");
    // Rows are collected in the order they are stacked. m_rows is only ever appended to, as is
    // languageButtons, so this method must run once per window object or LayOut would count rows
    // twice.
    for (const char* row :
         {"rowMusic", "rowSound", "rowVibrate", "rowMarks", "rowMotion", "rowRelaxed", "rowPause"}) {
        auto* rect =
            Util::GetChildControl<platform::RectTransform>(root, std::string("imgBG/Toggles/") + row);
        if (rect == nullptr) {
            continue;
        }
        // The hidden row is also kept out of m_rows, so LayOut leaves no gap where it would have
        // been.
        if (std::string_view(row) == "rowVibrate" && !SettingsMgr::CanVibrate()) {
            rect->gameObject().SetActive(false);
            continue;
        }
        m_rows.push_back(rect);
    }
    m_languageLabel = Util::GetChildControl<platform::RectTransform>(root, "imgBG/txtLanguage");
    m_languageGrid = Util::GetChildControl<platform::RectTransform>(root, "imgBG/Languages");
    btnResume = Util::GetChildControl<platform::Button>(root, "imgBG/btnResume");
    btnRestart = Util::GetChildControl<platform::Button>(root, "imgBG/btnRestart");
    BuildLanguageButtons();
    AddReadOnlyLabel();
    // This comes last because it needs m_rows, the label and the grid that the lines above have
    // found.
    LayOut();
}

void SettingsWindow::LayOut() {
    // y is the distance down from the card's top, so positions take its negative. With two rows
    // 100 high, they go to -150 and -258, and y ends at 366, one row gap below the last row.
    float y = kRowsTop;
    for (platform::RectTransform* row : m_rows) {
        row->SetAnchoredPosition({0.0f, -y});
        y += row->SizeDelta().y + kRowGap;
    }
    // The loop has already added a row gap after the last row; it is taken back so that the label
    // sits exactly kLabelGap below it. In the example 366 becomes 374, which is 16 under the row's
    // bottom at 358. With no rows the same step applies to the starting value.
    y += kLabelGap - kRowGap;
    if (m_languageLabel != nullptr) {
        m_languageLabel->SetAnchoredPosition({0.0f, -y});
    }
    y += kLabelHeight + kLabelGap;
    if (m_languageGrid != nullptr) {
        // The grid's cells hang from its top edge, centred on their positions.
        m_languageGrid->SetAnchoredPosition({0.0f, -y - kLanguageCell.y * 0.5f});
    }
    // The division rounds up so that a partly filled last row still gets its full height: 15
    // languages in 4 columns give (15 + 3) / 4 = 4 rows, or 344 pixels.
    const size_t gridRows = (LanguageOrder.size() + kLanguageColumns - 1) / kLanguageColumns;
    y += static_cast<float>(gridRows) * kLanguageCell.y + kBelowGrid;
    // Kept without the room for the level's buttons, because OnPreOpen adds that room afresh on
    // each opening instead of growing the card's current size.
    m_menuHeight = y;
    if (m_card != nullptr) {
        // As the template stands (both level buttons shown) until an opening sizes it for where it is.
        m_card->SetSizeDelta({m_card->SizeDelta().x, m_menuHeight + kLevelButtons});
    }
}

// A run started with --read-only saves nothing: the card says so in one line along its bottom edge, in
// a copy of the language buttons' plain label.
void SettingsWindow::AddReadOnlyLabel() {
    // The plain label is taken from the prototype button, not from one of its copies, whose text
    // is a language name. Without that label, the card or the scene, the window simply goes
    // without the line.
    platform::Transform* label = transform().Find("imgBG/Languages/btnLang/txt");
    platform::Scene* scene = gameObject().GetScene();
    if (!platform::Storage::ReadOnly() || m_card == nullptr || label == nullptr || scene == nullptr) {
        return;
    }
    platform::GameObject* copy = scene->Instantiate(label->gameObject(), &m_card->transform());
    if (copy == nullptr) {
        return;
    }
    copy->SetName(std::string(ReadOnlyLabel));
    copy->SetActive(true);
    if (auto* rect = copy->GetComponent<platform::RectTransform>()) {
        // The anchors span the card's bottom edge, so the line follows that edge when OnPreOpen
        // changes the card's height. The negative width is relative to the card: 112 narrower, or
        // 56 free on each side. Offset and height together take 2 + 34 = 36 of the 40 pixels left
        // under the grid.
        rect->SetAnchorMin({0.0f, 0.0f});
        rect->SetAnchorMax({1.0f, 0.0f});
        rect->SetPivot({0.5f, 0.0f});
        // Under the language grid's last row, in the gap the layout leaves below it.
        rect->SetAnchoredPosition({0.0f, 2.0f});
        rect->SetSizeDelta({-112.0f, 34.0f});
    }
    if (auto* text = copy->GetComponent<platform::Text>()) {
        platform::TextSettings settings = text->Settings();
        settings.fontSize = 28.0f;
        settings.bestFit = false;
        settings.alignment = platform::TextAnchor::MiddleCenter;
        text->SetSettings(settings);
        text->SetColor(kDarkText);
        text->SetText("Playing without saving (--read-only)");
    }
}

void SettingsWindow::BuildLanguageButtons() {
    platform::Transform* grid = transform().Find("imgBG/Languages");
    platform::Transform* prototype = grid != nullptr ? grid->Find("btnLang") : nullptr;
    platform::Scene* scene = gameObject().GetScene();
    if (prototype == nullptr || scene == nullptr) {
        platform::Log::Error("SettingsWindow: the template has no imgBG/Languages/btnLang");
        return;
    }
    // The prototype stays in the grid as a hidden pattern, so each copy is switched on explicitly
    // below.
    prototype->gameObject().SetActive(false);
    const auto& names = LanguageMgr::Instance().languageDic;
    for (size_t i = 0; i < LanguageOrder.size(); ++i) {
        const int code = LanguageOrder[i];
        platform::GameObject* copy = scene->Instantiate(prototype->gameObject(), grid);
        if (copy == nullptr) {
            continue;
        }
        copy->SetName("btnLang" + std::to_string(code));
        copy->SetActive(true);
        const int column = static_cast<int>(i) % kLanguageColumns;
        const int row = static_cast<int>(i) / kLanguageColumns;
        if (auto* rect = copy->GetComponent<platform::RectTransform>()) {
            // Columns are spread evenly around the grid's centre: column 0 gets (0 - 1.5) * 196 =
            // -294 and column 3 gets 294. The fifteenth language, index 14, falls in column 2 of
            // row 3 and lands at (98, -258).
            rect->SetAnchoredPosition(
                {(static_cast<float>(column) - (kLanguageColumns - 1) * 0.5f) * kLanguageCell.x,
                 -static_cast<float>(row) * kLanguageCell.y});
        }
        // Each language is named in its own script, never translated.
        if (platform::Transform* label = copy->transform().Find("txt")) {
            if (auto* text = label->gameObject().GetComponent<platform::Text>()) {
                auto name = names.find(code);
                // A language without an entry in the dictionary shows its code number, so its
                // button can still be told apart.
                text->SetText(name != names.end() ? name->second : std::to_string(code));
            }
        }
        // The code is stored beside the button because both Refresh and the click handler in
        // InitMsg need it. Failed copies were skipped above, so the buttons in this list are never
        // null.
        languageButtons.emplace_back(code, &Util::AddMissingComponent<platform::Button>(*copy));
    }
}

void SettingsWindow::OnPreOpen() {
    // The state is read anew on each opening, since the same window serves the main screen and a
    // level.
    m_inLevel = LevelRunning();
    const bool canRestart = GameStateMgr::Instance().curState == GameState::Battle;
    if (btnResume != nullptr) {
        btnResume->gameObject().SetActive(m_inLevel);
    }
    if (btnRestart != nullptr) {
        // During the start animation the player can resume but not restart; in Battle both buttons
        // show.
        btnRestart->gameObject().SetActive(m_inLevel && canRestart);
    }
    if (m_card != nullptr) {
        // With a menu height of 844, the card becomes 1184 high over a level and 844 elsewhere.
        // The width is kept as it is.
        m_card->SetSizeDelta({m_card->SizeDelta().x, m_menuHeight + (m_inLevel ? kLevelButtons : 0.0f)});
    }
    if (m_inLevel) {
        LevelPause::Hold(PauseHolder);
    }
    Refresh();
}

void SettingsWindow::OnPreClose() {
    // This runs even when OnPreOpen took no hold, so Release has to accept a holder that holds
    // nothing.
    LevelPause::Release(PauseHolder);
}

void SettingsWindow::Refresh() {
    // A missing switch button is passed on as null, which ShowSwitch ignores.
    const SettingsMgr& settings = SettingsMgr::Instance();
    ShowSwitch(btnMusic, settings.OpenMusic());
    ShowSwitch(btnSound, settings.OpenSound());
    ShowSwitch(btnVibrate, settings.OpenVibrate());
    ShowSwitch(btnMarks, settings.FruitMarks());
    ShowSwitch(btnMotion, settings.ReduceMotion());
    ShowSwitch(btnRelaxed, settings.Relaxed());
    ShowSwitch(btnPause, settings.PauseOnFocusLoss());
    const int current = LanguageMgr::Instance().CurLang();
    for (const auto& [code, button] : languageButtons) {
        const bool chosen = code == current;
        if (auto* image = button->gameObject().GetComponent<platform::Image>()) {
            image->SetColor(chosen ? kChosen : kOther);
        }
        if (platform::Transform* label = button->transform().Find("txt")) {
            if (auto* text = label->gameObject().GetComponent<platform::Text>()) {
                text->SetColor(chosen ? kLightText : kDarkText);
            }
        }
    }
}

void SettingsWindow::Listen(platform::Button* button, std::function<void()> action) {
    if (button != nullptr) {
        // The handle is stored with its own button, since ClearMsg needs both to remove the
        // listener. Buttons the template lacks are never recorded, so ClearMsg can use each entry
        // without a null check.
        m_listeners.emplace_back(button, button->onClick.AddListener(std::move(action)));
    }
}

void SettingsWindow::Toggle(platform::Button* button, bool (SettingsMgr::*read)() const,
                            void (SettingsMgr::*write)(bool)) {
    // The value is read when the click comes, not when the listener is connected, so each click
    // flips the current setting. read and write must belong to the same setting, or the switch
    // would flip one value according to another.
    Listen(button, [this, read, write] {
        SettingsMgr& settings = SettingsMgr::Instance();
        (settings.*write)(!(settings.*read)());
        Refresh();
    });
}

void SettingsWindow::InitMsg() {
    Listen(btnClose, [this] { CloseWindow(); });
    Listen(btnResume, [this] { CloseWindow(); });
    Listen(btnRestart, [this] { Restart(); });
    Listen(btnMusic, [this] {
        SettingsMgr& settings = SettingsMgr::Instance();
        settings.SetOpenMusic(!settings.OpenMusic());
        Refresh();
    });
    Listen(btnSound, [this] {
        SettingsMgr& settings = SettingsMgr::Instance();
        settings.SetOpenSound(!settings.OpenSound());
        Refresh();
    });
    Toggle(btnVibrate, &SettingsMgr::OpenVibrate, &SettingsMgr::SetOpenVibrate);
    Toggle(btnMarks, &SettingsMgr::FruitMarks, &SettingsMgr::SetFruitMarks);
    Toggle(btnMotion, &SettingsMgr::ReduceMotion, &SettingsMgr::SetReduceMotion);
    Toggle(btnRelaxed, &SettingsMgr::Relaxed, &SettingsMgr::SetRelaxed);
    Toggle(btnPause, &SettingsMgr::PauseOnFocusLoss, &SettingsMgr::SetPauseOnFocusLoss);
    for (const auto& [code, button] : languageButtons) {
        // The code is copied into the handler, because the loop's names are gone by the time a
        // click arrives.
        Listen(button, [this, language = code] {
            LanguageMgr::Instance().SwitchLanguage(language);
            Refresh();
        });
    }
}

void SettingsWindow::ClearMsg() {
    for (auto& [button, handle] : m_listeners) {
        button->onClick.RemoveListener(handle);
    }
    // Emptying the list lets InitMsg connect everything again without old handles being removed a
    // second time.
    m_listeners.clear();
}

void SettingsWindow::Restart() {
    // The state is read before closing, so the decision rests on the moment of the click. After
    // CloseWindow only this local value is used, and the question opens once this window has been
    // told to close.
    const bool playing = GameStateMgr::Instance().curState == GameState::Battle;
    CloseWindow();
    if (playing) {
        ConfirmWindow::AskRestart();
    }
}
