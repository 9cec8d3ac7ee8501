// Test fixture of the level rules: the level model of PuzzleFixture on a headless engine with
// quarter-second frames, the per-frame rules step as the entry object runs it, a hand-made board and
// truck queue, and a recorder of the messages the rules publish.
#pragma once

#include "PuzzleFixture.hpp"

#include "economy/CurrencyMgr.hpp"
#include "frame/GameStateMgr.hpp"
#include "frame/Send.hpp"
#include "frame/TimeUpdateGapMgr.hpp"
#include "game/GameComponents.hpp"
#include "platform/Engine.hpp"
#include "platform/backend/headless/HeadlessBackend.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"
#include "platform/tween/TweenManager.hpp"
#include "puzzle/CarData.hpp"
#include "puzzle/Chessboard.hpp"
#include "puzzle/ComboCTR.hpp"
#include "puzzle/TimeCTR.hpp"

#include <glm/vec2.hpp>

#include <any>
#include <array>
#include <cstdint>
#include <map>
#include <ostream>
#include <queue>
#include <vector>

namespace rulestest {

// One published message, its int payload entries decoded (a PropType or a bool as its value, other
// entries as 0).
struct Msg {
    SendType type;
    std::vector<int> ints;
    friend bool operator==(const Msg&, const Msg&) = default;
};

inline std::ostream& operator<<(std::ostream& out, const Msg& msg) {
    out << static_cast<int>(msg.type) << "(";
    for (int v : msg.ints) {
        out << v << ",";
    }
    return out << ")";
}

// Records one kind of message into a shared journal (one recorder per kind: receivers see no kind).
struct KindRecorder {
    SendType type = SendType::TimeUpdate;
    std::vector<Msg>* journal = nullptr;
    std::vector<glm::ivec2>* hintPositions = nullptr;

    void On(BroadcastPayload& objs) {
        Msg msg{type, {}};
        for (const std::any& value : objs) {
            if (const int32_t* i = std::any_cast<int32_t>(&value)) {
                msg.ints.push_back(*i);
            } else if (const PropType* prop = std::any_cast<PropType>(&value)) {
                msg.ints.push_back(static_cast<int>(*prop));
            } else if (const bool* flag = std::any_cast<bool>(&value)) {
                msg.ints.push_back(*flag ? 1 : 0);
            } else {
                msg.ints.push_back(0);
            }
        }
        if (type == SendType::PropBoxFruit) {
            *hintPositions = std::any_cast<std::vector<glm::ivec2>>(objs.at(0));
        }
        journal->push_back(msg);
    }
};

// The once-a-second gate first, then the rules while a level is played: the entry object's order.
class LaunchStep : public platform::Cloneable<LaunchStep> {
protected:
    void Update() override {
        TimeUpdateGapMgr::Instance().Update();
        if (GameStateMgr::Instance().curState == GameState::Battle) {
            GameMgr::Instance().OnUpdate();
        }
    }
};

class RulesFixture : public PuzzleFixture {
protected:
    static constexpr float kFrameSeconds = 0.25f;
    static constexpr int kFramesPerSecond = 4;

