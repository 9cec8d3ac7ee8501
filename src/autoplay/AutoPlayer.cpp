// AutoPlayer: a player bot that plays the game through the pointer alone, level after level.
#include "autoplay/AutoPlayer.hpp"

#include "autoplay/PlanBoard.hpp"
#include "autoplay/ScreenLocator.hpp"
#include "economy/ChestMgr.hpp"
#include "frame/GameStateMgr.hpp"
#include "frame/Send.hpp"
#include "frame/SettingsMgr.hpp"
#include "platform/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Time.hpp"
#include "puzzle/CarData.hpp"
#include "puzzle/Chessboard.hpp"
#include "puzzle/GameDataMgr.hpp"
#include "puzzle/GameMgr.hpp"
#include "puzzle/PropType.hpp"
#include "puzzle/TimeCTR.hpp"
#include "scene/CarView.hpp"
#include "scene/SceneMgr.hpp"
#include "tutorial/GuideMgr.hpp"
#include "tutorial/GuideWindow.hpp"
#include "ui/ConfirmWindow.hpp"
#include "ui/ContinueWindow.hpp"
#include "ui/StartWindow.hpp"
#include "ui/WindowMgr.hpp"
#include "ui/main/KeyboardPlay.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <string>

namespace {

// A box's refill comes one second after it. Until this age a drop onto the boxed plate still beats it;
// from then until kRefillLate the plate is left alone, the refill being on its way.
constexpr double kRefillBeatable = 0.55;
constexpr double kRefillLate = 1.35;
// Frames to wait after tapping a prop button: its one-second delay, then the prop's effect.
constexpr int kPropFrames = 75;
// Frames after a restart: the two-second level-start animation.
constexpr int kRestartFrames = 135;
// Frames to wait when there is nothing to do but let the game run.
constexpr int kIdleFrames = 6;
// Frames a result window stays up before the bot answers it, so a watcher sees it (and the climb).
constexpr int kResultFrames = 150;

// Windows that may turn up in the bot's way, with the control that sends each away.
struct StrayWindow {
    std::string_view window;
    std::string_view close;
};
constexpr StrayWindow kStrays[] = {
    {"NewFruitWindow", "Root/btnOK"},
    {"GoldItemWindow", "Root/btnOK"},
    {"PreviewWindow", "imgBG/btnClose"},
    {"PropsWindow", "imgBG/btnClose"},
};

std::string PropPath(std::string_view root, PropType type) {
    return std::string(root) + std::string(Name(type));
}

}  // namespace

AutoPlayer::AutoPlayer(uint32_t seed, platform::AutoplayMode mode) : m_mode(mode), m_planner(seed) {
    m_boxedAt.fill(-std::numeric_limits<double>::infinity());
    if (mode == platform::AutoplayMode::Person) {
        m_person.emplace(seed);
        m_planner.SetStyle({m_person->Params().lookAhead, m_person->Params().misreadRate});
    }
}

AutoPlayer::~AutoPlayer() {
    Subscribe(false);
}

AutoPlayer& AutoPlayer::Attach(platform::Scene& scene, uint32_t seed, platform::AutoplayMode mode) {
    platform::GameObject& object = scene.CreateObject("AutoPlayer");
    object.SetKeepAcrossLoads(true);
    return object.AddComponent<AutoPlayer>(seed, mode);
}

void StartAutoPlay(platform::Engine& engine, uint32_t seed, platform::AutoplayMode mode) {
    const AutoPlayer& bot = AutoPlayer::Attach(engine.GetScene(), seed, mode);
    const char* how = mode == platform::AutoplayMode::Tap    ? "taps"
                      : mode == platform::AutoplayMode::Keys ? "keys"
                                                             : "drags";
    platform::Log::Info("autoplay: the bot plays this run ({0})", how);
    if (const autoplay::PersonPace* person = bot.Person()) {
        // On the console whatever the log level: the numbers a run's results are read against.
        const std::string pace = autoplay::Describe(person->Params());
        std::fputs(fmt::format("autoplay: player-paced bot: {}\n", pace).c_str(), stdout);
        std::fflush(stdout);
        platform::Log::Info("autoplay: player-paced bot: {0}", pace);
    }
}

