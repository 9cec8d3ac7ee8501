// VictoryRankProxy: the victory window's leaderboard, where the player's row climbs from its old rank to
// its new one.
#pragma once

#include "persistence/RankInfo.hpp"
#include "platform/core/Lifetime.hpp"
#include "platform/routine/Routine.hpp"

#include <glm/vec4.hpp>

#include <memory>
#include <string_view>
#include <vector>

namespace platform {
class GameObject;
class RecyclingList;
class ScrollRect;
}  // namespace platform

class VictoryRankItem;

// Controls under the victory window's root: the scroll view "imgBG/Bg" (ScrollRect and RecyclingList,
// content "imgBG/Bg/content" whose children named with "Bg" are row templates and stay hidden) and the
// floating row "imgBG/Bg/FakeOne", authored so that its bottom edge sits at RankRate (0.63) of the
// viewport's height from its top.
//
// Owned by the window through a shared pointer: the climb holds the proxy too and runs on even when the
// window closes. Once the window's objects are gone, the climb stops touching them and ends.
class VictoryRankProxy {
public:
    // The player's row.
    static constexpr std::string_view SelfRowName = "You";
    // Where in the viewport (fraction of its height from the top) the player's row is held.
    static constexpr float RankRate = 0.63f;
    // Rows above and below the climb.
    static constexpr int RowsAround = 10;
    static constexpr float RowSpacing = 20.0f;

    static const glm::vec4 SelfColor;
    static const glm::vec4 SelfName;
    static const glm::vec4 SelfScore;
    static const glm::vec4 SelfRank;
    static const glm::vec4 OtherColor;
    static const glm::vec4 OtherName;
    static const glm::vec4 OtherScore;
    static const glm::vec4 OtherRank;

    // The rows shown (shared with the running climb, which renames the new marker row at its end).
    std::shared_ptr<std::vector<RankInfo>> list = std::make_shared<std::vector<RankInfo>>();
    platform::RecyclingList* circularScroll = nullptr;
    platform::ScrollRect* SR = nullptr;
    VictoryRankItem* AnimNeedItem = nullptr;

    // The list set-up: hides the row templates, makes the list vertical with spacing 20 and the row
    // callback, prepares the floating row.
    explicit VictoryRankProxy(platform::GameObject& windowRoot);
    VictoryRankProxy(const VictoryRankProxy&) = delete;
    VictoryRankProxy& operator=(const VictoryRankProxy&) = delete;

    // Takes the rows, shows count rows, hides the floating row, and one frame later scrolls so that row
    // number index sits at rate of the viewport's height. Call it while the list has a size on screen
    // (not in the first frame of a pop from scale 0).
    void Refresh(std::shared_ptr<std::vector<RankInfo>> rows, int index, float rate);
    // Shows the floating row with info.
    void OpenFaker(const RankInfo& info);
    void CloseFaker();
    // Fills row object number n (from 1) with entry n - 1.
    void OnRow(platform::GameObject& row, int n);

    // The climb, for CoDelegator: scrolls from the old marker row to the new one in about 2 s (after
    // 0.5 s), counting the floating row's rank and score along; at the end the new marker row becomes the
    // player's row. proxy is held for the whole climb. Started while the window pops open from scale 0,
    // it first waits (a frame or two) for the list to have a size on screen.
    static platform::Routine StartAnim(std::shared_ptr<VictoryRankProxy> proxy, std::vector<RankInfo> rows);

    // The window's objects still exist.
    [[nodiscard]] bool Alive() const { return !m_alive.expired(); }

    // Hermite step 3t^2 - 2t^3 of the clamped fraction t from a to b.
    [[nodiscard]] static float SmoothStep(float a, float b, float t);

private:
    platform::LifeWatch m_alive;
};
