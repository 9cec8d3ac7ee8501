// Starting, restarting and subscribing the rules controller.
#include "puzzle/GameMgr.hpp"

#include "frame/CoDelegator.hpp"
#include "frame/GameStateMgr.hpp"
#include "frame/Send.hpp"
#include "frame/ToolMgr.hpp"
#include "platform/core/Log.hpp"
#include "puzzle/CarData.hpp"
#include "puzzle/Chessboard.hpp"
#include "puzzle/ComboCTR.hpp"
#include "puzzle/GameDataMgr.hpp"
#include "puzzle/LevelSnapshot.hpp"
#include "puzzle/TimeCTR.hpp"

#include <algorithm>
#include <limits>

// Brings a level to its starting point in three ways: a fresh start that charges the stock, a
// restart that does not, and a continued level loaded from a snapshot. Each sets the values of the
// attempt first and switches to GameStartAnim last, so whatever reacts to the switch finds them
// ready. A restart and a continued level also drop the held fruit and stop delayed unlocks, which
// belong to the board being replaced.
void GameMgr::InitMsg() {
    Send::RegisterMsg(SendType::PlayerClickDown, BroadcastCallBack(this, &GameMgr::OnPlayerClick));
    Send::RegisterMsg(SendType::PlayerClickUp, BroadcastCallBack(this, &GameMgr::OnPlayerClickUp));
    Send::RegisterMsg(SendType::UseProp, BroadcastCallBack(this, &GameMgr::OnUseProp));
}

// Removes each handler with a callback built anew from the same object and method, so this list
// has to match the one in InitMsg.
void GameMgr::ClearMsg() {
    Send::UnregisterMsg(SendType::PlayerClickDown, BroadcastCallBack(this, &GameMgr::OnPlayerClick));
    Send::UnregisterMsg(SendType::PlayerClickUp, BroadcastCallBack(this, &GameMgr::OnPlayerClickUp));
    Send::UnregisterMsg(SendType::UseProp, BroadcastCallBack(this, &GameMgr::OnUseProp));
}

void GameMgr::Clear() {
    ClearMsg();
}

// Takes the chosen props out of the stock and remembers them in propNum_Init. ReGame starts again
// from that record through StartGame, so a restart gives the same props without charging the stock
// twice.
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

// Replaces the whole level with the snapshot. The stock is left alone, since the props come from
// the snapshot and not out of the stock.
void GameMgr::ContinueGame(const LevelSnapshot& snapshot) {
    ClearLogData();
    // Has to come before the plates are loaded: an unlock step left from the level before would
    // act on the restored board.
    StopPendingSteps();
    CheckBoxPlateCache = {};
    Chessboard& board = *chessboard;
    board.SetEnablePlateNum(snapshot.enablePlateNum);
    board.LogInitList = snapshot.initList;
    // Emptied first, so that a level that started without locks does not keep those of the level
    // before.
    board.logLockDic.reset();
    if (snapshot.initLocks) {
        LockMap locks;
        for (const auto& [plate, count] : *snapshot.initLocks) {
            locks[plate] = count;
        }
        board.logLockDic = locks;
    }
    // Covers every plate, including those out of play, so nothing of the former board remains.
    for (size_t i = 0; i < board.plates.size(); ++i) {
        board.plates[i].Fruits = snapshot.fruits[i];
        board.plates[i].Lock(snapshot.locks[i]);
    }
    ::CarData& truck = *CarData;
    truck.Fruits = snapshot.truckFruits;
    truck.RemainFruit = snapshot.truckRemain;
    truck.AllFruit = snapshot.truckLength;
    truck.HasBoxNum = snapshot.truckDelivered;
    // The snapshot does not hold plate_1 and plate_2; they are set up again from the delivered
    // count, so the queues above must be in place. With 8 delivered, the two calls get 8 and 12.
    truck.InitBox(truck.plate_1, truck.HasBoxNum);
    truck.InitBox(truck.plate_2, truck.HasBoxNum + 4);

    Gold = snapshot.gold;
    Diamond = snapshot.diamond;
    StartCurrentGold = snapshot.startGold;
    timeCTR->Restore(snapshot.clock, snapshot.clockMax, snapshot.freeze);
    ComboCTR->Restore(snapshot.combo, snapshot.comboTime);
    propNum = snapshot.props;
    propNum_Init = snapshot.propsTakenIn;
    // The delay of these steps is not waited for again: two pending steps become two unlocks at
    // once.
    for (int i = 0; i < snapshot.pendingLockSteps; ++i) {
        board.UnlockOnce(-1);
    }
    // Plates that were waiting for a refill are found by being empty, since the queue itself is
    // not saved. ContinueCheckEmpty then fills them one by one.
    for (int i = 0; i < board.EnablePlateNum(); ++i) {
        if (board.plates[static_cast<size_t>(i)].IsEmpty()) {
            CheckBoxPlateCache.push(i);
        }
    }
    if (board.isEmpty()) {
        // The level was won on its last box; the check that says so had not run yet.
        ToolMgr::Instance().DelayCallBack([this] { CheckGameOver(); }, GameOverCheckDelay);
    }
    // Sent only after all values are restored, so listeners read the continued level.
    Send::SendMsg(SendType::ChessboardAllChange);
    Send::SendMsg(SendType::CarRefreshFruit);
    Send::SendMsg(SendType::PropNumChange);
    if (snapshot.freeze > 0) {
        Send::SendMsg(SendType::TimeFreezeChange, {true});
    }
    GameStateMgr::Instance().SwitchState(GameState::GameStartAnim);
}

// The truck and the board go back first; StartGame then resets the clock, the combo, the earnings
// and the props.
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

// Steps that have run take themselves off the list, so what is left here is still waiting.
// Stopping a step means its unlock never happens; ContinueGame makes up for that from the count in
// the snapshot.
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
