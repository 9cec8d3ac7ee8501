// The rules of a running level: moves, refills from the truck, boxing, lock steps and the end of a level.
#include "puzzle/GameMgr.hpp"

#include "frame/GameStateMgr.hpp"
#include "frame/Send.hpp"
#include "frame/SettingsMgr.hpp"
#include "frame/SoundMgr.hpp"
#include "frame/SoundName.hpp"
#include "frame/TimeUpdateGapMgr.hpp"
#include "frame/ToolMgr.hpp"
#include "persistence/Saturating.hpp"
#include "persistence/SaveSchedule.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Time.hpp"
#include "puzzle/CarData.hpp"
#include "puzzle/Chessboard.hpp"
#include "puzzle/ComboCTR.hpp"
#include "puzzle/GameDataMgr.hpp"
#include "puzzle/TimeCTR.hpp"

#include <algorithm>
#include <any>
#include <cstddef>
#include <memory>

namespace {

// Carries a fruit from press to release and applies what follows from the move. A press lifts the
// fruit out of its slot into the ClickDown fields; the release puts it down through AddFruit, then
// CheckEmpty refills the plate it left and CheckBox packs the plate it reached. While IsCarInAnim
// reports true, refills wait in CheckBoxPlateCache, and OnUpdate works them off one per call. A
// box schedules its lock step and the end-of-level check on delays, so one move takes effect over
// several frames. In the slots and in ClickDownFruitType, -1 means no fruit.
int ClampSlot(int slot) {
    return std::clamp(slot, 0, GameMgr::PerPlateFruitNum - 1);
}

// The payload must hold exactly an int32_t at this index: any_cast throws on another type, and at
// throws when the payload is too short.
int32_t IntAt(const BroadcastPayload& objs, size_t index) {
    return std::any_cast<int32_t>(objs.at(index));
}

}  // namespace

void GameMgr::OnPlayerClick(BroadcastPayload& objs) {
    if (ClickDownFruitType >= 0) {
        // A press whose release never reached us (the state changed under the finger): the fruit still
        // held goes back first, or the new pick-up would overwrite it and it would leave the level.
        FruitBackOriPos();
    }
    // A negative plate is a press beside the board. The type then stays below zero, and the
    // release does nothing but clear the fields.
    const int plate = IntAt(objs, 0);
    ClickDownPlateIndex = plate;
    ClickDownFruitPosIndex = IntAt(objs, 1);
    if (plate >= 0) {
        // An empty slot gives -1 here, so nothing counts as held and no pick sound is played.
        ClickDownFruitType = RemoveFruit(plate, ClickDownFruitPosIndex);
        if (ClickDownFruitType >= 0) {
            SoundMgr::Instance().PlaySound(SoundName::Pick);
        }
    }
}

// Completes the move or undoes it. AddFruit may choose another slot than the one asked for, but
// never another plate, so the two checks below can work with plate indexes alone.
void GameMgr::OnPlayerClickUp(BroadcastPayload& objs) {
    if (ClickDownFruitType >= 0) {
        const int plate = IntAt(objs, 0);
        if (!AddFruit(plate, IntAt(objs, 1), ClickDownFruitType)) {
            platform::Log::Info("移动水果出现问题,所以回到原位置");
            SoundMgr::Instance().PlaySound(SoundName::Refuse);
            SettingsMgr::Instance().Pulse();
            // This also clears the ClickDown fields, which is why the early return can skip
            // ClearLogData.
            FruitBackOriPos();
            return;
        }
        SoundMgr::Instance().PlaySound(SoundName::Drop);
        // The source plate is read from the ClickDown fields, so they may be cleared only after
        // this check. If the fruit was dropped on the plate it came from, that plate is not empty
        // and no refill happens.
        CheckEmpty(ClickDownPlateIndex);
        CheckBox(plate);
    }
    ClearLogData();
}

int GameMgr::RemoveFruit(int PlateIndex, int FruitIndex) {
    platform::Log::Debug("移除水果");  // once per move: detail for a debug session
    Plate* plate = chessboard->Get(PlateIndex);
    if (plate == nullptr) {
        return -1;
    }
    // The caller keeps the unclamped index for a later return. AddFruit clamps it the same way, so
    // both reach the same slot.
    const int slot = ClampSlot(FruitIndex);
    const int fruit = plate->Fruits[static_cast<size_t>(slot)];
    plate->Fruits[static_cast<size_t>(slot)] = -1;
    Send::SendMsg(SendType::RemoveFruit,
                  {std::any(int32_t{PlateIndex}), std::any(int32_t{slot}), std::any(fruit)});
    return fruit;
}

