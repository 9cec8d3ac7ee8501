// The page's view into the running game, for the page test and for anyone at the browser's console:
// plateful_web_probe() answers with one JSON object of which windows are open, where their main buttons
// and the board's slots show (drawable pixels) and what the plates hold. It only reads.
#include <nlohmann/json.hpp>

#include <string>

#include "autoplay/ScreenLocator.hpp"
#include "platform/core/Screen.hpp"
#include "platform/core/Time.hpp"
#include "puzzle/Chessboard.hpp"
#include "puzzle/GameMgr.hpp"

extern "C" double plateful_web_frame_ms();

namespace {

struct Control {
    const char* name;
    const char* window;
    const char* path;
};

// The controls a player taps to go from the main screen through a level and back.
constexpr Control kControls[] = {
    {"start", "MainWindow", "Root/StartBottom/Start"}, {"levelStart", "StartWindow", "imgBG/btnStart"},
    {"hint", "MainWindow", "Root/MainBottom/Prompt"},  {"collect", "VictoryWindow", "imgBG/btnCollect"},
    {"newFruitOk", "NewFruitWindow", "Root/btnOK"},
};

constexpr const char* kWindows[] = {"MainWindow",     "StartWindow",    "VictoryWindow", "FailWindow",
                                    "NewFruitWindow", "GoldItemWindow", "PreviewWindow", "PropsWindow"};

nlohmann::json Point(std::optional<glm::vec2> point) {
    return point ? nlohmann::json::array({point->x, point->y}) : nlohmann::json(nullptr);
}

}  // namespace

extern "C" const char* plateful_web_probe() {
    static std::string answer;
    nlohmann::json probe;
    probe["frame"] = platform::Time::FrameCount();
    probe["frameMs"] = plateful_web_frame_ms();
    probe["screen"] = {platform::Screen::Width(), platform::Screen::Height()};
    for (const char* window : kWindows) {
        probe["windows"][window] = autoplay::WindowOpen(window);
    }
    for (const Control& control : kControls) {
        probe["controls"][control.name] = Point(autoplay::UiPoint(control.window, control.path));
    }
    nlohmann::json plates = nlohmann::json::array();
    if (const Chessboard* board = GameMgr::Instance().chessboard.get()) {
        for (int plate = 0; plate < board->EnablePlateNum(); ++plate) {
            nlohmann::json slots = nlohmann::json::array();
            for (int slot = 0; slot < 4; ++slot) {
                slots.push_back(
                    {{"fruit", board->plates[static_cast<size_t>(plate)].Fruits[static_cast<size_t>(slot)]},
                     {"at", Point(autoplay::SlotPoint(plate, slot))}});
            }
            plates.push_back(slots);
        }
    }
    probe["plates"] = plates;
    answer = probe.dump();
    return answer.c_str();
}
