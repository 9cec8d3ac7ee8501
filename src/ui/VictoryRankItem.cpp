// VictoryRankItem: the row's lookup and texts, and the styling of each window's look.
#include "ui/VictoryRankItem.hpp"

#include "economy/RankMgr.hpp"
#include "frame/ToolMgr.hpp"
#include "frame/Util.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "ui/VictoryRankProxy.hpp"

#include <glm/vec4.hpp>

#include <array>
#include <string>

namespace {

// Gold, silver and bronze.
const std::array<glm::vec4, 3> kMedals = {glm::vec4(1.0f, 0.784f, 0.239f, 1.0f),     // #FFC83D
                                          glm::vec4(0.788f, 0.820f, 0.851f, 1.0f),   // #C9D1D9
                                          glm::vec4(0.851f, 0.573f, 0.357f, 1.0f)};  // #D9925B

}  // namespace

// Reached from Awake, from Fill and from the list's set-up and row callback, in no fixed order, so
// the flag makes every call after the first a no-op. A control that is not found stays null, and
// the methods below test for that.
void VictoryRankItem::InitCtrl() {
    if (m_hasCtrl) {
        return;
    }
    m_hasCtrl = true;
    platform::GameObject& row = gameObject();
    Bg = row.GetComponent<platform::Image>();
    RT = row.GetComponent<platform::RectTransform>();
    txtRank = Util::GetChildControl<platform::Text>(row, "txtGold");
    txtName = Util::GetChildControl<platform::Text>(row, "txtGold (1)");
    txtScore = Util::GetChildControl<platform::Text>(row, "txtGold (2)");
    if (txtScore == nullptr) {
        txtScore = Util::GetChildControl<platform::Text>(row, "Wealth");
    }
    objLevel = row.Find("Level");
    txtLevel = Util::GetChildControl<platform::Text>(row, "Level/Level (1)");
    if (platform::GameObject* medal = row.Find("Medal")) {
        imgMedal = medal->GetComponent<platform::Image>();
    }
}

// Looks the controls up itself, so a row can be filled before it has woken. The name comes
// separately from info because a marker row shows a blank name while rankInfo keeps the real one.
// On false nothing has been changed, and the callers must stop before they read info.
bool VictoryRankItem::Fill(const RankInfo* info, std::string_view name) {
    if (info == nullptr) {
        platform::Log::Error("rankInfo == null");
        return false;
    }
    InitCtrl();
    rankInfo = *info;
    if (txtRank != nullptr) {
        txtRank->SetText(std::to_string(info->RankRate));
    }
    if (txtName != nullptr) {
        txtName->SetText(name);
    }
    return true;
}

void VictoryRankItem::SetData(const RankInfo* info) {
    // The two position markers keep their names in the data (the climb looks for them) but stand for no
    // one: the old place the player leaves and the new one it climbs to, until that becomes "You".
    const bool emptySlot =
        info != nullptr && (info->Name == RankMgr::YouOccupy || info->Name == RankMgr::YouOccupyUp);
    // The || binds tighter than the ?:, so both a marker and a null info give an empty name, and
    // info->Name is read only for a real entry.
    if (!Fill(info, emptySlot || info == nullptr ? std::string_view() : std::string_view(info->Name))) {
        return;
    }
    Util::SetText(txtScore, static_cast<double>(info->Score));
    StyleForVictory(info->Name == VictoryRankProxy::SelfRowName, emptySlot);
}

void VictoryRankItem::SetData(const RankInfo* info, bool isScore) {
    // Checked here as well as in Fill, because the score is read to build the text before Fill is
    // reached.
    if (info == nullptr) {
        platform::Log::Error("rankInfo == null");
        return;
    }
    SetData(info, isScore, ToolMgr::Instance().ACNum(static_cast<double>(info->Score), false, 3));
}

void VictoryRankItem::SetData(const RankInfo* info, bool isScore, std::string_view scoreText) {
    if (!Fill(info, info != nullptr ? std::string_view(info->Name) : std::string_view())) {
        return;
    }
    if (txtLevel != nullptr) {
        txtLevel->SetText(std::to_string(info->Level));
    }
    if (txtScore != nullptr) {
        txtScore->SetText(scoreText);
    }
    // Both the level and the score were written above whatever the mode; this only picks which of
    // them is visible.
    ShowMode(isScore);
    ShowMedal(info->RankRate);
}

// Sets scale, pivot and colours for both outcomes instead of only marking the player's row: the
// list reuses row objects, so one that last showed the player or an empty slot must be brought
// back to the plain look.
void VictoryRankItem::StyleForVictory(bool self, bool emptySlot) {
    const float alpha = emptySlot ? EmptySlotAlpha : 1.0f;
    // Scales only the alpha: an opaque colour on an empty slot ends at 1.0 * 0.4 = 0.4, with its
    // red, green and blue unchanged.
    auto faded = [alpha](glm::vec4 colour) { return glm::vec4(glm::vec3(colour), colour.a * alpha); };
    transform().SetLocalScale(glm::vec3(self ? 1.05f : 1.0f));
    if (RT != nullptr) {
        // With the pivot point held in place, the player's row at scale 1.05 reaches 0.02 * 1.05 =
        // 0.021 of its width to the left and 0.98 * 1.05 = 1.029 to the right, so the enlargement
        // shows on both sides.
        RT->SetPivot(self ? glm::vec2(0.02f, 1.0f) : glm::vec2(0.0f, 1.0f));
    }
    if (Bg != nullptr) {
        Bg->SetColor(faded(self ? VictoryRankProxy::SelfColor : VictoryRankProxy::OtherColor));
    }
    if (txtName != nullptr) {
        txtName->SetColor(faded(self ? VictoryRankProxy::SelfName : VictoryRankProxy::OtherName));
    }
    if (txtScore != nullptr) {
        txtScore->SetColor(faded(self ? VictoryRankProxy::SelfScore : VictoryRankProxy::OtherScore));
    }
    if (txtRank != nullptr) {
        txtRank->SetColor(faded(self ? VictoryRankProxy::SelfRank : VictoryRankProxy::OtherRank));
    }
}

void VictoryRankItem::ShowMode(bool isScore) {
    if (txtScore != nullptr) {
        txtScore->gameObject().SetActive(isScore);
    }
    if (objLevel != nullptr) {
        objLevel->SetActive(!isScore);
    }
}

void VictoryRankItem::ShowMedal(int rank) {
    if (imgMedal == nullptr) {
        return;
    }
    // The range test also guards the index below: ranks 1, 2 and 3 map to entries 0, 1 and 2,
    // while rank 0 would wrap to a huge size_t. Any other rank hides the medal, which a reused row
    // may still be showing.
    const bool medal = rank >= 1 && rank <= 3;
    imgMedal->gameObject().SetActive(medal);
    if (medal) {
        imgMedal->SetColor(kMedals[static_cast<size_t>(rank - 1)]);
    }
}
