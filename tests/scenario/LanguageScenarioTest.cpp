// The game in its fifteen languages: every text a tour of the screens shows has a text in every language,
// switching from the settings window writes the open windows again, and a language without a column
// shows the keys.
#include "scenario/GameDriver.hpp"

#include "frame/LangProxy.hpp"
#include "frame/LanguageMgr.hpp"
#include "persistence/LocalSave.hpp"
#include "platform/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/ui/Text.hpp"
#include "puzzle/GameMgr.hpp"
#include "puzzle/PropType.hpp"
#include "tables/RefLanguage.hpp"
#include "ui/KoMsgTipWindow.hpp"
#include "ui/PropsWindow.hpp"
#include "ui/WindowMgr.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

// The language is captured by value because the closure leaves with the options and runs after
// this call has ended. The saves have to be in place before the game starts, as it reads its level
// and language from them.
GameDriver::Options PastTheGuide(int language = 10) {
    GameDriver::Options options;
    options.beforeStart = [language] {
        LocalSave::SetInt("HasGuide", 1);
        LocalSave::SetInt("CurLV", 2);
        LocalSave::SetInt("CurLanguage", language);
    };
    return options;
}

// A window, object or text component that is not there gives "<missing>", so a wrong path fails a
// comparison with a readable value and does not crash. A text that exists but is empty comes back
// as "".
std::string TextAt(std::string_view window, std::string_view path) {
    BaseWindow* found = WindowMgr::Instance().FindWindow(window);
    platform::GameObject* object = found != nullptr ? found->gameObject().Find(path) : nullptr;
    const platform::Text* text = object != nullptr ? object->GetComponent<platform::Text>() : nullptr;
    return text != nullptr ? std::string(text->GetText()) : "<missing>";
}

// Keys of every language proxy in the scene that hold words (numbers and names carry none).
std::set<std::string> ShownKeys(platform::Scene& scene) {
    std::set<std::string> keys;
    for (const LangProxy* proxy : scene.FindObjectsOfType<LangProxy>(true)) {
        const std::string& key = proxy->langKey;
        // One ASCII letter is enough: "LEVEL.{0}" is kept, while "100" and "日本語" are dropped. The
        // bytes of a UTF-8 character outside ASCII lie above 'z' or below 'A', so they match
        // neither range.
        if (std::any_of(key.begin(), key.end(),
                        [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); })) {
            keys.insert(key);
        }
    }
    return keys;
}

TEST(LanguageScenario, EveryTextOfATourOfTheScreensHasATextInEveryLanguage) {
    GameDriver game(PastTheGuide());
    std::set<std::string> keys = ShownKeys(game.Engine().GetScene());
    ASSERT_TRUE(game.Tap("MainWindow", "Root/StartBottom/Start"));
    ASSERT_TRUE(game.Tap("StartWindow", "imgBG/btnStart"));
    ASSERT_TRUE(game.RunUntilState(GameState::Battle, 5.0f));
    for (PropType type : kAllPropTypes) {
        PropsWindow::Open(type);
        game.RunSeconds(0.4f);
        // Each call sees only the scene of that moment, so the keys are gathered at every stop of
        // the tour. Keys already known stay behind in the temporary set and go with it.
        keys.merge(ShownKeys(game.Engine().GetScene()));
    }
    ASSERT_TRUE(game.Tap("PropsWindow", "imgBG/btnClose"));
    // The literals are wrapped because a braced list in a range for needs one type for all its
    // elements.
    for (std::string_view tip : {std::string_view("The channel has a 5 second CD"),
                                 std::string_view("No kind can be packed yet"),
                                 std::string_view("Please wait, AD not ready"), PropsWindow::NotEnoughTip}) {
        KoMsgTipWindow::ShowTip(tip);
        game.RunFrames(2);
        keys.merge(ShownKeys(game.Engine().GetScene()));
    }
    ASSERT_TRUE(game.Tap("TopWindow", "Root/BG/imgSetting"));
    keys.merge(ShownKeys(game.Engine().GetScene()));
    // Guards the loop below, which would pass without a single check if the tour had gathered
    // nothing. A failure prints how many keys were found.
    EXPECT_TRUE(keys.count("LEVEL.{0}") && keys.count("Combo x{0}") && keys.count("Resume")) << keys.size();

    for (const std::string& key : keys) {
        // A missing row has to end the test here, since the result is dereferenced twice right
        // after.
        const auto* row = RefLanguage::cacheMap.Find(key);
        ASSERT_TRUE(row) << "\"" << key << "\" is shown but has no row in the language table";
        const RefLanguage& r = **row;
        // The fourteen columns are named by hand, so a new one is checked only once it is added
        // here. EXPECT lets one run report every empty cell of a row.
        for (const std::string* cell : {&r.CN, &r.DE, &r.ES, &r.FR, &r.ID, &r.IT, &r.JA, &r.KO, &r.PT, &r.RU,
                                        &r.TH, &r.TR, &r.VI, &r.ZH_TW}) {
            EXPECT_FALSE(cell->empty()) << "an empty text of \"" << key << "\"";
        }
    }
}

