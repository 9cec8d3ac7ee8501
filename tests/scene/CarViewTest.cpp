// The truck: a refill flies four fruits from the front crate onto the emptied plate and the queue moves
// on; the end of the queue; a restart in the middle of a refill; the drive-in.
#include "scene/CarView.hpp"

#include "SceneFixture.hpp"
#include "frame/BroadcastCallBack.hpp"
#include "platform/ui/Image.hpp"
#include "scene/PlateView.hpp"
#include "scene/SliderAnim.hpp"
#include "tables/RefFruitName.hpp"

#include <glm/geometric.hpp>

#include <array>
#include <numeric>
#include <string>
#include <vector>

namespace {

// Records the plates of every FruitBoxOver and the game time it arrived at.
struct BoxOverLog {
    std::vector<int32_t> plates;
    // The negative start value means that no message has arrived yet.
    double at = -1.0;
    void OnBoxOver(BroadcastPayload& objs) {
        // The plate is the first payload entry; any_cast throws if it is sent as another type than
        // int32_t.
        plates.push_back(std::any_cast<int32_t>(objs.at(0)));
        at = platform::Time::TimeSinceStart();
    }
};

// Entries k*4 .. k*4+3 of the queue are fruit type k.
std::vector<int> Queue(int fruits) {
    std::vector<int> queue(static_cast<size_t>(fruits));
    for (int i = 0; i < fruits; ++i) {
        queue[static_cast<size_t>(i)] = i / 4;
    }
    return queue;
}

// Pooled models carry the name of their template with "(Clone)" behind it, so the model's name
// tells which fruit type a slot shows.
std::string ModelName(int fruitType) {
    return RefFruitName::GetRef(fruitType)->Name + "(Clone)";
}

class CarViewTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        Send::RegisterMsg(SendType::FruitBoxOver, BroadcastCallBack(&boxOver, &BoxOverLog::OnBoxOver));
    }
    void TearDown() override {
        // An equal callback, built again from the same object and method, is what removes the
        // registration. It goes before the base tear-down, so that no later message reaches a log
        // that is about to be destroyed.
        Send::UnregisterMsg(SendType::FruitBoxOver, BroadcastCallBack(&boxOver, &BoxOverLog::OnBoxOver));
        SceneFixture::TearDown();
    }

    CarView& Car() { return *SceneMgr::Instance().carView; }
    // This member hides the free function of the same name inside the fixture, which is why the
    // tests write ::Queue to build the entries.
    CarData& Queue() { return *GameMgr::Instance().CarData; }

    // A level of 8 plates with the queue, plate 0 emptied and plate 1 holding one fruit, and the truck
    // parked after its drive-in.
    void LevelWithTruckIn(int queueFruits) {
        // The queue is set before the level is built, and the plates are changed only after that.
        // Plate 0 must be empty for CheckEmpty(0) to start a refill.
        Queue().SetData(::Queue(queueFruits));
        BuildLevel(8);
        Board().Get(0)->Fruits = {-1, -1, -1, -1};
        Board().Get(1)->Fruits = {7, -1, -1, -1};
        Redraw();
        Send::SendMsg(SendType::CarRefreshFruit);
        SceneMgr::Instance().StartAnim();
        // 3.4 s is the time after which the drive-in test finds the truck parked, so a test that
        // starts here has no drive-in movement mixed into its refill.
        Seconds(3.4f);
    }
    // Copies the world positions of the slots. The slots ride on their crate, and a refill moves
    // the crates, so a test has to take the positions before it starts one.
    std::array<glm::vec3, 4> SlotPositions(const PlateView& view) {
        std::array<glm::vec3, 4> positions{};
        for (size_t i = 0; i < 4; ++i) {
            positions[i] = view.Poses[i]->Position();
        }
        return positions;
    }
    void StepSceneFrames(int count) {
        for (int i = 0; i < count; ++i) {
            engine.Frame();
            SceneMgr::Instance().Update();
        }
    }

    BoxOverLog boxOver;
};

