// Starting, restarting and subscribing the rules controller.
#include "puzzle/GameMgr.hpp"

#include "frame/CoDelegator.hpp"
#include "frame/GameStateMgr.hpp"
#include "frame/Send.hpp"
#include "platform/core/Log.hpp"
#include "puzzle/CarData.hpp"
#include "puzzle/Chessboard.hpp"
#include "puzzle/ComboCTR.hpp"
#include "puzzle/GameDataMgr.hpp"
#include "puzzle/TimeCTR.hpp"

#include <algorithm>
#include <limits>

void GameMgr::InitMsg() {
    Send::RegisterMsg(SendType::PlayerClickDown, BroadcastCallBack(this, &GameMgr::OnPlayerClick));
    Send::RegisterMsg(SendType::PlayerClickUp, BroadcastCallBack(this, &GameMgr::OnPlayerClickUp));
    Send::RegisterMsg(SendType::UseProp, BroadcastCallBack(this, &GameMgr::OnUseProp));
}

void GameMgr::ClearMsg() {
    Send::UnregisterMsg(SendType::PlayerClickDown, BroadcastCallBack(this, &GameMgr::OnPlayerClick));
    Send::UnregisterMsg(SendType::PlayerClickUp, BroadcastCallBack(this, &GameMgr::OnPlayerClickUp));
    Send::UnregisterMsg(SendType::UseProp, BroadcastCallBack(this, &GameMgr::OnUseProp));
}

void GameMgr::Clear() {
    ClearMsg();
}

void GameMgr::JustOneStartGame(int FreezeTime, int PromptTime, int ReorderTime) {
    PropCtr<PropType>& stock = *GameDataMgr::Instance().propCtr;
    stock.Get(PropType::Freeze).Use(FreezeTime);
    stock.Get(PropType::Prompt).Use(PromptTime);
    stock.Get(PropType::Reorder).Use(ReorderTime);
    propNum_Init.clear();
    propNum_Init[PropType::Freeze] = FreezeTime;
    propNum_Init[PropType::Prompt] = PromptTime;
    propNum_Init[PropType::Reorder] = ReorderTime;
    StartGame(FreezeTime, PromptTime, ReorderTime);
}

void GameMgr::StartGame(int FreezeTime, int PromptTime, int ReorderTime) {
    Gold = 0;
    // Held within int: a balance from a broken save may be far larger.
    StartCurrentGold =
        WalletGold
            ? static_cast<int>(std::clamp(WalletGold(), static_cast<double>(std::numeric_limits<int>::min()),
                                          static_cast<double>(std::numeric_limits<int>::max())))
            : 0;
    Diamond = 0;
    timeCTR->StartTimeCount(GetGameTime());
    ComboCTR->ReCalCombo();
    propNum.clear();
    propNum[PropType::Freeze] = FreezeTime;
    propNum[PropType::Prompt] = PromptTime;
    propNum[PropType::Reorder] = ReorderTime;
    Send::SendMsg(SendType::CarRefreshFruit);
    GameStateMgr::Instance().SwitchState(GameState::GameStartAnim);
}

void GameMgr::ReGame() {
    CarData->ReGame();
    chessboard->ReGame();
    // The board is back as the level started: a fruit held across the restart no longer exists.
    ClearLogData();
    StopPendingSteps();
    Send::SendMsg(SendType::ReGame);
    StartGame(propNum_Init[PropType::Freeze], propNum_Init[PropType::Prompt],
              propNum_Init[PropType::Reorder]);
}

void GameMgr::StopPendingSteps() {
    if (pendingPromptUnlock.IsRunning()) {
        CoDelegator::StopRoutine(pendingPromptUnlock);
    }
    pendingPromptUnlock = platform::RoutineHandle();
    for (const platform::RoutineHandle& step : pendingUnlockSteps) {
        platform::Log::Info("打断解锁的协程");
        CoDelegator::StopRoutine(step);
    }
    pendingUnlockSteps.clear();
}
