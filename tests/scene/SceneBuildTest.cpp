// SceneMgr and CameraMgr: the level's grids for each plate count, the plate and table bindings, the lock
// badges of a redraw, the belt lines, the camera's size and what every display shape shows.
#include "SceneFixture.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/ui/Text.hpp"
#include "scene/CarView.hpp"

#include <glm/geometric.hpp>

#include <set>
#include <string>

namespace {

// The number of plates in play and whether the level should need the second grid, which starts
// with the ninth plate.
struct PlateCountCase {
    int plates;
    bool twoGrids;
};

class SceneBuildTest : public SceneFixture, public ::testing::WithParamInterface<PlateCountCase> {};

TEST_P(SceneBuildTest, PlacesPlatesOnTheGridAnchorsAndShowsOnlyThoseInPlay) {
    const PlateCountCase c = GetParam();
    BuildLevel(c.plates);
    SceneMgr& mgr = SceneMgr::Instance();

    // ASSERT rather than EXPECT, since the lines below dereference both grids and index the lists
    // up to 15. The lists must hold sixteen entries even when one plate is in play.
    ASSERT_NE(mgr.Synthesis_1, nullptr);
    ASSERT_NE(mgr.Synthesis_2, nullptr);
    ASSERT_GE(mgr.Plates.size(), 16u);
    ASSERT_GE(mgr.Tables.size(), 16u);
    ASSERT_GE(mgr.Lock.size(), 16u);
    // With eight plates or fewer the second grid still exists but is switched off, so its position
    // and children can be read in every case.
    EXPECT_EQ(mgr.Synthesis_2->ActiveSelf(), c.twoGrids);
    glm::vec3 grid1 = mgr.Synthesis_1->transform().Position();
    // Two grids stand on their own anchors, while a single one moves to the middle: with 8 plates
    // grid 1 is at PlateMid, with 9 it is at Plate_1Pos.
    if (c.twoGrids) {
        EXPECT_LT(glm::distance(grid1, mgr.Plate_1Pos->Position()), 1e-4f);
        EXPECT_LT(glm::distance(mgr.Synthesis_2->transform().Position(), mgr.Plate_2Pos->Position()), 1e-4f);
    } else {
        EXPECT_LT(glm::distance(grid1, mgr.PlateMid), 1e-4f);
    }
    for (size_t g = 0; g < 16; ++g) {
        SCOPED_TRACE("plate " + std::to_string(g));
        // With 9 plates, index 8 is the only one shown on the second grid; 9 to 15 are present but
        // hidden.
        bool inPlay = static_cast<int>(g) < c.plates;
        platform::Transform& plate = mgr.ColliderPlate[g]->transform();
        EXPECT_EQ(plate.Parent(), &mgr.Plates[g]->transform());
        EXPECT_LT(glm::distance(plate.Position(), mgr.Plates[g]->transform().Position()), 1e-4f);
        EXPECT_EQ(mgr.Plates[g]->ActiveSelf(), inPlay);
        EXPECT_EQ(mgr.Tables[g]->ActiveSelf(), inPlay);
        // ActiveSelf reads an object's own flag, while ActiveInHierarchy also needs every parent
        // to be active. A plate therefore shows only if its anchor and the grid above it are on
        // too.
        EXPECT_EQ(mgr.ColliderPlate[g]->ActiveInHierarchy(), inPlay && (g < 8 || c.twoGrids));
    }
    // Plates 0-7 on the first grid, 8-15 on the second.
    EXPECT_TRUE(mgr.Plates[7]->transform().IsChildOf(mgr.Synthesis_1->transform()));
    EXPECT_TRUE(mgr.Plates[8]->transform().IsChildOf(mgr.Synthesis_2->transform()));
    // The hidden prop-box plate floats over grid 1.
    platform::GameObject* hidden = BoardView().Box->Obj();
    ASSERT_NE(hidden, nullptr);
    // Measured from grid 1 where this level placed it, so the hidden plate has to follow the grid
    // in both layouts.
    EXPECT_LT(glm::distance(hidden->transform().Position(), grid1 + glm::vec3(0.0f, 0.26f, 0.0f)), 1e-4f);
}

// Both ends of the range and both sides of the switch to two grids: 8 is the last count with one
// grid, 9 the first with two.
INSTANTIATE_TEST_SUITE_P(PlateCounts, SceneBuildTest,
                         ::testing::Values(PlateCountCase{1, false}, PlateCountCase{8, false},
                                           PlateCountCase{9, true}, PlateCountCase{16, true}),
                         [](const auto& tested) { return std::to_string(tested.param.plates) + "Plates"; });

using SceneMgrTest = SceneFixture;

TEST_F(SceneMgrTest, LockedPlatesShowTheirCounterAndTakeNoInput) {
    BuildLevel(12);
    // One locked plate on each grid, 3 on the first and 10 on the second. The loop below also
    // covers plates 12 to 15, which are out of play and must have no badge and keep their
    // colliders on.
    Board().plates[3].Lock(3);
    Board().plates[10].Lock(1);
    Redraw();
    for (int g = 0; g < 16; ++g) {
        SCOPED_TRACE("plate " + std::to_string(g));
        PlateView& view = View(g);
        bool locked = g == 3 || g == 10;
        // Stops the test on a mismatch, because the locked branch below dereferences the badge.
        ASSERT_EQ(view.LockObj() != nullptr, locked);
        ASSERT_EQ(view.colliders.size(), 4u);
        for (platform::Collider* collider : view.colliders) {
            EXPECT_EQ(collider->enabled(), !locked);
        }
        if (locked) {
            EXPECT_EQ(view.LockObj()->transform().Parent(),
                      SceneMgr::Instance().Lock[static_cast<size_t>(g)]);
            auto* text =
                view.LockObj()->transform().Find("Text")->gameObject().GetComponent<platform::Text>();
            EXPECT_EQ(text->GetText(), g == 3 ? "3" : "1");
            // The badge's 100-unit canvas must come out about one plate across, not 100 world units.
            float across = 100.0f * view.LockObj()->transform().LossyScale().x;
            // A world scale of 0.01 gives 1.0 and passes; an unscaled badge would give 100.
            EXPECT_GT(across, 0.4f);
            EXPECT_LT(across, 1.5f);
        }
    }
}

TEST_F(SceneMgrTest, ConsecutiveLevelsReuseThePooledGridsAndTruck) {
    BuildLevel(16);
    // A set ignores repeats, so its size is the number of different grid objects seen. The
    // pointers are only compared, never followed.
    std::set<platform::GameObject*> grids{SceneMgr::Instance().Synthesis_1.Get(),
                                          SceneMgr::Instance().Synthesis_2.Get()};
    for (int level = 0; level < 6; ++level) {
        // Alternates between 5 plates and 14, so that levels with one grid and with two follow
        // each other.
        BuildLevel(level % 2 == 0 ? 5 : 14);
        grids.insert(SceneMgr::Instance().Synthesis_1.Get());
        grids.insert(SceneMgr::Instance().Synthesis_2.Get());
    }
    // Two instances per variant at most: each level returns its pair before taking the next one.
    EXPECT_LE(grids.size(), 6u);
    EXPECT_GE(SceneMgr::Instance().Plates.size(), 16u);
    // If the lists were not emptied, seven levels of sixteen plates would leave 112 entries here.
    EXPECT_EQ(SceneMgr::Instance().Plates.size(), 16u) << "the per-level lists are emptied by ClearScene";
}

TEST_F(SceneMgrTest, BoxesRollToTheNearestBeltLine) {
    SceneMgr& mgr = SceneMgr::Instance();
    float z1 = mgr.Plate_1Pos->Position().z;
    float z2 = mgr.Plate_2Pos->Position().z;
    ASSERT_LT(z1, z2);
    BuildLevel(8);
    // With one grid there is a single line in the middle, and even a box standing exactly at the
    // second anchor is sent to it.
    EXPECT_FLOAT_EQ(mgr.NearSynthesisZ({0.0f, 0.0f, z2}), mgr.PlateMid.z);
    BuildLevel(9);
    // Boxes beyond either line go to the nearer one, and a box exactly halfway goes to the first.
    const struct {
        float z;
        float belt;
    } cases[] = {{z1 - 0.4f, z1}, {z1 + 0.3f, z1}, {(z1 + z2) * 0.5f, z1}, {z2 - 0.3f, z2}, {z2 + 1.0f, z2}};
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(mgr.NearSynthesisZ({1.0f, 0.1f, c.z}), c.belt) << "box at z " << c.z;
    }
}

