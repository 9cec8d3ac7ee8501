// AutoPlayer: a player bot that plays the game through the pointer alone, level after level.
#pragma once

#include "autoplay/AdvertPlay.hpp"
#include "autoplay/MovePlanner.hpp"
#include "autoplay/PersonPace.hpp"
#include "autoplay/PointerDriver.hpp"
#include "frame/BroadcastCallBack.hpp"
#include "frame/GameState.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Settings.hpp"
#include "puzzle/PropType.hpp"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

class Chessboard;

namespace platform {
class Engine;
class Scene;
}  // namespace platform

// It reads the model to decide (board, truck queue, locks, clock, prop counts, which windows are open)
// but acts only as a finger would: taps at the screen position of buttons and drags from slot to slot,
// through platform::Input (as drags, or as taps on the fruit and then on its plate with --autoplay=tap, or
// with the keyboard's cursor with --autoplay=keys). Every frame it feeds its finger; when the finger is idle it looks at the
// game state and the open windows and picks the next gesture. One log line per attempt's result, with
// the advert revives and hints it used: "autoplay: level 3 won in 74.2 s (revives 0, hints 1)" or
// "autoplay: level 3 lost in 240.0 s (revives 1, hints 0)" (a defeat revived by an advert logs
// "autoplay: level 3 revived by an advert after 180.0 s" and the attempt goes on). Adverts and the
// consent card are handled first (AdvertPlay).
//
// In the Person mode it plays at a person's pace (PersonPace): before each move of a level it waits a
// reaction time, looks one drag ahead, misreads now and then, uses a held hint when it has seen no pack
// for a while and revives by advert at most once a level. The Drag mode is the solver: no waiting, a
// deeper look, a revive for every attempt.
class AutoPlayer : public platform::Component {
public:
    // Frames the bot waits after each gesture before it looks again (lets the game react).
    static constexpr int kSettleFrames = 2;
    // Restarts of one attempt the bot may make when the board gets nowhere.
    static constexpr int kMaxRestarts = 3;

    explicit AutoPlayer(uint32_t seed = 1, platform::AutoplayMode mode = platform::AutoplayMode::Drag);
    ~AutoPlayer() override;

    // Puts a bot on its own object in the scene. Its Update runs after the game's entry component, so
    // it sees each frame's model after the game's own step.
    static AutoPlayer& Attach(platform::Scene& scene, uint32_t seed = 1,
                              platform::AutoplayMode mode = platform::AutoplayMode::Drag);

    // The pace of the Person mode; nothing for the solver.
    [[nodiscard]] const autoplay::PersonPace* Person() const { return m_person ? &*m_person : nullptr; }

    // Levels finished so far, and how many of them were won.
    [[nodiscard]] int LevelsPlayed() const { return m_played; }
    [[nodiscard]] int LevelsWon() const { return m_won; }

    void OnFruitBoxStart(BroadcastPayload& objs);
    void OnHintPacked(BroadcastPayload& objs);
    // Fruits flew in from the truck, or a lock stepped down: the board changed by itself.
    void OnBoardChanged(BroadcastPayload& objs);

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    void Think();
    void Menu();
    void Battle();
    // The guided first level, while a tutorial step runs.
    void Guided(const Chessboard& board);
    void Victory();
    void Defeat();
    // Closes a window that stands in the bot's way (its close button). True when it did.
    bool CloseStray();
    // The rating window, when it shows: answered "No". True while it is being answered.
    bool AnswerRating();
    // Once per run, from level 3 on: opens the ranking window, looks at both tabs and closes it. True
    // while that goes on.
    bool BrowseRankingOnce();
    // At each new tutorial step the bot first watches the hand for a second, as a player would. True
    // while it does.
    bool WatchGuideStep();
    // Queues a tap on the control; false when it is not there to be tapped.
    bool TapUi(std::string_view window, std::string_view path);
    // Taps the prop's button on the level's prop bar.
    bool UseProp(PropType type);
    void TrackState(GameState state);
    void Subscribe(bool on);
    // Person mode: true once the reaction time since the last move (or the board's last change) has
    // passed; the first call after a move draws that time.
    bool PersonReady(double now);
    // Person mode: taps the hint when a held one may be used and the person has seen no pack for a
    // while. True when it did.
    bool PersonHint(const PlanBoard& plan, const PlanContext& context, double now);
    // The result line of the attempt that ended: "won" or "lost", after the seconds it took.
    void LogResult(std::string_view result, double seconds);
    // Plays one move from slot to slot the way this bot plays (a drag, two taps or keys).
    void PlayMove(int fromPlate, int fromSlot, int toPlate, int toSlot, glm::vec2 from, glm::vec2 to);
    // The keyboard's way: arrows to the fruit, Select, arrows to the target slot, Select.
    void PlayKeys(int fromPlate, int fromSlot, int toPlate, int toSlot);

    platform::AutoplayMode m_mode = platform::AutoplayMode::Drag;
    autoplay::PointerDriver m_finger;
    MovePlanner m_planner;
    std::vector<int32_t> m_queue;
    // Seconds of level time (Time::TimeSinceStart) at each plate's last box; refills follow a second later.
    std::array<double, 16> m_boxedAt{};
    GameState m_state = GameState::None;
    int m_level = 0;
    double m_attemptStart = 0.0;
    int m_restarts = 0;
    // Level time when the attempt ran out of time; it counts as lost unless an advert revives it.
    double m_lostAt = 0.0;
    autoplay::AdvertPlay m_adverts;
    int m_played = 0;
    int m_won = 0;
    // The board hash when the bot last dragged, and how often in a row a drag changed nothing.
    uint64_t m_lastBoard = 0;
    int m_idleDrags = 0;
    bool m_subscribed = false;
    // Where the control the bot last wanted to tap was; a tap waits until it stands still.
    std::optional<glm::vec2> m_tapTarget;
    // The ranking visit: 0 not yet, 1 opening, 2 on the wealth tab, 3 on the level tab, 4 done.
    int m_rankingStep = 0;
    // The tutorial step the bot last looked at (compared only, never used).
    const void* m_lookedAtStep = nullptr;
    // The rating window has been looked at since it opened.
    bool m_ratingSeen = false;
    // Advert revives and hints used in this attempt, and revives over all attempts of this level.
    int m_attemptRevives = 0;
    int m_attemptHints = 0;
    int m_levelRevives = 0;

    // Person mode only.
    std::optional<autoplay::PersonPace> m_person;
    // Level time before which the person does not act; a reaction time is still to be drawn.
    double m_readyAt = 0.0;
    bool m_reactionDue = false;
    // The board changed by itself since the person last looked.
    bool m_boardChanged = false;
    // Level time of the last pack (a box or a hint) or of the attempt's start.
    double m_lastPackAt = 0.0;
};

// The single entry for the app: a bot plays this run (headless or windowed). Call after the game's
// start scene is made. The Person mode prints its pace first.
void StartAutoPlay(platform::Engine& engine, uint32_t seed = 1,
                   platform::AutoplayMode mode = platform::AutoplayMode::Drag);
