// ranking::VictoryRankItem: the row's texts in the wealth or the level mode.
#include "ui/RankingRankItem.hpp"

#include "frame/ToolMgr.hpp"
#include "frame/Util.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

#include <glm/vec4.hpp>

#include <array>
#include <string>

namespace ranking {

namespace {

// Gold, silver and bronze.
const std::array<glm::vec4, 3> kMedals = {glm::vec4(1.0f, 0.784f, 0.239f, 1.0f),     // #FFC83D
                                          glm::vec4(0.788f, 0.820f, 0.851f, 1.0f),   // #C9D1D9
                                          glm::vec4(0.851f, 0.573f, 0.357f, 1.0f)};  // #D9925B

}  // namespace

// Awake and SetData both call this, so whichever comes first does the lookup and later calls
// return at once.
void VictoryRankItem::InitCtrl() {
    if (m_hasCtrl) {
        return;
    }
    // Set before the lookups, so a child that is missing is not searched for again; its pointer
    // stays null and SetData skips it.
    m_hasCtrl = true;
    platform::GameObject& row = gameObject();
    Bg = row.GetComponent<platform::Image>();
    RT = row.GetComponent<platform::RectTransform>();
    txtRank = Util::GetChildControl<platform::Text>(row, "txtGold");
    txtName = Util::GetChildControl<platform::Text>(row, "txtGold (1)");
    txtScore = Util::GetChildControl<platform::Text>(row, "Wealth");
    objLevel = row.Find("Level");
    txtLevel = Util::GetChildControl<platform::Text>(row, "Level/Level (1)");
    if (platform::GameObject* medal = row.Find("Medal")) {
        imgMedal = medal->GetComponent<platform::Image>();
    }
}

// Abbreviates the coins itself and hands over to the overload that takes finished text.
void VictoryRankItem::SetData(const RankInfo* info, bool isScore) {
    // The null check is needed here as well, because Score is read before the other overload gets
    // to make its own.
    if (info == nullptr) {
        platform::Log::Error("rankInfo == null");
        return;
    }
    SetData(info, isScore, ToolMgr::Instance().ACNum(static_cast<double>(info->Score), false, 3));
}

void VictoryRankItem::SetData(const RankInfo* info, bool isScore, std::string_view scoreText) {
    if (info == nullptr) {
        platform::Log::Error("rankInfo == null");
        return;
    }
    // Makes the row usable even if it is filled before Awake has run.
    InitCtrl();
    // Kept as a copy, so the row does not depend on the caller's entry living on.
    rankInfo = *info;
    if (txtRank != nullptr) {
        txtRank->SetText(std::to_string(info->RankRate));
    }
    if (txtLevel != nullptr) {
        txtLevel->SetText(std::to_string(info->Level));
    }
    if (txtName != nullptr) {
        txtName->SetText(info->Name);
    }
    if (txtScore != nullptr) {
        txtScore->SetText(scoreText);
        // The text is written in both modes and only its visibility changes, opposite to the level
        // block below.
        txtScore->gameObject().SetActive(isScore);
    }
    if (objLevel != nullptr) {
        objLevel->SetActive(!isScore);
    }
    if (imgMedal != nullptr) {
        // Ranks outside 1 to 3, zero included, hide the medal. It is set on every call because a
        // reused row may go from rank 2 to rank 5 and must lose its medal.
        const bool medal = info->RankRate >= 1 && info->RankRate <= 3;
        imgMedal->gameObject().SetActive(medal);
        if (medal) {
            // Ranks count from 1 and the colours from 0, so rank 1 takes kMedals[0]. The test
            // above keeps the index within the three entries.
            imgMedal->SetColor(kMedals[static_cast<size_t>(info->RankRate - 1)]);
        }
    }
}

}  // namespace ranking
