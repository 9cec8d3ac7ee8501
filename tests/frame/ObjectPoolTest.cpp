// ObjectPool: template cache, reuse of the longest idle instance, names, placement, and foreign or missing
// objects.
#include "frame/ObjectPool.hpp"

#include "PoolFixture.hpp"
#include "frame/ToolMgr.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Transform.hpp"
#include "platform/resources/Template.hpp"

#include <glm/vec3.hpp>

#include <vector>

namespace {

using platform::GameObject;

// Takes instances from the object pool, gives them back and checks names, parents, positions and
// the pool's own tables. Two tables with different keys work together: GODic holds templates under
// the plain key, such as "Plate", and poolDic holds idle instances under the object's name, such
// as "Plate(Clone)". Get looks for an idle instance first, then for a cached template, and only
// then asks the loader. The pool is a singleton, so each test starts by clearing it and calling
// Init again.
void ExpectNear(glm::vec3 actual, glm::vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class ObjectPoolTest : public PoolFixture {
protected:
    void SetUp() override {
        // The base set-up comes first: it empties the pool and points the resources at this test's
        // folder.
        PoolFixture::SetUp();
        WriteAsset(
            "templates/Plate.json",
            R"({"name": "Plate", "transform": {"position": [1, 2, 3]}, "children": [{"name": "slot0"}]})");
        WriteAsset("templates/Other.json", R"({"name": "Other", "children": [{"name": "otherChild"}]})");
        WriteAsset("templates/Fruit/Apple.json", R"({"name": "Apple"})");
        // Init makes the holder objects in the current scene. The scene ends with the test while
        // the pool lives on, so holders from an earlier test cannot be used again.
        pool.Init();
    }

    ObjectPool& pool = ObjectPool::Instance();
    platform::LogCapture log;
};

TEST_F(ObjectPoolTest, InitMakesTheTwoHolders) {
    ASSERT_NE(pool.PoolTrans(), nullptr);
    ASSERT_NE(pool.FruitTrans(), nullptr);
    EXPECT_EQ(pool.PoolTrans()->gameObject().Name(), "Pool");
    EXPECT_EQ(pool.FruitTrans()->gameObject().Name(), "fruitTrans");
    EXPECT_EQ(pool.GetTrans(), pool.PoolTrans());
    EXPECT_EQ(scene.Find("Pool"), &pool.PoolTrans()->gameObject());
    EXPECT_EQ(scene.Find("fruitTrans"), &pool.FruitTrans()->gameObject());
}

TEST_F(ObjectPoolTest, ANewInstanceIsNamedCloneSitsUnderThePoolAndCachesItsTemplate) {
    GameObject* plate = pool.Get("Plate", false);
    ASSERT_NE(plate, nullptr);
    EXPECT_EQ(plate->Name(), "Plate(Clone)");
    EXPECT_EQ(plate->transform().Parent(), pool.PoolTrans());
    EXPECT_TRUE(plate->ActiveSelf());
    EXPECT_NE(plate->Find("slot0"), nullptr);
    // With false as the last argument a new instance keeps the position from its template.
    ExpectNear(plate->transform().LocalPosition(), {1, 2, 3});
    ASSERT_EQ(pool.GODic.count("Plate"), 1u);
    // The pointer is the same one the resource cache returns: the pool borrows templates and does
    // not own them.
    EXPECT_EQ(pool.GODic["Plate"], platform::Resources::LoadTemplate("templates/Plate"));
}

TEST_F(ObjectPoolTest, TheSecondInstanceComesFromTheCachedTemplateWithoutLoading) {
    GameObject* first = pool.Get("Plate", false);
    ASSERT_NE(first, nullptr);
    // Swap the cached template: an instance built from it proves the pool did not go to the loader.
    pool.GODic["Plate"] = platform::Resources::LoadTemplate("templates/Other");
    GameObject* second = pool.Get("Plate", false);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    // The name is built from the requested key and not from the template, which calls itself
    // "Other" here.
    EXPECT_EQ(second->Name(), "Plate(Clone)");
    EXPECT_NE(second->Find("otherChild"), nullptr);
    EXPECT_EQ(second->Find("slot0"), nullptr);
}

TEST_F(ObjectPoolTest, RecycledInstancesComeBackLongestIdleFirst) {
    std::vector<GameObject*> out = {pool.Get("Plate", false), pool.Get("Plate", false),
                                    pool.Get("Plate", false)};
    // The second instance goes back before the first, so the order in which they return shows time
    // of recycling and not time of creation.
    pool.Recycle(*out[1], true);
    pool.Recycle(*out[0], true);
    EXPECT_FALSE(out[1]->ActiveSelf());
    ASSERT_EQ(pool.poolDic["Plate(Clone)"].size(), 2u);

    EXPECT_EQ(pool.Get("Plate", false), out[1]);
    EXPECT_TRUE(out[1]->ActiveSelf());
    EXPECT_EQ(pool.Get("Plate", false), out[0]);
    // Both idle instances are in use again and out[2] was never given back, so the pool has to
    // build a fourth.
    GameObject* fresh = pool.Get("Plate", false);
    EXPECT_NE(fresh, out[0]);
    EXPECT_NE(fresh, out[1]);
    EXPECT_NE(fresh, out[2]);
    EXPECT_TRUE(pool.poolDic["Plate(Clone)"].empty());
}

TEST_F(ObjectPoolTest, AReusedInstanceKeepsItsWorldPlacementUnderItsNewParent) {
    GameObject& left = scene.CreateObject("left");
    left.transform().SetPosition({-5, 0, 0});
    GameObject& right = scene.CreateObject("right");
    right.transform().SetPosition({10, 0, 0});

    GameObject* plate = pool.Get("Plate", &left.transform(), true);
    ASSERT_NE(plate, nullptr);
    // True puts the instance at its parent's origin: the template's (1, 2, 3) is dropped and the
    // world position is that of left, -5.
    ExpectNear(plate->transform().Position(), {-5, 0, 0});
    plate->transform().SetLocalPosition({1, 1, 0});
    pool.Recycle(*plate, true);
    EXPECT_EQ(plate->transform().Parent(), pool.PoolTrans());
    // Local (1, 1, 0) under left at -5 is world (-4, 1, 0), and moving under the pool holder must
    // not change it.
    ExpectNear(plate->transform().Position(), {-4, 1, 0});

    EXPECT_EQ(pool.Get("Plate", &right.transform(), false), plate);
    EXPECT_EQ(plate->transform().Parent(), &right.transform());
    ExpectNear(plate->transform().Position(), {-4, 1, 0});
    // The world place stays, so the local one is worked out again: -4 under a parent at 10 gives
    // -14.
    ExpectNear(plate->transform().LocalPosition(), {-14, 1, 0});

    pool.Recycle(*plate, false);
    EXPECT_EQ(plate->transform().Parent(), &right.transform()) << "not moved without isResetParent";
    // Without the move to the holder the plate is still listed as idle, so the next Get finds it
    // and sets parent and position itself.
    EXPECT_EQ(pool.Get("Plate", &left.transform(), true), plate);
    ExpectNear(plate->transform().LocalPosition(), {0, 0, 0});
    ExpectNear(plate->transform().Position(), {-5, 0, 0});
}

TEST_F(ObjectPoolTest, APathPicksTheTemplateFolderAndTheKeyIsTheName) {
    GameObject* apple = pool.Get("Fruit", "Apple", false);
    ASSERT_NE(apple, nullptr);
    EXPECT_EQ(apple->Name(), "Apple(Clone)");
    // The folder serves to find the template only; it is not part of the key.
    EXPECT_EQ(pool.GODic.count("Apple"), 1u);
    GameObject& basket = scene.CreateObject("basket");
    GameObject* second = pool.Get("Fruit", "Apple", &basket.transform(), false);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->transform().Parent(), &basket.transform());
}

TEST_F(ObjectPoolTest, AForeignObjectIsFiledUnderItsOwnNameAndNeverHandedOut) {
    GameObject& stone = scene.CreateObject("Stone");
    EXPECT_EQ(&pool.Recycle(stone, true), &stone);
    EXPECT_FALSE(stone.ActiveSelf());
    EXPECT_EQ(stone.transform().Parent(), pool.PoolTrans());
    ASSERT_EQ(pool.poolDic["Stone"].size(), 1u);

    // Idle objects are looked up as "Stone(Clone)", but this one was filed as "Stone", so Get
    // passes it by, tries templates/Stone and finds no file.
    EXPECT_EQ(pool.Get("Stone", false), nullptr) << "no template Stone, and the idle Stone is not a clone";
    EXPECT_EQ(pool.poolDic["Stone"].size(), 1u);
    EXPECT_FALSE(stone.ActiveSelf());
}

TEST_F(ObjectPoolTest, AMissingTemplateGivesNothingLogsAndIsTriedAgainNextTime) {
    EXPECT_EQ(pool.Get("Nowhere", false), nullptr);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Failed Load_Template from templates/Nowhere"));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "ObjectPool.GetGO"));
    // A failed load leaves no entry behind. An empty one would make the retry below fail although
    // the file exists by then.
    EXPECT_EQ(pool.GODic.count("Nowhere"), 0u);
    log.Clear();
    WriteAsset("templates/Nowhere.json", R"({"name": "Nowhere"})");
    EXPECT_NE(pool.Get("Nowhere", false), nullptr);
    EXPECT_FALSE(log.Contains(platform::LogLevel::Error, "Nowhere"));
}

TEST_F(ObjectPoolTest, AnIdleInstanceDestroyedBehindThePoolsBackIsSkipped) {
    GameObject* doomed = pool.Get("Plate", false);
    GameObject* kept = pool.Get("Plate", false);
    pool.Recycle(*doomed, true);
    pool.Recycle(*kept, true);
    scene.Destroy(doomed);
    // The frame lets the scene free the object; doomed is only an old address from here on.
    Frames(1);
    // doomed was recycled first and is next in line, so Get has to drop it before it reaches kept.
    // The empty list below shows that the dead entry went too.
    EXPECT_EQ(pool.Get("Plate", false), kept);
    EXPECT_TRUE(pool.poolDic["Plate(Clone)"].empty());
}

TEST_F(ObjectPoolTest, RecyclingTwiceListsTwice) {
    GameObject* plate = pool.Get("Plate", false);
    pool.Recycle(*plate, true);
    pool.Recycle(*plate, true);
    // Recycle does not look for an existing entry, so giving an instance back once per Get is up
    // to the caller.
    EXPECT_EQ(pool.poolDic["Plate(Clone)"].size(), 2u);
}

TEST_F(ObjectPoolTest, ClearForgetsIdleInstancesAndTemplatesButLeavesTheObjects) {
    GameObject* plate = pool.Get("Plate", false);
    pool.Recycle(*plate, true);
    pool.Clear();
    EXPECT_TRUE(pool.poolDic.empty());
    EXPECT_TRUE(pool.GODic.empty());
    EXPECT_TRUE(pool.allPoolDic.empty());
    EXPECT_FALSE(plate->IsDestroyed());
    // The old plate still exists in the scene, but the pool no longer knows it and has to build
    // another.
    EXPECT_NE(pool.Get("Plate", false), plate);
}

TEST_F(ObjectPoolTest, ToolMgrRecycleReturnsTheObjectAndClearsThePointer) {
    GameObject* plate = pool.Get("Plate", false);
    // Recycle sets the pointer it is given to null, so a second one is passed and plate stays
    // usable for the checks.
    GameObject* held = plate;
    ToolMgr::Instance().Recycle(held);
    EXPECT_EQ(held, nullptr);
    EXPECT_FALSE(plate->ActiveSelf());
    EXPECT_EQ(pool.poolDic["Plate(Clone)"].size(), 1u);
    ToolMgr::Instance().Recycle(held);  // null: nothing happens
    EXPECT_EQ(pool.poolDic["Plate(Clone)"].size(), 1u);
}

}  // namespace