// Puts the fruit into the wanted slot, or into the first free one if that is taken: 3 dropped on
// slot 0 of {5, -1, 7, -1} gives {5, 3, 7, -1}. It fails only for a missing or a full plate, and
// then nothing has changed and no message is sent.
bool GameMgr::AddFruit(int PlateIndex, int FruitIndex, int FruitType) {
    Plate* plate = chessboard->Get(PlateIndex);
    if (plate == nullptr) {
        return false;
    }
    int slot = ClampSlot(FruitIndex);
    if (plate->Fruits[static_cast<size_t>(slot)] >= 0) {
        const auto free =
            std::find_if(plate->Fruits.begin(), plate->Fruits.end(), [](int fruit) { return fruit < 0; });
        if (free == plate->Fruits.end()) {
            return false;
        }
        slot = static_cast<int>(free - plate->Fruits.begin());
    }
    plate->Fruits[static_cast<size_t>(slot)] = FruitType;
    // The message carries the slot really used, not the one asked for, so that listeners show the
    // fruit where it lies.
    Send::SendMsg(SendType::AddFruit,
                  {std::any(int32_t{PlateIndex}), std::any(int32_t{slot}), std::any(int32_t{FruitType})});
    return true;
}

void GameMgr::FruitBackOriPos() {
    // Copied first because ClearLogData resets the field, while KeepLostFruit still needs the
    // kind.
    const int fruit = ClickDownFruitType;
    const bool placed = AddFruit(ClickDownPlateIndex, ClickDownFruitPosIndex, fruit);
    ClearLogData();
    if (!placed) {
        platform::Log::Warning("没有还原水果的位置");
        if (fruit >= 0) {
            KeepLostFruit(fruit);
        }
    }
}

// Last resort for a fruit whose own plate has no room: the first unlocked plate with a free slot
// takes it, else it joins the end of the truck's queue. Either way the number of fruits of its
// kind in the level stays the same.
void GameMgr::KeepLostFruit(int FruitType) {
    for (int i = 0; i < chessboard->EnablePlateNum(); ++i) {
        const Plate* plate = chessboard->Get(i);
        if (plate != nullptr && !plate->islock() && AddFruit(i, 0, FruitType)) {
            return;
        }
    }
    std::vector<int> queue = CarData->GetRemainFruitList();
    queue.push_back(FruitType);
    CarData->ReplaceRemainFruitlist(queue);
    Send::SendMsg(SendType::CarRefreshFruit);
}

void GameMgr::ClearLogData() {
    ClickDownPlateIndex = -1;
    ClickDownFruitPosIndex = -1;
    ClickDownFruitType = -1;
}

// Refills an empty plate from the truck. Returns true only if the refill happened now; a plate put
// in the queue gives false as well.
bool GameMgr::CheckEmpty(int PlateIndex) {
    Plate* plate = chessboard->Get(PlateIndex);
    // With no fruit on another plate in play, the plate stays empty. Without this test the last
    // box would bring new fruit, and the board would not stay empty for CheckGameOver.
    if (plate == nullptr || !plate->IsEmpty() || !HasOtherOpePos(PlateIndex)) {
        return false;
    }
    if (IsCarInAnim && IsCarInAnim()) {
        CheckBoxPlateCache.push(PlateIndex);
        return false;
    }
    // Copied before Push is called, so the plate gets what plate_1 holds at this moment.
    plate->Fruits = CarData->plate_1.Fruits;
    CarData->Push();
    Send::SendMsg(SendType::CarRefreshFruit);
    Send::SendMsg(SendType::CarFruitMove, {std::any(int32_t{PlateIndex})});
    return true;
}

bool GameMgr::HasOtherOpePos(int PlateIndex) {
    for (int i = 0; i < chessboard->EnablePlateNum(); ++i) {
        const Plate* plate = chessboard->Get(i);
        if (i != PlateIndex && plate != nullptr && plate->HasAny()) {
            return true;
        }
    }
    return false;
}

// Takes one waiting plate per call. The plate goes through the full CheckEmpty again, because it
// may have received a fruit while it waited.
void GameMgr::ContinueCheckEmpty() {
    if (CheckBoxPlateCache.empty() || (IsCarInAnim && IsCarInAnim())) {
        return;
    }
    const int plate = CheckBoxPlateCache.front();
    CheckBoxPlateCache.pop();
    CheckEmpty(plate);
}

