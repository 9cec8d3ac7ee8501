// GameStateMgr: the entry steps of every state.
#include "frame/GameStateMgr.hpp"

#include "frame/PlayerInputMgr.hpp"
#include "frame/Send.hpp"
#include "frame/ToolMgr.hpp"
#include "platform/core/Log.hpp"
#include "puzzle/Chessboard.hpp"
#include "puzzle/GameDataMgr.hpp"
#include "puzzle/GameMgr.hpp"
#include "scene/SceneMgr.hpp"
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
    if (T* window = T::Instance()) {
        window->SwitchGameState(isGame);
    }
}

}  // namespace

void GameStateMgr::Update() {
    if (curState == GameState::Battle) {
        GameMgr::Instance().OnUpdate();
    }
}

void GameStateMgr::SwitchState(GameState state) {
    if (state == curState) {
        platform::Log::Error("The Same State, Please Check Code");
    }
    preState = curState;
    curState = state;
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
        default:
            platform::Log::Error("Undefined:" + GameStateName(state));
            break;
    }
}

void GameStateMgr::EnterMain() {
    if (preState == GameState::GameVictory) {
        Send::SendMsg(SendType::ShowRate);
    }
    GameMgr& game = GameMgr::Instance();
    game.InitGameData();
    SceneMgr::Instance().ClearScene();
    SceneMgr::Instance().RandomScene(game.chessboard->enablePlateNum);
    Send::SendMsg(SendType::ChessbroadAllChange);
    WindowMgr::Instance().OpenWindow<MainWindow>();
    WindowMgr::Instance().OpenWindow<TopWindow>();
    PlayerInputMgr::Instance().ChangeState(PlayerInputEnum::BlockInput);
    SwitchWindowState<MainWindow>(false);
    SwitchWindowState<TopWindow>(false);
}

void GameStateMgr::EnterBattle() {
    WindowMgr::Instance().OpenWindow<MainWindow>();
    PlayerInputMgr::Instance().ChangeState(PlayerInputEnum::GameState);
    SwitchWindowState<MainWindow>(true);
    WindowMgr::Instance().OpenWindow<TopWindow>();
    SwitchWindowState<TopWindow>(true);
    GameDataMgr::Instance().StartBattle();
}

void GameStateMgr::EnterGameOver() {
    WindowMgr::Instance().OpenWindow<TopWindow>();
    SwitchWindowState<TopWindow>(false);
    PlayerInputMgr::Instance().ChangeState(PlayerInputEnum::BlockInput);
    WindowMgr::Instance().OpenWindow<FailWindow>();
}

void GameStateMgr::EnterGameVictory() {
    GameMgr& game = GameMgr::Instance();
    if (VictoryWindow* victory = VictoryWindow::Instance()) {
        victory->Open(game.Gold, game.Diamond, game.Gold + game.StartCurrenGold, game.StartCurrenGold);
    }
    PlayerInputMgr::Instance().ChangeState(PlayerInputEnum::BlockInput);
    WindowMgr::Instance().OpenWindow<TopWindow>();
    SwitchWindowState<TopWindow>(false);
}

void GameStateMgr::EnterGameStartAnim() {
    WindowMgr::Instance().OpenWindow<MainWindow>();
    WindowMgr::Instance().OpenWindow<TopWindow>();
    SwitchWindowState<MainWindow>(true);
    SwitchWindowState<TopWindow>(true);
    SceneMgr::Instance().StartAnim();
    // Not kept: a later switch does not cancel it.
    ToolMgr::Instance().DelayCallBack([this] { SwitchState(GameState::Battle); }, StartAnimTime);
}