void AutoPlayer::Subscribe(bool on) {
    if (on == m_subscribed) {
        return;
    }
    m_subscribed = on;
    const auto toggle = on ? &Send::RegisterMsg : &Send::UnregisterMsg;
    toggle(SendType::FruitBoxStart, BroadcastCallBack(this, &AutoPlayer::OnFruitBoxStart));
    toggle(SendType::PropBoxFruit, BroadcastCallBack(this, &AutoPlayer::OnHintPacked));
    toggle(SendType::CarFruitMove, BroadcastCallBack(this, &AutoPlayer::OnBoardChanged));
    toggle(SendType::PlateLockChange, BroadcastCallBack(this, &AutoPlayer::OnBoardChanged));
}

void AutoPlayer::PlayMove(int fromPlate, int fromSlot, int toPlate, int toSlot, glm::vec2 from,
                          glm::vec2 to) {
    if (m_mode == platform::AutoplayMode::Keys) {
        PlayKeys(fromPlate, fromSlot, toPlate, toSlot);
        return;
    }
    if (m_mode == platform::AutoplayMode::Tap) {
        m_finger.Tap(from);
        m_finger.Pause(1);
        m_finger.Tap(to);
        return;
    }
    m_finger.Drag(from, to);
}

void AutoPlayer::PlayKeys(int fromPlate, int fromSlot, int toPlate, int toSlot) {
    const KeyboardPlay& keys = KeyboardPlay::Instance();
    if (!keys.CursorShown()) {
        m_finger.Press(platform::Key::Down);  // the first press only shows the cursor
    }
    int plate = keys.CursorPlate();
    int slot = keys.CursorSlot();
    auto walk = [&](int toP, int toS) {
        constexpr int kRow = GameMgr::PerHangPlateNum;
        const int rows = toP / kRow - plate / kRow;
        const int columns = (toP % kRow) * GameMgr::PerPlateFruitNum + toS -
                            ((plate % kRow) * GameMgr::PerPlateFruitNum + slot);
        auto vertical = [&] {
            for (int i = 0; i < std::abs(rows); ++i) {
                m_finger.Press(rows < 0 ? platform::Key::Up : platform::Key::Down);
            }
        };
        auto horizontal = [&] {
            for (int i = 0; i < std::abs(columns); ++i) {
                m_finger.Press(columns < 0 ? platform::Key::Left : platform::Key::Right);
            }
        };
        // Only through rows that are full: up first, or along the upper row first and then down (the last
        // row may have fewer plates).
        if (rows < 0) {
            vertical();
            horizontal();
        } else {
            horizontal();
            vertical();
        }
        plate = toP;
        slot = toS;
    };
    walk(fromPlate, fromSlot);
    m_finger.Press(platform::Key::Select);
    walk(toPlate, toSlot);
    m_finger.Press(platform::Key::Select);
}

void AutoPlayer::Awake() {
    Subscribe(true);
}

void AutoPlayer::OnDestroy() {
    Subscribe(false);
}

void AutoPlayer::OnFruitBoxStart(BroadcastPayload& objs) {
    const int plate = objs.empty() ? -1 : std::any_cast<int32_t>(objs.at(0));
    const double now = platform::Time::TimeSinceStart();
    if (plate >= 0 && plate < static_cast<int>(m_boxedAt.size())) {
        m_boxedAt[static_cast<size_t>(plate)] = now;
    }
    m_lastPackAt = now;
    m_planner.NoteBox();
}

void AutoPlayer::OnHintPacked(BroadcastPayload&) {
    ++m_attemptHints;
    m_lastPackAt = platform::Time::TimeSinceStart();
}

void AutoPlayer::OnBoardChanged(BroadcastPayload&) {
    if (m_person && m_state == GameState::Battle) {
        m_boardChanged = true;
        m_reactionDue = true;  // read the board again before the next move
    }
}

void AutoPlayer::LogResult(std::string_view result, double seconds) {
    platform::Log::Info("autoplay: level {0} {1} in {2:.1f} s (revives {3}, hints {4})", m_level, result,
                        seconds, m_attemptRevives, m_attemptHints);
}

void AutoPlayer::Update() {
    TrackState(GameStateMgr::Instance().curState);
    if (m_finger.Busy()) {
        m_finger.Step();
        return;
    }
    Think();
    m_finger.Step();
}

