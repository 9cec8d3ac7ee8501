// Boxes on the board: a packed plate hands its box to the scene once packed, the hint prop gathers four
// fruits into the hidden plate's box, a restart cancels what is pending, and the reorder regrows the
// fruits from the model.
#include "SceneFixture.hpp"

#include "scene/BoxView.hpp"

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include <vector>

namespace {

// Follows boxes and fruits through the scene on a level of 16 plates, with frames of 0.05 s. A
// message starts each effect: a box is packed on its plate, held in boxViewNow, and handed to the
// scene manager's BoxViews when the packing ends. The hint does its gathering on a hidden plate
// instead. Restarts are sent in the middle of these effects to see what is dropped and what still
// finishes. Models that are no longer needed are counted in the object pool.
class PlateBoxTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        BuildLevel(16);
        Redraw();
    }

    size_t Idle(const char* name) {
        auto idle = ObjectPool::Instance().poolDic.find(name);
        // A name the pool has never stored counts as zero idle objects.
        return idle == ObjectPool::Instance().poolDic.end() ? 0 : idle->second.size();
    }
    bool SlotOn(int plate, int slot) { return View(plate).colliders[static_cast<size_t>(slot)]->enabled(); }

    // The model has already taken the four fruits (type 2) out; the message names where they were.
    void SendPrompt() {
        // The slots set to -1 here match the list below: 0 and 3 on plate 1, 0 and 1 on plate 12.
        Board().plates[1].Fruits = {-1, 0, 0, -1};
        Board().plates[12].Fruits = {-1, -1, 3, -1};
        Redraw();
        // Each pair is plate first, then slot.
        std::vector<glm::ivec2> gathered{{1, 0}, {1, 3}, {12, 0}, {12, 1}};
        // The order and the exact types matter: a value in std::any can be read back only as the
        // type it was stored with, hence the explicit int32_t.
        Send::SendMsg(SendType::PropBoxFruit,
                      {std::any(std::move(gathered)), std::any(int32_t{2}), std::any(int32_t{100})});
    }
};

TEST_F(PlateBoxTest, APackedBoxRollsAwayOnlyAfterItsPackingAnimation) {
    Send::SendMsg(SendType::FruitBoxStart,
                  {std::any(int32_t{5}), std::any(int32_t{1}), std::any(int32_t{100})});
    // Shares ownership, so the box can still be compared after the plate has handed it on.
    std::shared_ptr<BoxView> box = View(5).boxViewNow;
    ASSERT_NE(box, nullptr);
    ASSERT_NE(box->box, nullptr);
    glm::vec3 plate = View(5).Obj()->transform().Position();
    EXPECT_LT(glm::distance(box->box->transform().Position(), plate), 1e-4f);
    Frames(2);
    EXPECT_TRUE(SceneMgr::Instance().BoxViews.empty()) << "still packing";
    Seconds(1.0f);
    ASSERT_EQ(SceneMgr::Instance().BoxViews.size(), 1u);
    // The very same object moves to the scene; no second box is made for the rolling.
    EXPECT_EQ(SceneMgr::Instance().BoxViews[0], box);
    EXPECT_FALSE(View(5).BoxDelayRoutine.IsRunning());
}

TEST_F(PlateBoxTest, ARestartDropsPendingAndRollingBoxes) {
    Send::SendMsg(SendType::FruitBoxStart,
                  {std::any(int32_t{3}), std::any(int32_t{1}), std::any(int32_t{100})});
    Seconds(1.0f);
    ASSERT_EQ(SceneMgr::Instance().BoxViews.size(), 1u);
    // The first box is already rolling and this one is still packing, so the restart meets one of
    // each kind.
    Send::SendMsg(SendType::FruitBoxStart,
                  {std::any(int32_t{4}), std::any(int32_t{2}), std::any(int32_t{100})});
    Send::SendMsg(SendType::ReGame);
    EXPECT_TRUE(SceneMgr::Instance().BoxViews.empty());
    EXPECT_EQ(View(4).boxViewNow, nullptr);
    // Longer than the one second in which the first box was packed and handed over, so a surviving
    // routine would have shown itself.
    Seconds(1.5f);
    EXPECT_TRUE(SceneMgr::Instance().BoxViews.empty()) << "the cancelled box never starts rolling";
    // Both models are back in the pool, the rolling one and the one that was still being packed.
    EXPECT_EQ(Idle("Box(Clone)"), 2u);
}

