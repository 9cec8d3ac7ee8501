// The persistent level data: the current level number and the player's prop stock.
#include "puzzle/GameDataMgr.hpp"

#include "frame/GameStateMgr.hpp"
#include "persistence/LocalSave.hpp"
#include "persistence/Saturating.hpp"
#include "platform/core/Log.hpp"
#include "tables/RefLvChessboard.hpp"

void GameDataMgr::Init() {
    m_curLV = LocalSave::GetInt(CUR_LEVEL, 1);
    if (m_curLV < 1) {
        // Levels start at 1; a smaller stored number cannot be generated (no fruits, no plates).
        // The stored value is left alone: the next level-up overwrites it.
        platform::Log::Error("存档关卡数不正确:{0},从第1关开始", m_curLV);
        m_curLV = 1;
    }
    // Checked before anything is laid out: a level past the table would build lists as long as the
    // number is large.
    if (const int last = RefLvChessboard::LastLevel(); last > 0 && m_curLV > last) {
        platform::Log::Error(
            "The saved level {0} is past the last level of the level table ({1}); playing level {1}", m_curLV,
            last);
        m_curLV = last;
    }
    propCtr.emplace();
}

void GameDataMgr::LVUp() {
    const int last = RefLvChessboard::LastLevel();
    if (last > 0 && m_curLV >= last) {
        platform::Log::Warning("Level {0} is the last level of the level table; it is played again", m_curLV);
        m_curLV = last;
    } else {
        m_curLV = SaturatingAdd(m_curLV, 1);
    }
    LocalSave::SetInt(CUR_LEVEL, m_curLV);
}

void GameDataMgr::GameStart() {
    GameStateMgr::Instance().SwitchState(GameState::Battle);
}