void AutoPlayer::TrackState(GameState state) {
    if (state == m_state) {
        return;
    }
    const GameState old = m_state;
    m_state = state;
    const double now = platform::Time::TimeSinceStart();
    if (state == GameState::GameStartAnim && old == GameState::Main) {
        const int level = GameDataMgr::Instance().CurLV();
        if (level != m_level) {
            m_levelRevives = 0;
        }
        m_level = level;
        m_attemptStart = now;
        m_restarts = 0;
        m_attemptRevives = 0;
        m_attemptHints = 0;
        m_planner.ResetLevel();
        m_adverts.NewAttempt();
    } else if (state == GameState::GameVictory) {
        ++m_played;
        ++m_won;
        LogResult("won", now - m_attemptStart);
    } else if (state == GameState::GameOver) {
        m_lostAt = now;
    }
    if (state == GameState::GameStartAnim) {
        // A new attempt or a restart: the person looks at the new board first.
        m_lastPackAt = now;
        m_reactionDue = true;
        m_boardChanged = false;
    }
    // A defeat is the attempt's result only once it is not revived.
    if (old == GameState::GameOver && state == GameState::Battle) {
        ++m_attemptRevives;
        ++m_levelRevives;
        m_reactionDue = true;
        platform::Log::Info("autoplay: level {0} revived by an advert after {1:.1f} s", m_level,
                            m_lostAt - m_attemptStart);
    } else if (old == GameState::GameOver) {
        ++m_played;
        LogResult("lost", m_lostAt - m_attemptStart);
    }
    m_finger.Cancel();
    m_tapTarget.reset();
    if (state == GameState::GameVictory || state == GameState::GameOver) {
        m_finger.Pause(kResultFrames);
    }
}

void AutoPlayer::Think() {
    // An advert or the consent card covers the game: it is answered before anything else.
    const autoplay::AdvertPlay::Step card = m_adverts.Next();
    if (card.blocked) {
        if (!card.tap || !TapUi(card.tap->window, card.tap->path)) {
            m_finger.Pause(kIdleFrames);
        }
        return;
    }
    switch (m_state) {
        case GameState::Main:
            Menu();
            break;
        case GameState::Battle:
            Battle();
            break;
        case GameState::GameVictory:
            Victory();
            break;
        case GameState::GameOver:
            Defeat();
            break;
        default:
            m_finger.Pause(kIdleFrames);  // loading, the level-start animation
            break;
    }
}

bool AutoPlayer::TapUi(std::string_view window, std::string_view path) {
    if (!autoplay::UiTappable(window, path)) {
        m_tapTarget.reset();
        return false;
    }
    // A window sliding or zooming in moves its controls: tap once the control stands still.
    const glm::vec2 point = *autoplay::UiPoint(window, path);
    const bool still = m_tapTarget && *m_tapTarget == point;
    m_tapTarget = point;
    if (!still) {
        m_finger.Pause(1);
        return true;
    }
    m_tapTarget.reset();
    m_finger.Tap(point);
    m_finger.Pause(kSettleFrames);
    return true;
}

bool AutoPlayer::CloseStray() {
    for (const StrayWindow& stray : kStrays) {
        if (autoplay::WindowOpen(stray.window)) {
            if (!TapUi(stray.window, stray.close)) {
                m_finger.Pause(kIdleFrames);  // still animating in
            }
            return true;
        }
    }
    return false;
}

void AutoPlayer::Menu() {
    if (CloseStray() || AnswerRating() || BrowseRankingOnce() || WatchGuideStep()) {
        return;
    }
    if (autoplay::WindowOpen(ContinueWindow::WindowName)) {
        // A level left unfinished by an earlier run: played on.
        if (!TapUi(ContinueWindow::WindowName, "imgBG/button/btnContinue")) {
            m_finger.Pause(kIdleFrames);
        }
        return;
    }
    if (autoplay::WindowOpen(StartWindow::WindowName)) {
        // Take one of every prop held into the level.
        auto* start = static_cast<StartWindow*>(WindowMgr::Instance().FindWindow(StartWindow::WindowName));
        const auto& stock = GameDataMgr::Instance().propCtr;
        for (PropType type : kAllPropTypes) {
            const auto chosen = start->trigger.find(type);
            const bool selected = chosen != start->trigger.end() && chosen->second.IsSelect();
            if (stock && stock->Get(type).PropHasNum() > 0 && !selected) {
                if (TapUi(StartWindow::WindowName, PropPath("imgBG/Bg/", type))) {
                    return;
                }
            }
        }
        if (!TapUi(StartWindow::WindowName, "imgBG/btnStart")) {
            m_finger.Pause(kIdleFrames);
        }
        return;
    }
    if (ChestMgr::Instance().CanOpen() && TapUi("MainWindow", "Root/StartBottom/treasure chest")) {
        return;
    }
    if (!TapUi("MainWindow", "Root/StartBottom/Start")) {
        m_finger.Pause(kIdleFrames);
    }
}

