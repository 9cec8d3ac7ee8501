// The persistent level data: the current level number and the player's prop stock.
#include "puzzle/GameDataMgr.hpp"

#include "frame/GameStateMgr.hpp"
#include "persistence/LocalSave.hpp"
#include "platform/core/Log.hpp"

void GameDataMgr::Init() {
    m_curLV = LocalSave::GetInt(CUR_LEVEL, 1);
    if (m_curLV < 1) {
        // Levels start at 1; a smaller stored number cannot be generated (no fruits, no plates).
        // The stored value is left alone: the next level-up overwrites it.
        platform::Log::Error("存档关卡数不正确:{0},从第1关开始", m_curLV);
        m_curLV = 1;
    }
    propCtr.emplace();
}

void GameDataMgr::LVUp() {
    m_curLV += 1;
    LocalSave::SetInt(CUR_LEVEL, m_curLV);
}

void GameDataMgr::GameStart() {
    GameStateMgr::Instance().SwitchState(GameState::Battle);
}