bool GameMgr::CheckBox(int PlateIndex) {
    Plate* plate = chessboard->Get(PlateIndex);
    if (plate == nullptr || !plate->CanBox()) {
        return false;
    }
    // Slot 0 stands for the whole plate, and it has to be read before Clear.
    const int fruit = plate->Fruits[0];
    plate->Clear();
    // Paid before ComboAdd, so a box earns the rate of the combo that stood before it.
    const int coins = NormalGetGold();
    ComboCTR->ComboAdd();
    SettingsMgr::Instance().Pulse();
    Send::SendMsg(SendType::FruitBoxStart,
                  {std::any(int32_t{PlateIndex}), std::any(int32_t{fruit}), std::any(int32_t{coins})});

    // The step forgets its own handle when it has run; the id is known only once it is started.
    auto id = std::make_shared<uint64_t>(0);
    platform::RoutineHandle step = ToolMgr::Instance().DelayCallBack(
        [this, PlateIndex, id] {
            platform::Log::Debug("解锁调用");
            CheckEmpty(PlateIndex);
            chessboard->UnlockOnce(PlateIndex);
            std::erase_if(pendingUnlockSteps,
                          [&](const platform::RoutineHandle& handle) { return handle.Id() == *id; });
        },
        BoxUnlockDelay);
    *id = step.Id();
    // Kept so that a restart or a continued level can stop the step, and so that a snapshot can
    // count the steps not yet run.
    pendingUnlockSteps.push_back(step);
    // This handle is not kept, so StopPendingSteps does not reach the check. When it runs, it
    // looks at the state and the board afresh.
    ToolMgr::Instance().DelayCallBack([this] { CheckGameOver(); }, GameOverCheckDelay);
    return true;
}

// Both amounts are cut to whole numbers: a rate of 1.25 gives 125 coins and 12 diamonds. The
// return value is what this box earned, even where the running total has reached its limit.
int GameMgr::NormalGetGold() {
    const float rate = ComboCTR->ComboRate();
    const int coins = static_cast<int>(rate * 100.0f);
    const int diamonds = static_cast<int>(rate * 10.0f);
    Gold = SaturatingAdd(Gold, coins);
    Diamond = SaturatingAdd(Diamond, diamonds);
    return coins;
}

void GameMgr::CheckGameOver() {
    GameStateMgr& states = GameStateMgr::Instance();
    // Several boxes can each have a check waiting. The state test lets only the first one pay out
    // and raise the level.
    if (states.curState == GameState::GameVictory || !chessboard->isEmpty()) {
        return;
    }
    PropCtr<PropType>& stock = *GameDataMgr::Instance().propCtr;
    for (PropType type : {PropType::Prompt, PropType::Reorder, PropType::Freeze}) {
        // The props left over go back to the stock: of two freezes taken in and one used, one
        // returns.
        stock.Get(type).Add(propNum[type]);
    }
    GameDataMgr::Instance().LVUp();
    SaveSchedule::Request(SaveMoment::LevelEnd);
    states.SwitchState(GameState::GameVictory);
    // Read after LVUp, so the message carries the level counter as it stands after the win.
    Send::SendMsg(SendType::Victory, {std::any(int32_t{GameDataMgr::Instance().CurLV()})});
}

void GameMgr::OnUpdate(bool clockRuns) {
    // Counts down even while the level clock stands still.
    if (UsePromptPropCD > 0.0f) {
        UsePromptPropCD -= platform::Time::DeltaTime();
    }
    ComboCTR->Update();
    if (!clockRuns || SettingsMgr::Instance().Relaxed()) {
        // The relaxed mode has no clock, and the guided first level holds it: it stands where it was
        // and never ends the level.
        ContinueCheckEmpty();
        CheckNoMoves();
        return;
    }
    timeCTR->Update(TimeUpdateGapMgr::Instance().UpdateAtThisFrame());
    if (timeCTR->Timer() <= 0) {
        TimeOver();
        return;
    }
    ContinueCheckEmpty();
    CheckNoMoves();
}

// Reports a board without moves once. It waits while a fruit is held, a refill is queued or the
// car is moving, since each of these can still change what is possible.
void GameMgr::CheckNoMoves() {
    if (ClickDownFruitType >= 0 || !CheckBoxPlateCache.empty() || (IsCarInAnim && IsCarInAnim()) ||
        chessboard->isEmpty()) {
        return;
    }
    if (chessboard->HasMove()) {
        // A possible move arms the notice again for the next time the board gets stuck.
        noMovesShown = false;
        return;
    }
    if (noMovesShown) {
        return;
    }
    noMovesShown = true;
    if (ShowNoMoves) {
        ShowNoMoves();
    } else {
        platform::Log::Info("No moves left");
    }
}

void GameMgr::TimeOver() {
    GameStateMgr::Instance().SwitchState(GameState::GameOver);
}

void GameMgr::ReLiveGame(int time) {
    // The time is added before play resumes; with the timer still at zero, the next OnUpdate would
    // end the level again.
    timeCTR->AddTime(time);
    SaveSchedule::Request(SaveMoment::LevelEnd);
    GameStateMgr::Instance().SwitchState(GameState::Battle);
}

// Unlike CheckGameOver, this puts no unused props back into the stock.
void GameMgr::Lose() {
    SaveSchedule::Request(SaveMoment::LevelEnd);
    GameStateMgr::Instance().SwitchState(GameState::Main);
}
