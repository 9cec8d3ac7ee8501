// The page's view into the running game, for the page test and for anyone at the browser's console:
// plateful_web_probe() answers with one JSON object of which windows are open, where their main buttons
// and the board's slots show (drawable pixels) and what the plates hold; plateful_web_suggest() with
// the drag the bot's planner would make now. Both only read: whoever asks plays through the page's own
// pointer or touch events.
#include <nlohmann/json.hpp>

#include <string>

#include "autoplay/MovePlanner.hpp"
#include "autoplay/PlanBoard.hpp"
#include "autoplay/ScreenLocator.hpp"
#include "platform/core/Screen.hpp"
#include "platform/core/Time.hpp"
#include "puzzle/CarData.hpp"
#include "puzzle/Chessboard.hpp"
#include "puzzle/GameDataMgr.hpp"
#include "puzzle/GameMgr.hpp"
#include "puzzle/TimeCTR.hpp"
#include "tutorial/GuideMgr.hpp"

extern "C" double plateful_web_frame_ms();
extern "C" int plateful_web_draw_calls();

namespace {

struct Control {
    const char* name;
    const char* window;
    const char* path;
};

// The controls a player taps to go from the main screen through a level and back.
constexpr Control kControls[] = {
    {"start", "MainWindow", "Root/StartBottom/Start"},
    {"levelStart", "StartWindow", "imgBG/btnStart"},
    {"hint", "MainWindow", "Root/MainBottom/Prompt"},
    {"collect", "VictoryWindow", "imgBG/btnCollect"},
    {"newFruitOk", "NewFruitWindow", "Root/btnOK"},
    {"startOver", "ContinueWindow", "imgBG/button/btnStartOver"},
};

constexpr const char* kWindows[] = {"MainWindow",    "StartWindow",    "VictoryWindow",
                                    "FailWindow",    "NewFruitWindow", "GoldItemWindow",
                                    "PreviewWindow", "PropsWindow",    "ContinueWindow"};

// A point of the game's screen as a point of the page's canvas (they differ by the column's origin on a
// wide window).
nlohmann::json Point(std::optional<glm::vec2> point) {
    if (!point) {
        return nullptr;
    }
    glm::vec2 display = platform::Screen::ToDisplay(*point);
    return nlohmann::json::array({display.x, display.y});
}

}  // namespace

extern "C" const char* plateful_web_probe() {
    static std::string answer;
    nlohmann::json probe;
    probe["frame"] = platform::Time::FrameCount();
    probe["frameMs"] = plateful_web_frame_ms();
    probe["drawCalls"] = plateful_web_draw_calls();
    probe["screen"] = {platform::Screen::Width(), platform::Screen::Height()};
    probe["level"] = GameDataMgr::Instance().CurLV();
    probe["guide"] = GuideMgr::Instance().CurStep != nullptr;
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

extern "C" const char* plateful_web_suggest() {
    static std::string answer;
    static MovePlanner planner(1);
    nlohmann::json suggestion = nullptr;
    GameMgr& game = GameMgr::Instance();
    if (game.chessboard && game.CarData && game.timeCTR) {
        std::vector<int32_t> queue;
        PlanBoard plan = PlanBoard::FromModel(*game.chessboard, *game.CarData, {}, queue);
        PlanContext context;
        context.secondsLeft = game.timeCTR->Timer();
        PlanDecision decision = planner.Decide(plan, context);
        if (decision.action == PlanAction::Move) {
            suggestion = {{"from", {decision.move.fromPlate, decision.move.fromSlot}},
                          {"to", {decision.move.toPlate, decision.move.toSlot}}};
            planner.NoteBoard(plan);
        }
    }
    answer = suggestion.dump();
    return answer.c_str();
}