TEST_F(CarViewTest, TheDriveInParksTheTruckWithItsBeltAndBothCratesShown) {
    Queue().SetData(::Queue(24));
    BuildLevel(8);
    platform::Transform& truck = Car().CarModel->transform();
    const glm::vec3 parked = Car().OriPos;
    EXPECT_EQ(truck.Position(), parked + glm::vec3(7.0f, 0.0f, 0.0f)) << "bound off screen, to the right";

    SceneMgr::Instance().StartAnim();
    // The belt is hidden while the truck drives and is back at full size once it has parked.
    EXPECT_FALSE(Car().conveyorBelt->gameObject().ActiveSelf());
    Seconds(1.0f);
    EXPECT_GT(truck.Position().x, parked.x);
    EXPECT_LT(truck.Position().x, parked.x + 7.0f);
    Seconds(2.4f);
    EXPECT_EQ(truck.Position(), parked);
    EXPECT_EQ(Car().conveyorBelt->LocalScale(), glm::vec3(1.0f));
    EXPECT_NEAR(Car().RangeTr->LocalScale().x, 0.45f, 1e-5f);
    EXPECT_TRUE(Car().PlateView_Front->Obj()->ActiveSelf());
    // The first four entries of the queue are type 0 and the next four type 1, so the front crate
    // shows 0 and the back crate 1. The third crate holds no fruits.
    EXPECT_EQ(Car().PlateView_Front->FruitViews[0].Model()->Name(), ModelName(0));
    EXPECT_EQ(Car().PlateView_Back->FruitViews[0].Model()->Name(), ModelName(1));
    EXPECT_TRUE(Car().PlateView_Empty->isEmpty());
    EXPECT_EQ(Car().UIObj->transform().Parent(), Car().conveyorBelt) << "the counter rides on the belt";
}

TEST_F(CarViewTest, ARefillFliesFourFruitsOntoThePlateAndFreesItsSlotsAfterOneSecond) {
    LevelWithTruckIn(24);
    const std::array<glm::vec3, 4> crateSlots = SlotPositions(*Car().PlateView_Front);
    const std::array<glm::vec3, 4> plateSlots = SlotPositions(View(0));
    const double start = platform::Time::TimeSinceStart();

    ASSERT_TRUE(GameMgr::Instance().CheckEmpty(0));

    EXPECT_TRUE(Car().InAnim);
    for (size_t i = 0; i < 4; ++i) {
        // The plate's view owns the new models from the moment the refill starts, although they
        // still stand in the crate. Only their positions have to catch up.
        platform::GameObject* fruit = View(0).FruitViews[i].Model();
        ASSERT_NE(fruit, nullptr);
        EXPECT_EQ(fruit->Name(), ModelName(0));
        EXPECT_LT(glm::distance(fruit->transform().Position(), crateSlots[i]), 1e-4f)
            << "starts in the crate";
        EXPECT_FALSE(View(0).colliders[i]->enabled()) << "slot " << i << " waits for its fruit";
    }

    // 19 frames of 0.05 s reach 0.95 s, and the next one completes the second.
    StepSceneFrames(19);
    EXPECT_TRUE(boxOver.plates.empty()) << "not before one second";
    StepSceneFrames(1);
    ASSERT_EQ(boxOver.plates, std::vector<int32_t>{0});
    EXPECT_NEAR(boxOver.at - start, 1.0, 1e-3);
    EXPECT_FALSE(Car().InAnim);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_TRUE(View(0).colliders[i]->enabled()) << "slot " << i << " is touchable again";
    }
    // The fruits leave 0.1 s apart and fly 1.2 s each: the last one is still on its way.
    EXPECT_GT(glm::distance(View(0).FruitViews[3].Model()->transform().Position(), plateSlots[3]), 0.05f);

    // The last fruit leaves at 0.3 s and lands at 1.5 s. These 12 frames bring the clock from 1.0
    // s to 1.6 s, so all four have landed.
    StepSceneFrames(12);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_LT(glm::distance(View(0).FruitViews[i].Model()->transform().Position(), plateSlots[i]), 1e-4f)
            << "fruit " << i << " landed";
    }
    // The queue moved on by one crate and the bar shows one delivery of six.
    EXPECT_EQ(Car().PlateView_Front->FruitViews[0].Model()->Name(), ModelName(1));
    EXPECT_EQ(Car().PlateView_Back->FruitViews[0].Model()->Name(), ModelName(2));
    EXPECT_LT(glm::distance(Car().PlateView_Front->Obj()->transform().LocalPosition(), Car().localPos[0]),
              1e-4f);
    // 4 of 24 fruits are delivered, so the goal is 1/6, and after 1.6 s the bar has finished
    // easing to it.
    EXPECT_FLOAT_EQ(Car().sliderAnim->GoalProcess, 4.0f / 24.0f);
    EXPECT_FLOAT_EQ(Car().sliderAnim->slider->FillAmount(), 4.0f / 24.0f);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Debug, "更新更新,剩下20个")) << "per refill: debug detail";
}