TEST(LanguageScenario, SwitchingFromTheSettingsWindowWritesTheOpenWindowsAgain) {
    GameDriver game(PastTheGuide());
    ASSERT_TRUE(game.StartLevel());
    ASSERT_TRUE(game.Tap("TopWindow", "Root/BG/imgSetting"));
    EXPECT_EQ(TextAt("SettingsWindow", "imgBG/txtTitle"), "Settings");
    EXPECT_EQ(TextAt("TopWindow", "Root/BG/imgLevel/txtLV"), "LV.2");

    // The cases run in order on one game, with the settings window open throughout, so its texts
    // must change in place. The last case returns to 10, the language at the start. The 2 in each
    // level text is the CurLV stored by PastTheGuide.
    const struct {
        int code;
        const char* title;
        const char* level;
        const char* resume;
    } cases[] = {{15, "Einstellungen", "Lv. 2", "Weiter"},
                 {30, "Настройки", "Ур. 2", "Продолжить"},
                 {22, "設定", "Lv.2", "再開"},
                 {36, "การตั้งค่า", "ด่าน 2", "เล่นต่อ"},
                 {10, "Settings", "LV.2", "Resume"}};
    for (const auto& c : cases) {
        // The button's name ends in the language code: 15 gives "btnLang15".
        ASSERT_TRUE(game.Tap("SettingsWindow", "imgBG/Languages/btnLang" + std::to_string(c.code)));
        EXPECT_EQ(LanguageMgr::Instance().CurLang(), c.code);
        EXPECT_EQ(TextAt("SettingsWindow", "imgBG/txtTitle"), c.title);
        EXPECT_EQ(TextAt("TopWindow", "Root/BG/imgLevel/txtLV"), c.level);
        EXPECT_EQ(TextAt("SettingsWindow", "imgBG/btnResume/txt"), c.resume);
        EXPECT_EQ(TextAt("SettingsWindow", "imgBG/Languages/btnLang22/txt"), "日本語")
            << "names stay as they are";
    }
}

// The captions of the lock badges on the board (scene objects from the pool, not a window).
std::vector<std::string> BadgeCaptions(platform::Scene& scene) {
    std::vector<std::string> captions;
    for (const LangProxy* proxy : scene.FindObjectsOfType<LangProxy>(true)) {
        // The match is on the key, which stays the same while the caption changes with the
        // language, so the same search works before and after a switch.
        if (proxy->langKey == "\u25B6 AD" && proxy->txt() != nullptr) {
            captions.emplace_back(proxy->txt()->GetText());
        }
    }
    return captions;
}

TEST(LanguageScenario, TheLockBadgesCaptionFollowsTheLanguage) {
    GameDriver::Options options = PastTheGuide(15);
    // This replaces the whole callback set by PastTheGuide, so the guide and language saves have
    // to be written again beside the level.
    options.beforeStart = [] {
        LocalSave::SetInt("HasGuide", 1);
        LocalSave::SetInt("CurLV", 151);  // a board with locked plates
        LocalSave::SetInt("CurLanguage", 15);
    };
    GameDriver game(options);
    ASSERT_TRUE(game.StartLevel());
    const std::vector<std::string> german = BadgeCaptions(game.Engine().GetScene());
    ASSERT_FALSE(german.empty()) << "level 151 has locked plates";
    for (const std::string& caption : german) {
        EXPECT_EQ(caption, "\u25B6 Werbung");
    }
    // The captions are read again with no frame run in between, so the switch itself has to write
    // them. The list taken before holds copies and keeps the German texts.
    LanguageMgr::Instance().SwitchLanguage(30);
    for (const std::string& caption : BadgeCaptions(game.Engine().GetScene())) {
        EXPECT_EQ(caption, "\u25B6 \u0420\u0435\u043A\u043B\u0430\u043C\u0430");  // Russian
    }
}

TEST(LanguageScenario, AStoredLanguageWithoutAColumnShowsTheKeys) {
    GameDriver game(PastTheGuide(16));
    // The stored code is kept as it is and not replaced by that of a language with a column.
    EXPECT_EQ(LanguageMgr::Instance().CurLang(), 16);
    EXPECT_EQ(TextAt("MainWindow", "Root/StartBottom/Start/txtTitle"), "Start");
    EXPECT_EQ(TextAt("MainWindow", "Root/StartBottom/Ranking/txtTitle"), "Ranking");
}

}  // namespace
