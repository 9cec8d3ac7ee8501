// The props during a level: the hint that packs one kind of fruit, the clock freeze and the reorder.
#include "puzzle/GameMgr.hpp"

#include "frame/GameStateMgr.hpp"
#include "frame/Send.hpp"
#include "frame/SoundMgr.hpp"
#include "frame/SoundName.hpp"
#include "frame/ToolMgr.hpp"
#include "platform/core/Log.hpp"
#include "puzzle/CarData.hpp"
#include "puzzle/Chessboard.hpp"
#include "puzzle/TimeCTR.hpp"

#include <glm/vec2.hpp>

#include <any>
#include <cstddef>
#include <utility>
#include <vector>

// Applies a prop chosen during play. OnUseProp charges it first and then lets UseProp act, so a
// hint that cannot be carried out is given back through RefundPrompt. The hint and the reorder
// change the plates directly instead of going through AddFruit and RemoveFruit, and they announce
// the result with one message of their own. Pay and the end-of-level check are shared with
// ordinary boxes through NormalGetGold and CheckGameOver.
void GameMgr::OnUseProp(BroadcastPayload& objs) {
    if (GameStateMgr::Instance().curState != GameState::Battle) {
        return;
    }
    const PropType type = std::any_cast<PropType>(objs.at(0));
    propNum[type] -= 1;
    Send::SendMsg(SendType::PropNumChange, {std::any(type)});
    UseProp(type);
}

// Freeze and Reorder play their sound here because they cannot be refused. UsePromptProp plays its
// own, once it has found a kind to pack.
void GameMgr::UseProp(PropType propType) {
    switch (propType) {
        case PropType::Prompt:
            UsePromptProp();
            break;
        case PropType::Freeze:
            timeCTR->FreezeTime(FreezeSeconds);
            SoundMgr::Instance().PlaySound(SoundName::Freeze);
            break;
        case PropType::Reorder:
            Reorder();
            SoundMgr::Instance().PlaySound(SoundName::Shuffle);
            break;
    }
}

// ShowTip is optional; with none set, the text goes to the log.
void GameMgr::Tip(std::string_view text) {
    if (ShowTip) {
        ShowTip(text);
    } else {
        platform::Log::Info("tip: {0}", text);
    }
}

// Undoes the charge made in OnUseProp, so a refused hint sends PropNumChange twice, the second
// time with the old count back in place.
void GameMgr::RefundPrompt() {
    propNum[PropType::Prompt] += 1;
    Send::SendMsg(SendType::PropNumChange, {std::any(PropType::Prompt)});
}

