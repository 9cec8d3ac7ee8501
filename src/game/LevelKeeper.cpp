// LevelKeeper: writing the level in play, and offering it back at the next start.
#include "game/LevelKeeper.hpp"

#include "frame/GameStateMgr.hpp"
#include "frame/Send.hpp"
#include "persistence/LocalSave.hpp"
#include "persistence/SaveSchedule.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Time.hpp"
#include "puzzle/Chessboard.hpp"
#include "puzzle/GameDataMgr.hpp"
#include "puzzle/GameMgr.hpp"
#include "tutorial/GuideMgr.hpp"
#include "ui/ContinueWindow.hpp"

#include <array>
#include <string>

namespace {

// The messages that follow a change of the level in play.
constexpr std::array kChanges = {
    SendType::AddFruit,        SendType::FruitBoxStart, SendType::CarFruitMove,
    SendType::PlateLockChange, SendType::PropNumChange, SendType::UseProp,
    SendType::Reorder,         SendType::ReGame,        SendType::ChessboardAllChange};

bool InLevel(GameState state) {
    return state == GameState::Battle || state == GameState::GameStartAnim || state == GameState::GameOver;
}

}  // namespace

LevelKeeper::~LevelKeeper() {
    Clear();
}

void LevelKeeper::Init() {
    if (!m_subscribed) {
        for (SendType kind : kChanges) {
            Send::RegisterMsg(kind, BroadcastCallBack(this, &LevelKeeper::OnLevelChanged));
        }
        Send::RegisterMsg(SendType::Victory, BroadcastCallBack(this, &LevelKeeper::OnVictory));
        m_subscribed = true;
    }
    m_state = GameStateMgr::Instance().curState;
    Offer();
}

void LevelKeeper::Clear() {
    if (m_subscribed) {
        for (SendType kind : kChanges) {
            Send::UnregisterMsg(kind, BroadcastCallBack(this, &LevelKeeper::OnLevelChanged));
        }
        Send::UnregisterMsg(SendType::Victory, BroadcastCallBack(this, &LevelKeeper::OnVictory));
        m_subscribed = false;
    }
}

void LevelKeeper::OnLevelChanged(BroadcastPayload& /*objs*/) {
    m_changed = true;
}

void LevelKeeper::OnVictory(BroadcastPayload& /*objs*/) {
    // Gone in the same frame as the level end's save, so a kill right after a win leaves nothing behind.
    Forget();
    m_changed = false;
}

bool LevelKeeper::Keeping() const {
    // The guided first level is played once, on its own fixed board: it is never kept.
    return InLevel(GameStateMgr::Instance().curState) && GuideMgr::Instance().CurStep == nullptr &&
           GuideMgr::Instance().GuideOrder.empty();
}

void LevelKeeper::Update() {
    const GameState state = GameStateMgr::Instance().curState;
    if (state != m_state) {
        const GameState old = m_state;
        m_state = state;
        // A level ends: won, or given up from the fail window.
        if (state == GameState::GameVictory || (state == GameState::Main && InLevel(old))) {
            Forget();
            m_changed = false;
        } else if (InLevel(state) && !InLevel(old)) {
            m_changed = true;  // a level begins: kept from its first frame
        }
    }
    if (!m_changed || !Keeping()) {
        return;
    }
    const double now = platform::Time::UnscaledTimeSinceStart();
    if (now - m_lastWrite < WriteInterval) {
        return;
    }
    Write();
    m_lastWrite = now;
    SaveSchedule::Request(SaveMoment::LevelInPlay);
}

void LevelKeeper::WriteNow() {
    if (Keeping()) {
        Write();
    }
}

void LevelKeeper::Write() {
    const LevelSnapshot shot = LevelSnapshot::Take(GameMgr::Instance(), GameDataMgr::Instance().CurLV());
    LocalSave::SetString(SNAPSHOT_KEY, shot.ToText());
    m_changed = false;
    ++m_writes;
}

void LevelKeeper::Forget() {
    if (!LocalSave::GetString(SNAPSHOT_KEY).empty()) {
        LocalSave::SetString(SNAPSHOT_KEY, "");
    }
}

void LevelKeeper::Discard(std::string_view why) {
    platform::Log::Warning("level snapshot discarded: {0}", why);
    Forget();
}

void LevelKeeper::Offer() {
    m_offered.reset();
    const std::string text = LocalSave::GetString(SNAPSHOT_KEY);
    if (text.empty()) {
        return;
    }
    if (GameStateMgr::Instance().curState != GameState::Main || !GuideMgr::Instance().GuideOrder.empty()) {
        Discard("the game did not start on the main screen");
        return;
    }
    std::string why;
    std::optional<LevelSnapshot> shot = LevelSnapshot::FromText(text, why);
    if (!shot) {
        Discard(why);
        return;
    }
    if (!shot->Fits(GameDataMgr::Instance().CurLV(), GameMgr::Instance().chessboard->EnablePlateNum(), why)) {
        Discard(why);
        return;
    }
    m_offered = std::move(shot);
    platform::Log::Info("level snapshot: level {0} can be continued", m_offered->level);
    ContinueWindow::Open(
        m_offered->level, [] { LevelKeeper::Instance().Continue(); },
        [] { LevelKeeper::Instance().StartOver(); });
}

void LevelKeeper::Continue() {
    if (!m_offered) {
        return;
    }
    const LevelSnapshot shot = std::move(*m_offered);
    m_offered.reset();
    platform::Log::Info("level snapshot: level {0} continues with {1} s on the clock", shot.level,
                        shot.clock);
    GameMgr::Instance().ContinueGame(shot);
}

void LevelKeeper::StartOver() {
    if (!m_offered) {
        return;
    }
    // As at the end of a level: what the attempt took in and did not use goes back to the stock.
    PropCtr<PropType>& stock = *GameDataMgr::Instance().propCtr;
    for (const auto& [type, count] : m_offered->props) {
        stock.Get(type).Add(count);
    }
    platform::Log::Info("level snapshot: level {0} starts over", m_offered->level);
    m_offered.reset();
    Forget();
    SaveSchedule::Request(SaveMoment::PropGranted);
    Send::SendMsg(SendType::PropNumChange);
}
