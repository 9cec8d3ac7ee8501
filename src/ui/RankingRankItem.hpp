// ranking::VictoryRankItem: one row of the ranking window (and its pinned player row): rank, name, and
// the coins or the level.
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

namespace ranking {

// Added by the window to each row object and to the pinned row. Its look is the template's: the row's
// own Image is Bg; children "txtGold" (rank), "txtGold (1)" (name), "Wealth" (coins), "Level" (the
// level block) with "Level/Level (1)" (the level). The only thing set beside the texts is the medal
// ("Medal", optional, hidden below the top three) that marks ranks 1 to 3 gold, silver and bronze.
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

    // Looks up the row's controls once.
    void InitCtrl();
    // Writes the entry: the wealth mode (isScore) shows the coins abbreviated and hides the level block;
    // the level mode the other way round. nullptr logs "rankInfo == null" and changes nothing.
    void SetData(const RankInfo* info, bool isScore);
    // The same with the coins already abbreviated (the window keeps them, so a scrolled-in row formats
    // nothing).
    void SetData(const RankInfo* info, bool isScore, std::string_view scoreText);

protected:
    void Awake() override { InitCtrl(); }

private:
    bool m_hasCtrl = false;
};

}  // namespace ranking
