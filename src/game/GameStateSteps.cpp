// GameStateSteps: the entry steps of every state.
#include "game/GameStateSteps.hpp"

#include "SDKBundle/KoAdMgr.hpp"
#include "frame/GameStateMgr.hpp"
#include "frame/PlayerInputMgr.hpp"
#include "frame/Send.hpp"
#include "frame/SoundMgr.hpp"
#include "frame/SoundName.hpp"
#include "frame/ToolMgr.hpp"
#include "persistence/Saturating.hpp"
#include "platform/core/Log.hpp"
#include "puzzle/Chessboard.hpp"
#include "puzzle/GameDataMgr.hpp"
#include "puzzle/GameMgr.hpp"
#include "scene/SceneMgr.hpp"
#include "tutorial/GuideMgr.hpp"
#include "ui/FailWindow.hpp"
#include "ui/LoadingWindow.hpp"
#include "ui/VictoryWindow.hpp"
#include "ui/WindowMgr.hpp"
#include "ui/main/MainWindow.hpp"
#include "ui/main/TopWindow.hpp"

namespace {

// One window group per state name: None .. GameStartAnim.
constexpr int kLastStateGroup = static_cast<int>(GameState::GameStartAnim);

// The window's layout for the menu (false) or a level (true); the window is made if it is not yet.
template <typename T>
void SwitchWindowState(bool isGame) {
    // When Instance gives null, the layout switch is skipped.
    if (T* window = T::Instance()) {
        window->SwitchGameState(isGame);
    }
}

// Declared ahead because Enter, in the namespace between, calls them; the second unnamed namespace
// below is the same one and defines them.
void EnterMain();
void EnterBattle();
void EnterGameOver();
void EnterGameVictory();
void EnterGameStartAnim();

}  // namespace

namespace gamestate {

void Update() {
    // The level's time stands still while an advert is on screen; the clock alone stands while the
    // tutorial guides the first level (the player learns without losing time).
    if (GameStateMgr::Instance().curState == GameState::Battle && !KoAdMgr::Instance().IsPlayingAD()) {
        GameMgr::Instance().OnUpdate(GuideMgr::Instance().CurStep == nullptr);
    }
}

// Clears the screen, then runs the steps of the new state. Each step opens the windows it needs
// itself, since none in the state groups is carried over from the state before.
void Enter(GameState state) {
    // The group number is the state's numeric value, and the bound is inclusive. The loop must run
    // before the switch, or it would close the windows just opened.
    for (int group = 0; group <= kLastStateGroup; ++group) {
        WindowMgr::Instance().CloseGroupWindow(group);
    }
    // Made here at the latest: the entry steps below read it.
    GameMgr::Instance();
    switch (state) {
        case GameState::None:
            break;
        case GameState::Loading:
            WindowMgr::Instance().OpenWindow<LoadingWindow>();
            break;
        case GameState::Main:
            EnterMain();
            break;
        case GameState::Battle:
            EnterBattle();
            break;
        case GameState::GameOver:
            EnterGameOver();
            break;
        case GameState::GameVictory:
            EnterGameVictory();
            break;
        case GameState::GameStartAnim:
            EnterGameStartAnim();
            break;
        // An unknown state only logs; the window groups have been closed by then.
        default:
            platform::Log::Error("Undefined:" + GameStateName(state));
            break;
    }
}

}  // namespace gamestate

namespace {

// The music of a screen; the same music already chosen goes on rather than starting over.
void ChooseMusic(std::string_view name) {
    SoundMgr& sound = SoundMgr::Instance();
    // Battle, GameOver and GameVictory choose no music, so the level track begun in GameStartAnim
    // plays on through them.
    if (sound.MusicName() != name) {
        sound.PlayMusic(name);
    }
}

void EnterMain() {
    ChooseMusic(SoundName::MusicMain);
    if (GameStateMgr::Instance().preState == GameState::GameVictory) {
        Send::SendMsg(SendType::ShowRate);
    }
    GameMgr& game = GameMgr::Instance();
    game.InitGameData();
    SceneMgr::Instance().ClearScene();
    SceneMgr::Instance().RandomScene(game.chessboard->enablePlateNum);
    Send::SendMsg(SendType::ChessboardAllChange);
    WindowMgr::Instance().OpenWindow<MainWindow>();
    WindowMgr::Instance().OpenWindow<TopWindow>();
    PlayerInputMgr::Instance().ChangeState(PlayerInputEnum::BlockInput);
    SwitchWindowState<MainWindow>(false);
    SwitchWindowState<TopWindow>(false);
}

void EnterBattle() {
    WindowMgr::Instance().OpenWindow<MainWindow>();
    PlayerInputMgr::Instance().ChangeState(PlayerInputEnum::GameState);
    SwitchWindowState<MainWindow>(true);
    WindowMgr::Instance().OpenWindow<TopWindow>();
    SwitchWindowState<TopWindow>(true);
    // Last, so that the battle starts with the windows in level layout and the input state already
    // in place.
    GameDataMgr::Instance().StartBattle();
}

void EnterGameOver() {
    WindowMgr::Instance().OpenWindow<TopWindow>();
    SwitchWindowState<TopWindow>(false);
    PlayerInputMgr::Instance().ChangeState(PlayerInputEnum::BlockInput);
    WindowMgr::Instance().OpenWindow<FailWindow>();
}

void EnterGameVictory() {
    const GameMgr& game = GameMgr::Instance();
    if (VictoryWindow* victory = VictoryWindow::Instance()) {
        victory->Open(game.Gold, game.Diamond, SaturatingAdd(game.Gold, game.StartCurrentGold),
                      game.StartCurrentGold);
    }
    PlayerInputMgr::Instance().ChangeState(PlayerInputEnum::BlockInput);
    WindowMgr::Instance().OpenWindow<TopWindow>();
    SwitchWindowState<TopWindow>(false);
}

// Shows the level layout and starts the scene's animation, then leaves for Battle by a timer of
// StartAnimTime. The timer, not the end of the animation, decides when play begins, so the two
// lengths have to be kept in step. The input state is not changed here; EnterBattle does that.
void EnterGameStartAnim() {
    ChooseMusic(SoundName::MusicLevel);
    WindowMgr::Instance().OpenWindow<MainWindow>();
    WindowMgr::Instance().OpenWindow<TopWindow>();
    SwitchWindowState<MainWindow>(true);
    SwitchWindowState<TopWindow>(true);
    SceneMgr::Instance().StartAnim();
    // Not kept: a later switch does not cancel it.
    ToolMgr::Instance().DelayCallBack([] { GameStateMgr::Instance().SwitchState(GameState::Battle); },
                                      GameStateMgr::StartAnimTime);
}

}  // namespace