bool AutoPlayer::UseProp(PropType type) {
    if (!TapUi("MainWindow", PropPath("Root/MainBottom/", type))) {
        return false;
    }
    if (!m_tapTarget) {
        m_finger.Pause(kPropFrames);  // tapped (not still waiting for the button to stand still)
    }
    return true;
}

void AutoPlayer::Battle() {
    if (CloseStray()) {
        return;
    }
    if (autoplay::WindowOpen(ConfirmWindow::WindowName)) {
        // The restart button asks first: the bot asked for the restart, so it answers "Restart". A board
        // without a move offers the shuffle, which the bot takes.
        const bool restart = ConfirmWindow::Asking() == ConfirmWindow::RestartQuestion;
        if (TapUi(ConfirmWindow::WindowName, "imgBG/button/btnYes")) {
            if (!m_tapTarget && !restart) {
                m_planner.ForgetBoards();
            } else if (!m_tapTarget) {
                ++m_restarts;
                m_planner.ResetLevel(true);
                m_boxedAt.fill(-std::numeric_limits<double>::infinity());
                m_finger.Pause(kRestartFrames);
            }
        } else {
            m_finger.Pause(kIdleFrames);  // still popping in
        }
        return;
    }
    GameMgr& game = GameMgr::Instance();
    if (!game.chessboard || !game.CarData || !game.timeCTR) {
        m_finger.Pause(kIdleFrames);
        return;
    }
    const Chessboard& board = *game.chessboard;
    if (GuideMgr::Instance().CurStep != nullptr) {
        Guided(board);
        return;
    }
    const double now = platform::Time::TimeSinceStart();
    if (m_person && !PersonReady(now)) {
        m_finger.Pause(1);
        return;
    }
    const CarView* truck = SceneMgr::Instance().carView.get();
    const bool truckBusy = truck != nullptr && truck->InAnim;

    // Plates whose refill is on its way, in the order they will be refilled.
    std::vector<int> pending;
    std::queue<int> cache = game.CheckBoxPlateCache;
    while (!cache.empty()) {
        pending.push_back(cache.front());
        cache.pop();
    }
    int refillDue = -1;
    for (int i = 0; i < board.EnablePlateNum(); ++i) {
        const double age = now - m_boxedAt[static_cast<size_t>(i)];
        if (!board.plates[static_cast<size_t>(i)].IsEmpty() || age >= kRefillLate ||
            std::find(pending.begin(), pending.end(), i) != pending.end()) {
            continue;
        }
        if (age < kRefillBeatable && refillDue < 0 && !truckBusy) {
            refillDue = i;
        } else {
            pending.push_back(i);
        }
    }
    PlanBoard plan = PlanBoard::FromModel(board, *game.CarData, pending, m_queue, refillDue);

    PlanContext context;
    auto count = [&](PropType type) {
        const auto found = game.propNum.find(type);
        return found == game.propNum.end() ? 0 : found->second;
    };
    context.promptLeft = count(PropType::Prompt);
    // The relaxed mode hides the freeze prop (and has no clock to freeze).
    context.freezeLeft = SettingsMgr::Instance().Relaxed() ? 0 : count(PropType::Freeze);
    context.reorderLeft = count(PropType::Reorder);
    context.secondsLeft = game.timeCTR->Timer();
    context.frozen = game.timeCTR->freezeTimer > 0;
    context.hintCooldown = game.UsePromptPropCD;
    context.canRestart = m_restarts < kMaxRestarts;
    if (m_person) {
        if (PersonHint(plan, context, now)) {
            return;
        }
        context.promptLeft = 0;  // the person reaches for the hint by its own rule, above
    }

    const PlanDecision decision = m_planner.Decide(plan, context);
    switch (decision.action) {
        case PlanAction::Move: {
            const auto from = autoplay::SlotPoint(decision.move.fromPlate, decision.move.fromSlot);
            const auto to = autoplay::SlotPoint(decision.move.toPlate, decision.move.toSlot);
            if (!from || !to) {
                m_finger.Pause(kIdleFrames);
                return;
            }
            // A drag that changes nothing in a row means the finger misses the slots.
            const uint64_t hash = plan.Hash();
            m_idleDrags = hash == m_lastBoard ? m_idleDrags + 1 : 0;
            m_lastBoard = hash;
            if (m_idleDrags == 5) {
                platform::Log::Warning("autoplay: drags on plate {0} change nothing",
                                       decision.move.fromPlate);
            }
            m_planner.NoteBoard(plan);
            PlayMove(decision.move.fromPlate, decision.move.fromSlot, decision.move.toPlate,
                     decision.move.toSlot, *from, *to);
            m_finger.Pause(kSettleFrames);
            m_reactionDue = true;
            return;
        }
        case PlanAction::Prompt:
        case PlanAction::Freeze:
        case PlanAction::Reorder: {
            const PropType type = decision.action == PlanAction::Prompt   ? PropType::Prompt
                                  : decision.action == PlanAction::Freeze ? PropType::Freeze
                                                                          : PropType::Reorder;
            if (UseProp(type)) {
                if (!m_tapTarget) {
                    m_reactionDue = true;
                    if (type == PropType::Reorder) {
                        m_planner.ForgetBoards();
                        m_boardChanged = true;
                    }
                }
                return;
            }
            break;
        }
        case PlanAction::Restart:
            // The question that comes up is answered above.
            if (TapUi("TopWindow", "Root/BG/imgAgain")) {
                return;
            }
            break;
        case PlanAction::Wait:
        case PlanAction::Stuck:
            break;
    }
    m_finger.Pause(kIdleFrames);
}