struct AspectCase {
    glm::ivec2 screen;
    float size;
};

class CameraSizeTest : public SceneFixture, public ::testing::WithParamInterface<AspectCase> {};

TEST_P(CameraSizeTest, OrthographicSizeFollowsTheAspectRatio) {
    platform::Screen::SetSize(GetParam().screen);
    // A value that no case expects, so the test can pass only if Init() really sets the size.
    MainCamera().orthographicSize = 1.0f;
    CameraMgr::Instance().Init();
    // Half the width shown is the size times width over height. At 540x960 that is 3.1 × 0.5625 =
    // 1.74375, the minimum itself. At 720x1600 a size of 3.6 would show only 1.62 either side, so
    // the size grows to 3.875.
    EXPECT_FLOAT_EQ(MainCamera().orthographicSize, GetParam().size);
}

// Narrower than the two sizes allow for, the camera shows MinHalfWidth (1.74375) either side.
INSTANTIATE_TEST_SUITE_P(Screens, CameraSizeTest,
                         ::testing::Values(AspectCase{{540, 960}, 3.1f}, AspectCase{{1080, 1920}, 3.1f},
                                           AspectCase{{1080, 2160}, 3.6f}, AspectCase{{1200, 1600}, 3.1f},
                                           AspectCase{{1080, 2100}, 1.74375f * 2100.0f / 1080.0f},
                                           AspectCase{{720, 1600}, 1.74375f * 1600.0f / 720.0f},
                                           AspectCase{{432, 960}, 1.74375f * 960.0f / 432.0f}),
                         [](const auto& tested) {
                             // googletest accepts only letters, digits and underscores in these
                             // names, hence the plain x between the numbers.
                             return std::to_string(tested.param.screen.x) + "x" +
                                    std::to_string(tested.param.screen.y);
                         });