TEST_F(PlateBoxTest, BoxesThatLeftTheBoardAreRetiredInTheSameFrame) {
    SceneMgr& mgr = SceneMgr::Instance();
    for (int plate : {0, 1, 2}) {
        Send::SendMsg(SendType::FruitBoxStart,
                      {std::any(int32_t{plate}), std::any(int32_t{1}), std::any(int32_t{100})});
    }
    Seconds(1.0f);
    ASSERT_EQ(mgr.BoxViews.size(), 3u);
    std::shared_ptr<BoxView> staying = mgr.BoxViews[1];
    // The first and the last box are put outside while the middle one stays, so removing entries
    // must neither skip a box nor take its neighbour.
    mgr.BoxViews[0]->box->transform().SetPosition({-5.5f, 0.0f, 0.0f});
    mgr.BoxViews[2]->box->transform().SetPosition({-7.0f, 0.0f, 0.0f});
    // A single update, without running any frames, has to retire both.
    mgr.Update();
    ASSERT_EQ(mgr.BoxViews.size(), 1u);
    EXPECT_EQ(mgr.BoxViews[0], staying);
}

TEST_F(PlateBoxTest, TheHintGathersFourFruitsIntoTheHiddenPlatesBox) {
    SendPrompt();
    // The gathered slots are off as soon as the message is handled, while slot 1 of the same plate
    // was not named and stays on.
    EXPECT_FALSE(SlotOn(1, 0));
    EXPECT_FALSE(SlotOn(1, 3));
    EXPECT_FALSE(SlotOn(12, 1));
    EXPECT_TRUE(SlotOn(1, 1));
    EXPECT_EQ(View(12).FruitViews[2].Model()->Name(), "Grapes(Clone)") << "the source plates are redrawn";
    Seconds(1.0f);
    EXPECT_TRUE(SlotOn(1, 0));
    EXPECT_TRUE(SlotOn(12, 1));
    std::shared_ptr<BoxView> box = BoardView().Box->boxViewNow;
    ASSERT_NE(box, nullptr);
    glm::vec3 hidden = BoardView().Box->Obj()->transform().Position();
    EXPECT_LT(glm::distance(box->box->transform().Position(), hidden), 1e-4f);
    // Type 2 is the banana, one for each of the four slots in the message.
    EXPECT_EQ(Idle("Banana(Clone)"), 4u) << "the flying fruits land and go back to the pool";
}

TEST_F(PlateBoxTest, ARestartDuringTheHintCancelsTheBoxButTheFruitsStillLand) {
    SendPrompt();
    // Half of the second after which the undisturbed hint has landed its fruits and shown its box.
    Seconds(0.5f);
    Send::SendMsg(SendType::ReGame);
    Seconds(1.5f);
    EXPECT_EQ(BoardView().Box->boxViewNow, nullptr);
    EXPECT_EQ(Idle("Banana(Clone)"), 4u);
    // The slots switched off for the flight must come on again even though the box was cancelled.
    for (int slot = 0; slot < 4; ++slot) {
        EXPECT_TRUE(SlotOn(1, slot)) << "slot " << slot;
        EXPECT_TRUE(SlotOn(12, slot)) << "slot " << slot;
    }
}

TEST_F(PlateBoxTest, AReorderShrinksTheFruitsAndRegrowsThemFromTheModel) {
    Board().plates[8].Fruits = {0, 1, -1, -1};
    Redraw();
    platform::Transform& before = View(8).FruitViews[0].Model()->transform();
    // Changed in the model without a Redraw, so the view still shows the old fruits when the
    // reorder begins.
    Board().plates[8].Fruits = {-1, 3, 0, -1};
    Send::SendMsg(SendType::Reorder);
    Frames(4);  // 0.2 s: half way down
    EXPECT_LT(before.LocalScale().x, 1.0f);
    EXPECT_GT(before.LocalScale().x, 0.0f);
    Frames(4);  // 0.4 s: redrawn, growing from nothing
    // Slot 0 is now -1 in the model, so its view has no fruit any more; type 3 stands in slot 1
    // and type 0 in slot 2.
    ASSERT_EQ(View(8).FruitViews[0].Model(), nullptr);
    platform::GameObject* grapes = View(8).FruitViews[1].Model();
    ASSERT_NE(grapes, nullptr);
    EXPECT_EQ(grapes->Name(), "Grapes(Clone)");
    EXPECT_LT(grapes->transform().LocalScale().x, 0.5f);
    Seconds(0.4f);
    EXPECT_FLOAT_EQ(grapes->transform().LocalScale().x, 1.0f);
    EXPECT_FLOAT_EQ(View(8).FruitViews[2].Model()->transform().LocalScale().x, 1.0f);
}

}  // namespace
