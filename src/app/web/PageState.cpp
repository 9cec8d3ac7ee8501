// What the page around the game needs to know to behave like an installed app:
// plateful_web_page_state() answers with one JSON object: whether the main screen shows with nothing
// over it (where a new version may be offered; "over" names the window that stands over it), whether a level is in play (the screen is kept awake),
// and the level counter (a won level raises it: then the page asks the browser to keep the saves);
// plateful_web_text(key) answers with the text of the language table in the player's language.
#include <nlohmann/json.hpp>

#include <string>

#include "autoplay/ScreenLocator.hpp"
#include "frame/GameStateMgr.hpp"
#include "puzzle/GameDataMgr.hpp"
#include "tables/RefLanguage.hpp"

namespace {

// The windows that may stand over the main screen; the top bar and the main window are the screen. The
// tutorial's pointing hand does not count: it waits on the main screen and comes back after a reload.
constexpr const char* kOverMain[] = {"StartWindow",    "GoldItemWindow", "PreviewWindow",
                                     "RankingWindow",  "SettingsWindow", "RateWindow",
                                     "NewFruitWindow", "ConsentWindow",  "AdvertWindow"};

}  // namespace

extern "C" const char* plateful_web_page_state() {
    static std::string answer;
    const GameState state = GameStateMgr::Instance().curState;
    nlohmann::json page;
    page["over"] = nullptr;
    for (const char* window : kOverMain) {
        if (autoplay::WindowOpen(window)) {
            page["over"] = window;
            break;
        }
    }
    page["mainScreen"] = state == GameState::Main && autoplay::WindowOpen("MainWindow") && page["over"].is_null();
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