// Displays of every shape: the whole board with its tables and the truck at its stop lie inside the game's
// screen, after a resize from the start-up shape as much as at start-up.
class DisplayShapeTest : public SceneFixture, public ::testing::WithParamInterface<glm::ivec2> {
protected:
    // Every corner of every mesh under the object, through the main camera.
    void ExpectOnScreen(const platform::GameObject& object, const std::string& what) {
        // Read on every call, because the test changes the screen's shape between calls.
        const float width = static_cast<float>(platform::Screen::Width());
        const float height = static_cast<float>(platform::Screen::Height());
        for (const platform::MeshRenderer* mesh : object.GetComponentsInChildren<platform::MeshRenderer>()) {
            const glm::mat4& model = mesh->transform().LocalToWorldMatrix();
            // Round meshes are measured by their radius and treated as the square around the
            // circle: a radius of 0.4 gives a side of 0.8 and corners at ±0.4. Those corners lie
            // outside the circle, so the check is slightly stricter than the shape needs. Height
            // is left out; the corners are taken at the mesh's local y of 0.
            const glm::vec3 size = mesh->mesh.kind == platform::MeshKind::Cylinder ||
                                           mesh->mesh.kind == platform::MeshKind::Sphere
                                       ? glm::vec3(2.0f * mesh->mesh.radius, 0.0f, 2.0f * mesh->mesh.radius)
                                       : mesh->mesh.size;
            for (float sx : {-0.5f, 0.5f}) {
                for (float sz : {-0.5f, 0.5f}) {
                    // The fourth component of 1 makes the matrix apply the object's position as
                    // well as its rotation and scale.
                    glm::vec3 world = glm::vec3(model * glm::vec4(sx * size.x, 0.0f, sz * size.z, 1.0f));
                    glm::vec3 screen = MainCamera().WorldToScreenPoint(world);
                    EXPECT_GE(screen.x, 0.0f) << what << " " << mesh->gameObject().Name();
                    EXPECT_LE(screen.x, width) << what << " " << mesh->gameObject().Name();
                    EXPECT_GE(screen.y, 0.0f) << what << " " << mesh->gameObject().Name();
                    EXPECT_LE(screen.y, height) << what << " " << mesh->gameObject().Name();
                }
            }
        }
    }
};

TEST_P(DisplayShapeTest, TheBoardTheTablesAndTheTruckFitTheScreen) {
    for (bool resized : {false, true}) {
        SCOPED_TRACE(resized ? "resized from 540x960" : "from start-up");
        // The second pass starts the camera at 540x960 and only then changes the display. Update()
        // alone has to bring the camera to the new shape, without another Init().
        platform::Screen::SetDisplaySize(resized ? glm::ivec2(540, 960) : GetParam());
        CameraMgr::Instance().Init();
        if (resized) {
            platform::Screen::SetDisplaySize(GetParam());
            CameraMgr::Instance().Update();
        }
        // Taken from the game's screen, not from the display asked for: a 1920x1080 display is
        // wider than MaxAspect allows, so the two differ.
        const float aspect =
            static_cast<float>(platform::Screen::Width()) / static_cast<float>(platform::Screen::Height());
        EXPECT_LE(aspect, platform::Screen::MaxAspect + 1e-3f) << "a wide display plays in its column";
        EXPECT_FLOAT_EQ(MainCamera().orthographicSize, CameraMgr::OrthographicSizeFor(aspect));
        BuildLevel(16);
        for (size_t g = 0; g < 16; ++g) {
            ExpectOnScreen(*SceneMgr::Instance().Tables[g], "table " + std::to_string(g));
        }
        platform::GameObject* truck = SceneMgr::Instance().Car.Get();
        ASSERT_NE(truck, nullptr);
        // Placed at its stop by hand, so the check does not depend on where building the level
        // leaves the truck.
        truck->transform().SetPosition(SceneMgr::Instance().carView->OriPos);
        ExpectOnScreen(*truck, "truck");
    }
}

// Tall, ordinary and wide displays, from 300x1000, where the width is the tight side, to
// 1920x1080, where the game keeps to a column.
INSTANTIATE_TEST_SUITE_P(Displays, DisplayShapeTest,
                         ::testing::Values(glm::ivec2(360, 800), glm::ivec2(432, 960), glm::ivec2(360, 900),
                                           glm::ivec2(540, 960), glm::ivec2(768, 1024), glm::ivec2(1280, 800),
                                           glm::ivec2(1920, 1080), glm::ivec2(300, 1000)),
                         [](const auto& tested) {
                             return std::to_string(tested.param.x) + "x" + std::to_string(tested.param.y);
                         });

}  // namespace
