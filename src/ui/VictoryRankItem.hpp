// VictoryRankItem: one leaderboard row (rank, name, score and, in the ranking window, the level) with the
// two looks of the windows that show it: the victory window's climb and the ranking window's tabs.
#pragma once

#include "persistence/RankInfo.hpp"
#include "platform/core/Component.hpp"

#include <optional>
#include <string_view>

namespace platform {
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace platform

// Added by a window to each row object of its list and to its floating or pinned row. The row's own Image
// is Bg; children "txtGold" (rank) and "txtGold (1)" (name); the score is "txtGold (2)" in the victory
// window's rows and "Wealth" in the ranking window's, which also have "Level" (the level block) with
// "Level/Level (1)" (the level) and optionally "Medal". A control the row lacks is left alone.
class VictoryRankItem : public platform::Cloneable<VictoryRankItem> {
public:
    platform::Image* Bg = nullptr;
    platform::Text* txtRank = nullptr;
    platform::Text* txtName = nullptr;
    platform::Text* txtScore = nullptr;
    platform::GameObject* objLevel = nullptr;
    platform::Text* txtLevel = nullptr;
    platform::Image* imgMedal = nullptr;
    // The entry shown (a copy); empty before the first SetData.
    std::optional<RankInfo> rankInfo;
    platform::RectTransform* RT = nullptr;

    VictoryRankItem() = default;
    // A copy finds its controls again on its own object.
    VictoryRankItem(const VictoryRankItem& other) : Cloneable(other) {}

    // Looks up the row's controls (once; also done when the row wakes).
    void InitCtrl();

    // The victory window's look: the score through Util::SetText, then styling. A row named "You" is the
    // player's (scale 1.05, pivot (0.02, 1), the Self colours of VictoryRankProxy), every other row gets
    // scale 1, pivot (0, 1) and the Other colours. The position markers ("You_Ocupy", the old place, and
    // "You_Ocupy_Up", the new one until the climb ends) are nobody: they show as empty slots, faded to
    // EmptySlotAlpha, with their rank and score but no name. nullptr logs "rankInfo == null" and changes
    // nothing.
    void SetData(const RankInfo* info);

    // The ranking window's look, which keeps the template's colours: the wealth mode (isScore) shows the
    // coins abbreviated and hides the level block, the level mode the other way round; ranks 1 to 3 show
    // the medal in gold, silver and bronze. nullptr logs "rankInfo == null" and changes nothing.
    void SetData(const RankInfo* info, bool isScore);
    // The same with the coins already abbreviated (the window keeps them, so a scrolled-in row formats
    // nothing).
    void SetData(const RankInfo* info, bool isScore, std::string_view scoreText);

    static constexpr float EmptySlotAlpha = 0.4f;

protected:
    void Awake() override { InitCtrl(); }

private:
    // What both looks share: the null check, the copy, the rank and the name. False for nullptr.
    bool Fill(const RankInfo* info, std::string_view name);
    void StyleForVictory(bool self, bool emptySlot);
    void ShowMode(bool isScore);
    void ShowMedal(int rank);

    bool m_hasCtrl = false;
};