TEST_F(CarViewTest, AtTheEndOfTheQueueOnlyTheCratesThatShowFruitsSlide) {
    // Eight fruits fill two crates: type 0 in front, type 1 behind. After one refill the front
    // crate shows type 1 and nothing is left for the back one.
    LevelWithTruckIn(8);
    platform::Transform& front = Car().PlateView_Front->Obj()->transform();
    platform::Transform& back = Car().PlateView_Back->Obj()->transform();
    const glm::vec3 backHome = back.Position();
    // Drops what the level set-up wrote, so that the count below covers this refill alone.
    log.Clear();

    ASSERT_TRUE(GameMgr::Instance().CheckEmpty(0));

    EXPECT_TRUE(Car().PlateView_Back->isEmpty()) << "nothing left behind the front crate";
    EXPECT_EQ(log.Count("Ori.isEmpty(),,说的是没有模型"), 1u);
    EXPECT_LT(glm::distance(front.Position(), backHome), 1e-4f) << "the front crate slides in from the back";
    StepSceneFrames(5);
    // Exact equality, because a crate that is not sliding must not be touched; the front crate
    // must have left the same spot by more than 0.05.
    EXPECT_EQ(back.Position(), backHome) << "the empty back crate stays";
    EXPECT_GT(glm::distance(front.Position(), backHome), 0.05f);
}

TEST_F(CarViewTest, ARestartDuringARefillSnapsTheCratesHomeParksTheTruckAndStopsTheFlights) {
    LevelWithTruckIn(24);
    const double start = platform::Time::TimeSinceStart();
    ASSERT_TRUE(GameMgr::Instance().CheckEmpty(0));
    // 0.3 s into the refill both the crates' slide and the fruits' flights are still running, so
    // the restart has something to stop.
    StepSceneFrames(6);
    ASSERT_GT(Car().TweenCtr.Count(), 0u);

    Send::SendMsg(SendType::ReGame);

    EXPECT_EQ(Car().TweenCtr.Count(), 0u);
    EXPECT_EQ(Car().PerFruitFlyRoutines.Count(), 0u);
    // The order front, back, empty matches the order of the home positions in localPos.
    PlateView* crates[3] = {Car().PlateView_Front.get(), Car().PlateView_Back.get(),
                            Car().PlateView_Empty.get()};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(crates[i]->Obj()->transform().LocalPosition(), Car().localPos[i]) << "crate " << i;
    }
    // The truck is back at its starting place, 7 units to the right, ready for another drive-in.
    EXPECT_EQ(Car().CarModel->transform().Position(), Car().OriPos + glm::vec3(7.0f, 0.0f, 0.0f));

    // The pending end of the refill is not cancelled: it arrives one second after the refill began.
    StepSceneFrames(13);
    EXPECT_TRUE(boxOver.plates.empty());
    StepSceneFrames(1);
    ASSERT_EQ(boxOver.plates, std::vector<int32_t>{0});
    EXPECT_NEAR(boxOver.at - start, 1.0, 1e-3);
    EXPECT_FALSE(Car().InAnim);
}

}  // namespace