    void SetUp() override {
        PuzzleFixture::SetUp();
        // State switches open windows that have no UI root here; the complaints would bury the output.
        // LogCapture still sees every line.
        platform::Log::SetLevel("off");
        platform::KillAllTweens();
        CurrencyMgr::Instance().Init();
        GameMgr& g = GameMgr::Instance();
        g.IsCarInAnim = nullptr;
        g.ShowTip = nullptr;
        g.WalletGold = nullptr;
        g.CheckBoxPlateCache = {};
        g.UsePromptPropCD = 0.0f;
        g.pendingUnlockSteps.clear();
        g.pendingPromptUnlock = {};
        g.Gold = 0;
        g.Diamond = 0;
        g.ClearLogData();
        g.ComboCTR->ReCalCombo();
        g.timeCTR->StartTimeCount(300);
        g.timeCTR->freezeTimer = 0;
        // Off the quarter-second grid: the gate stays open one frame more when its sum lands exactly on
        // 1.0, which quarter-second frames would do every time. Now it opens on every fourth frame.
        TimeUpdateGapMgr::Instance().timer = 0.1f;
        scene.CreateObject("Launch").AddComponent<LaunchStep>();
        // The rules switch states; what a switch opens and sets up is the game layer's.
        InstallGameHooks();
        GameStateMgr::Instance().curState = GameState::Battle;
        for (size_t i = 0; i < kRecorded.size(); ++i) {
            m_recorders[i] = {kRecorded[i], &messages, &lastHintPositions};
            Send::RegisterMsg(kRecorded[i], BroadcastCallBack(&m_recorders[i], &KindRecorder::On));
        }
    }
    void TearDown() override {
        for (size_t i = 0; i < kRecorded.size(); ++i) {
            Send::UnregisterMsg(kRecorded[i], BroadcastCallBack(&m_recorders[i], &KindRecorder::On));
        }
        GameMgr::Instance().IsCarInAnim = nullptr;
        GameMgr::Instance().ShowTip = nullptr;
        GameStateMgr::Instance().curState = GameState::None;
        platform::KillAllTweens();
        platform::Log::SetLevel("info");
    }

    // Messages of one kind, in order.
    std::vector<Msg> Of(SendType type) const {
        std::vector<Msg> out;
        for (const Msg& msg : messages) {
            if (msg.type == type) {
                out.push_back(msg);
            }
        }
        return out;
    }

    // The enabled plates, slot by slot; no locks.
    void SetBoard(const std::vector<std::array<int32_t, 4>>& plates) {
        Chessboard& board = *game.chessboard;
        board.SetEnablePlateNum(static_cast<int32_t>(plates.size()));
        for (size_t i = 0; i < board.plates.size(); ++i) {
            board.plates[i].Clear();
            if (i < plates.size()) {
                board.plates[i].Fruits = plates[i];
            }
        }
    }
    void SetQueue(const std::vector<int>& queue) { game.CarData->SetData(queue); }

    const std::array<int32_t, 4>& Slots(int plate) const {
        return game.chessboard->plates[static_cast<size_t>(plate)].Fruits;
    }

    void Drag(int fromPlate, int fromSlot, int toPlate, int toSlot) {
        Send::SendMsg(SendType::PlayerClickDown, {std::any(int32_t{fromPlate}), std::any(int32_t{fromSlot})});
        Send::SendMsg(SendType::PlayerClickUp, {std::any(int32_t{toPlate}), std::any(int32_t{toSlot})});
    }
    void UseProp(PropType type) { Send::SendMsg(SendType::UseProp, {std::any(type)}); }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine.Frame();
        }
    }
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * kFramesPerSecond + 0.5f)); }

    // Every fruit on the enabled plates and in the undelivered queue, counted by type.
    std::map<int, int> LevelFruitCounts() const {
        std::map<int, int> counts;
        for (int i = 0; i < game.chessboard->EnablePlateNum(); ++i) {
            for (int fruit : Slots(i)) {
                if (fruit >= 0) {
                    ++counts[fruit];
                }
            }
        }
        for (int fruit : game.CarData->GetRemainFruitList()) {
            if (fruit >= 0) {
                ++counts[fruit];
            }
        }
        return counts;
    }

    static constexpr std::array kRecorded = {
        SendType::RemoveFruit,  SendType::AddFruit,      SendType::CarRefreshFruit,
        SendType::CarFruitMove, SendType::FruitBoxStart, SendType::PlateLockChange,
        SendType::Victory,      SendType::PropNumChange, SendType::PropBoxFruit,
        SendType::Reorder,      SendType::ReGame,        SendType::TimeFreezeChange,
    };

    GameMgr& game = GameMgr::Instance();
    platform::HeadlessBackend backend{platform::HeadlessOptions{{540, 960}, kFrameSeconds}};
    platform::Engine engine{backend};
    platform::Scene& scene = engine.GetScene();
    std::vector<Msg> messages;
    std::vector<glm::ivec2> lastHintPositions;

private:
    std::array<KindRecorder, kRecorded.size()> m_recorders{};
};

}  // namespace rulestest
