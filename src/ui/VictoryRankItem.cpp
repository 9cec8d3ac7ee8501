// VictoryRankItem: the row's texts and its Self or Other styling.
#include "ui/VictoryRankItem.hpp"

#include "economy/RankMgr.hpp"
#include "frame/Util.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "ui/VictoryRankProxy.hpp"

#include <string>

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
}

void VictoryRankItem::SetData(const RankInfo* info) {
    if (info == nullptr) {
        platform::Log::Error("rankInfo == null");
        return;
    }
    InitCtrl();
    rankInfo = *info;
    if (txtRank != nullptr) {
        txtRank->SetText(std::to_string(info->RankRate));
    }
    Util::SetText(txtScore, static_cast<double>(info->Score));
    // The two position markers keep their names in the data (the climb looks for them) but stand for no
    // one: the old place the player leaves and the new one it climbs to, until that becomes "You".
    const bool emptySlot = info->Name == RankMgr::You_Ocupy || info->Name == RankMgr::You_Ocupy_Up;
    if (txtName != nullptr) {
        txtName->SetText(emptySlot ? std::string() : info->Name);
    }

    const bool self = info->Name == VictoryRankProxy::SelfRowName;
    const float alpha = emptySlot ? EmptySlotAlpha : 1.0f;
    auto faded = [alpha](glm::vec4 colour) { return glm::vec4(glm::vec3(colour), colour.a * alpha); };
    transform().SetLocalScale(glm::vec3(self ? 1.05f : 1.0f));
    if (RT != nullptr) {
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