void AutoPlayer::Guided(const Chessboard& board) {
    // The guided first level takes only the drags it points at, in its order: the fourth fruit of
    // plate 0's kind from plate 1 slot 0 onto plate 0 slot 3, then plate 3 slot 0 onto plate 1 slot
    // 0, then the hint prop.
    const Plate& first = board.plates[0];
    const Plate& second = board.plates[1];
    int from = -1;
    int to = -1;
    if (first.Fruits[3] < 0 && second.Fruits[0] >= 0 && second.Fruits[0] == first.Fruits[0]) {
        from = 1;
        to = 0;
    } else if (second.Fruits[0] < 0 && board.plates[3].Fruits[0] >= 0) {
        from = 3;
        to = 1;
    }
    if (!autoplay::WindowOpen(GuideWindow::WindowName)) {
        m_finger.Pause(kIdleFrames);  // the hand is not showing yet
        return;
    }
    if (WatchGuideStep()) {
        return;
    }
    if (from >= 0) {
        const auto start = autoplay::SlotPoint(from, 0);
        const auto end = autoplay::SlotPoint(to, to == 0 ? 3 : 0);
        if (start && end) {
            m_finger.Drag(*start, *end);
            m_finger.Pause(kSettleFrames);
            m_reactionDue = true;
            return;
        }
    } else if (UseProp(PropType::Prompt)) {
        return;
    }
    m_finger.Pause(kIdleFrames);
}

void AutoPlayer::Victory() {
    if (!TapUi("VictoryWindow", "imgBG/btnCollect")) {
        m_finger.Pause(kIdleFrames);
    }
}

bool AutoPlayer::PersonReady(double now) {
    if (m_reactionDue) {
        m_reactionDue = false;
        m_readyAt = std::max(m_readyAt, now + m_person->Reaction(m_boardChanged));
        m_boardChanged = false;
    }
    return now >= m_readyAt;
}

bool AutoPlayer::PersonHint(const PlanBoard& plan, const PlanContext& context, double now) {
    if (context.promptLeft <= 0 || context.hintCooldown > 0.0f ||
        now - m_lastPackAt < m_person->Params().hintAfter) {
        return false;
    }
    PlanBoard after = plan;
    // A hint that would clear the whole board leaves no box to end the level with.
    if (!after.ApplyHint() || after.BoardEmpty()) {
        return false;
    }
    if (!UseProp(PropType::Prompt)) {
        return false;
    }
    if (!m_tapTarget) {
        m_lastPackAt = now;  // tapped: the hint's pack follows, or the person waits as long again
        m_reactionDue = true;
    }
    return true;
}

void AutoPlayer::Defeat() {
    const bool mayRevive = !m_person || m_levelRevives < m_person->Params().revivesPerLevel;
    if (const std::optional<autoplay::UiTarget> revive = m_adverts.Revive();
        mayRevive && revive && TapUi(revive->window, revive->path)) {
        return;
    }
    if (!TapUi("FailWindow", "imgBG/btnYes")) {
        m_finger.Pause(kIdleFrames);
    }
}
