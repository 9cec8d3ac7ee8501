// What the page around the game needs to know to behave like an installed app:
// plateful_web_page_state() answers with one JSON object: whether the main screen shows with nothing
// over it (where a new version may be offered), whether a level is in play (the screen is kept awake),
// and the level counter (a won level raises it: then the page asks the browser to keep the saves);
// plateful_web_text(key) answers with the text of the language table in the player's language.
#include <nlohmann/json.hpp>

#include <string>

#include "autoplay/ScreenLocator.hpp"
#include "frame/GameStateMgr.hpp"
#include "puzzle/GameDataMgr.hpp"
#include "tables/RefLanguage.hpp"

namespace {

// The windows that may stand over the main screen; the top bar and the main window are the screen.
constexpr const char* kOverMain[] = {"StartWindow",    "GoldItemWindow", "PreviewWindow",  "RankingWindow",
                                     "SettingsWindow", "RateWindow",     "NewFruitWindow", "ConsentWindow",
                                     "AdvertWindow",   "GuideWindow"};

}  // namespace

extern "C" const char* plateful_web_page_state() {
    static std::string answer;
    const GameState state = GameStateMgr::Instance().curState;
    bool mainScreen = state == GameState::Main && autoplay::WindowOpen("MainWindow");
    for (const char* window : kOverMain) {
        mainScreen = mainScreen && !autoplay::WindowOpen(window);
    }
    nlohmann::json page;
    page["mainScreen"] = mainScreen;
    page["inLevel"] = state == GameState::Battle || state == GameState::GameStartAnim;
    page["level"] = GameDataMgr::Instance().CurLV();
    answer = page.dump();
    return answer.c_str();
}

extern "C" const char* plateful_web_text(const char* key) {
    static std::string answer;
    answer = RefLanguage::GetValue(key != nullptr ? key : "");
    return answer.c_str();
}
