// The slot colliders under the main camera at 540x960: a touch on a fruit reaches its (plate, slot),
// for every grid variant, as the input states and the bot rely on.
#include "SceneFixture.hpp"

#include "platform/core/Random.hpp"

#include <glm/geometric.hpp>

#include <map>
#include <string>
#include <vector>

namespace {

class BoardHitTest : public SceneFixture {
protected:
    // Builds levels of n plates with changing seeds until every grid variant has been shown once, and
    // runs check on each.
    template <typename Check>
    void ForEachVariant(int n, Check check) {
        std::map<std::string, bool> seen;
        for (uint64_t seed = 1; seed < 200 && seen.size() < 3; ++seed) {
            platform::Random::Seed(seed);
            BuildLevel(n);
            std::string variant = SceneMgr::Instance().Synthesis_1->Name();
            if (seen.emplace(variant, true).second) {
                Redraw();
                SCOPED_TRACE(variant);
                check();
            }
        }
        EXPECT_EQ(seen.size(), 3u) << "not every grid variant was drawn";
    }

    // Every slot of the plates in play is hit through the fruit standing on it: through the upper part of
    // its picture, and for the front slots (2 and 3, whose pictures hide the foot of the back ones) also
    // just above its foot.
    void ExpectEverySlotHit(int n) {
        glm::vec3 up = MainCamera().Up();
        for (int p = 0; p < n; ++p) {
            for (int s = 0; s < 4; ++s) {
                glm::vec3 slot = View(p).Poses[static_cast<size_t>(s)]->Position();
                std::vector<glm::vec3> probes{slot + up * 0.3f};
                if (s >= 2) {
                    probes.push_back(slot + up * 0.06f);
                }
                for (glm::vec3 at : probes) {
                    glm::vec2 screen = ScreenOf(at);
                    ASSERT_TRUE(screen.x > 0 && screen.x < 540 && screen.y > 0 && screen.y < 960)
                        << "plate " << p << " slot " << s << " is off screen";
                    std::optional<glm::ivec2> hit = HitAt(screen);
                    ASSERT_TRUE(hit.has_value()) << "nothing under plate " << p << " slot " << s;
                    EXPECT_EQ(*hit, glm::ivec2(p, s)) << "at " << screen.x << "," << screen.y;
                }
            }
        }
    }
};

TEST_F(BoardHitTest, EverySlotOfAFullBoardIsHitByItsOwnCollider) {
    ForEachVariant(16, [this] { ExpectEverySlotHit(16); });
}

TEST_F(BoardHitTest, ASingleCentredGridIsHitAndTheHiddenPlatesAreNot) {
    ForEachVariant(8, [this] {
        ExpectEverySlotHit(8);
        for (int p = 8; p < 16; ++p) {
            for (platform::Collider* collider : View(p).colliders) {
                EXPECT_FALSE(collider->IsActiveAndEnabled()) << "plate " << p;
            }
        }
    });
}

TEST_F(BoardHitTest, EmptyFloorBetweenPlatesHitsNoSlot) {
    BuildLevel(16);
    Redraw();
    // Left of the board, on the belt line of grid 1.
    glm::vec3 belt = SceneMgr::Instance().Plate_1Pos->Position() + glm::vec3(-1.75f, 0.0f, 0.0f);
    std::optional<glm::ivec2> hit = HitAt(ScreenOf(belt));
    EXPECT_FALSE(hit.has_value() && hit->x >= 0);
}

}  // namespace