// Packs one kind of fruit from wherever it lies on the unlocked plates. The first pass counts the
// kinds and picks one, the second collects its slots, and then one plateful of them is emptied.
// Both refusals come before anything on the board has changed.
void GameMgr::UsePromptProp() {
    if (UsePromptPropCD > 0.0f) {
        Tip("The channel has a 5 second CD");
        RefundPrompt();
        return;
    }
    // Values in the order they were first met on the unlocked plates, with their counts (-1 included).
    std::vector<std::pair<int, int>> counts;
    for (int i = 0; i < chessboard->EnablePlateNum(); ++i) {
        const Plate* plate = chessboard->Get(i);
        if (plate == nullptr || plate->islock()) {
            continue;
        }
        for (int fruit : plate->Fruits) {
            auto entry =
                std::find_if(counts.begin(), counts.end(), [&](const auto& e) { return e.first == fruit; });
            if (entry == counts.end()) {
                counts.emplace_back(fruit, 1);
            } else {
                ++entry->second;
            }
        }
    }
    // The last qualifying type in first-met order wins a tie.
    int chosen = -1;
    // With the plates {3, 3, 5, 5} and {3, 3, 5, 5}, the list holds 3 four times and then 5 four
    // times; both qualify and 5 is taken. A fruit held by the finger is on no plate and is not
    // counted.
    for (const auto& [fruit, count] : counts) {
        if (fruit != -1 && count >= PerPlateFruitNum) {
            chosen = fruit;
        }
    }
    if (chosen == -1) {
        Tip("No kind can be packed yet");
        RefundPrompt();
        return;
    }

    // Set only once a kind is found, so a refused hint does not start the waiting time.
    UsePromptPropCD = PromptCD;
    SoundMgr::Instance().PlaySound(SoundName::Hint);
    // The handle lets StopPendingSteps cancel the unlock on a restart. The callback empties it
    // after running, so no finished step is kept.
    pendingPromptUnlock = ToolMgr::Instance().DelayCallBack(
        [this] {
            chessboard->UnlockOnce(-1);
            pendingPromptUnlock = platform::RoutineHandle();
        },
        BoxUnlockDelay);

    std::vector<glm::ivec2> positions;
    // Skips the same plates as the count above, so the slots found match the number that made the
    // kind qualify.
    for (int i = 0; i < chessboard->EnablePlateNum(); ++i) {
        const Plate* plate = chessboard->Get(i);
        if (plate == nullptr || plate->islock()) {
            continue;
        }
        for (int slot = 0; slot < PerPlateFruitNum; ++slot) {
            if (plate->Fruits[static_cast<size_t>(slot)] == chosen) {
                // x is the plate and y the slot.
                positions.emplace_back(i, slot);
            }
        }
    }
    if (positions.size() <= 3) {
        platform::Log::Warning("不可能！,水果种类{0}", chosen);
    }
    // Empties one box worth and no more: if the kind lies in six slots, the first four in plate
    // and slot order go and two stay.
    for (size_t n = 0; n < positions.size() && n < static_cast<size_t>(PerPlateFruitNum); ++n) {
        const glm::ivec2 at = positions[n];
        chessboard->Get(at.x)->Fruits[static_cast<size_t>(at.y)] = -1;
        platform::Log::Debug("第{0}个，第{1}个Plate上第{2}个位置", n, at.x, at.y);
    }

    // Paid at the current combo rate, but the hint does not raise the combo as CheckBox does.
    const int coins = NormalGetGold();
    Send::SendMsg(SendType::PropBoxFruit,
                  {std::any(std::move(positions)), std::any(int32_t{chosen}), std::any(int32_t{coins})});
    if (chessboard->isEmpty()) {
        // Nothing is left to move: the hint ends the level like a box would.
        ToolMgr::Instance().DelayCallBack([this] { CheckGameOver(); }, GameOverCheckDelay);
    }
}

// Shuffles the board together with the truck's queue. Both are poured into one list, mixed and
// divided again, so a fruit on a plate can end up in the truck and the other way round.
void GameMgr::Reorder() {
    if (ClickDownFruitType >= 1) {
        FruitBackOriPos();
    }
    ToolMgr& tool = ToolMgr::Instance();
    std::vector<int> list = CarData->GetRemainFruitList();
    // Locked plates take part too, and empty slots go in as -1, so the list keeps one entry for
    // every slot.
    for (int i = 0; i < chessboard->EnablePlateNum(); ++i) {
        const Plate& plate = *chessboard->Get(i);
        list.insert(list.end(), plate.Fruits.begin(), plate.Fruits.end());
    }
    tool.RandomIntList(list);
    for (size_t i = 0; i < list.size(); ++i) {
        platform::Log::Debug("第{0}个：{1}", i, list[i]);
    }
    // The result only chooses the log line; the reorder goes on in both cases.
    if (tool.CheckFruits(list)) {
        platform::Log::Info("第一次检查没有问题");
    } else {
        platform::Log::Warning("第一次检查出现了问题");
    }

    std::vector<int> plateFruit;
    std::vector<int> backFruit;
    DivideFruit(plateFruit, backFruit, list, chessboard->EnablePlateNum());
    // The back part may be two entries longer than the undelivered queue (the board's two free slots);
    // the queue grows to take them.
    CarData->ReplaceRemainFruitlist(backFruit);
    chessboard->fillIn(plateFruit);

    // The two parts are joined again to run the same check after the division, again only for the
    // log.
    std::vector<int> all = plateFruit;
    all.insert(all.end(), backFruit.begin(), backFruit.end());
    if (tool.CheckFruits(all)) {
        platform::Log::Info("第2次检查没有问题");
    } else {
        platform::Log::Warning("第2次检查出现了问题");
    }
    Send::SendMsg(SendType::Reorder);
}
