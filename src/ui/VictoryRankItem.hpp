// VictoryRankItem: one row of the victory window's leaderboard: rank, name and score, styled for the
// player's own row or another player's.
#pragma once

#include "persistence/RankInfo.hpp"
#include "platform/core/Component.hpp"

#include <optional>

namespace platform {
class Image;
class RectTransform;
class Text;
}  // namespace platform

// Added to each row object of the list and to the floating row. The row's own Image is its background;
// its children "txtGold" (rank), "txtGold (1)" (name) and "txtGold (2)" (score) are its texts.
class VictoryRankItem : public platform::Cloneable<VictoryRankItem> {
public:
    platform::Image* Bg = nullptr;
    platform::Text* txtRank = nullptr;
    platform::Text* txtName = nullptr;
    platform::Text* txtScore = nullptr;
    // The row shown (a copy of the list's entry); empty before the first SetData.
    std::optional<RankInfo> rankInfo;
    platform::RectTransform* RT = nullptr;

    VictoryRankItem() = default;
    // A copy finds its controls again on its own object.
    VictoryRankItem(const VictoryRankItem& other) : Cloneable(other) {}

    // Looks up the row's controls (once; also done when the row wakes).
    void InitCtrl();
    // Writes the row and styles it: a row named "You" is the player's (scale 1.05, pivot (0.02, 1), the
    // Self colours), every other row gets scale 1, pivot (0, 1) and the Other colours. The position markers
    // ("You_Ocupy", the old place, and "You_Ocupy_Up", the new one until the climb ends) are nobody: they
    // show as empty slots, faded to EmptySlotAlpha, with their rank and score but no name. nullptr logs
    // "rankInfo == null" and changes nothing.
    void SetData(const RankInfo* info);

    static constexpr float EmptySlotAlpha = 0.4f;

protected:
    void Awake() override { InitCtrl(); }

private:
    bool m_hasCtrl = false;
};
