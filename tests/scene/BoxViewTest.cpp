// A packed box: its way to the belt line and off the board, where it is paid out and returned to the pool;
// the switch to the belt frame by frame; the key flights to locked plates.
#include "scene/BoxView.hpp"

#include "SceneFixture.hpp"
#include "economy/CurrencyMgr.hpp"
#include "platform/camera/Camera.hpp"
#include "platform/core/Screen.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "scene/FruitView.hpp"
#include "scene/PlateView.hpp"

#include <glm/geometric.hpp>

#include <memory>
#include <string>
#include <vector>

namespace {

// Counts the idle instances kept under one name. The pool files an object under its own name, so
// pooled prefabs need the "(Clone)" ending, and a name that is not in the pool yet reads as 0
// instead of failing.
size_t Idle(std::string_view instanceName) {
    auto& pool = ObjectPool::Instance().poolDic;
    auto found = pool.find(instanceName);
    return found == pool.end() ? 0u : found->second.size();
}

// Gives each test a started wallet and a fresh level of 8 plates. The base set-up has to run
// first, because the level is built in the scene it prepares.
class BoxViewTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        CurrencyMgr::Instance().Init();
        BuildLevel(8);
    }
    // Runs the engine frame first and the scene manager after it, the same order in which the
    // tests below call engine.Frame() and then box.Update() by hand.
    void StepSceneFrames(int count) {
        for (int i = 0; i < count; ++i) {
            engine.Frame();
            SceneMgr::Instance().Update();
        }
    }
    // Plate `plate` holds four fruits of one kind and is packed, as the rules publish it. The test shares
    // the box with the views, so it outlives their clean-up.
    std::shared_ptr<BoxView> Pack(int plate, int32_t coins) {
        // The plate is filled and redrawn so that its view holds four fruit models. The data is
        // then emptied with no second Redraw before the message, so the view still has those
        // models to hand to the box.
        Board().Get(plate)->Fruits = {2, 2, 2, 2};
        Redraw();
        Board().Get(plate)->Fruits = {-1, -1, -1, -1};
        // The payload is plate, fruit type, coins, in that order. std::any remembers the exact
        // type, so the values are made int32_t explicitly; a cast to another integer type would
        // throw.
        Send::SendMsg(SendType::FruitBoxStart,
                      {std::any(int32_t{plate}), std::any(int32_t{2}), std::any(coins)});
        return View(plate).boxViewNow;
    }
};

TEST_F(BoxViewTest, ABoxRollsToItsBeltLineThenOffTheBoardPaysOnceAndGoesBackToThePool) {
    const double goldBefore = CurrencyMgr::Instance().Gold();
    std::shared_ptr<BoxView> packed = Pack(1, 150);
    BoxView& box = *packed;
    // The object is kept apart from the view because box.box turns null on retirement, while the
    // pooled object lives on and its last position and active state are read below.
    platform::GameObject* object = box.box;
    const glm::vec3 start = object->transform().Position();
    ASSERT_FLOAT_EQ(box.Z, SceneMgr::Instance().NearSynthesisZ(start));
    // A box that already stood on its line would have no first leg, and the checks on the way to
    // the belt would prove nothing.
    ASSERT_NE(box.Z, start.z);

    std::vector<glm::vec3> path;
    int frames = 0;
    // The limit of 400 frames ends the loop if the box never retires. A position is recorded only
    // while the view still has its object, so the retiring step is missing from the path: the last
    // entry is still at or above x = -5, and only the object itself shows a value below it.
    while (box.box != nullptr && frames < 400) {
        StepSceneFrames(1);
        ++frames;
        if (box.box != nullptr) {
            path.push_back(object->transform().Position());
        }
    }
    ASSERT_EQ(box.box, nullptr) << "retired within " << frames << " frames";
    EXPECT_TRUE(SceneMgr::Instance().BoxViews.empty());

    // First straight to the belt line, then only along it towards -x, leaving below x = -5.
    bool onBelt = false;
    for (size_t i = 1; i < path.size(); ++i) {
        const glm::vec3 step = path[i] - path[i - 1];
        // The first step towards -x marks the change of leg. Up to there x may not change at all,
        // and from there z may not.
        if (!onBelt && step.x < 0.0f) {
            onBelt = true;
            // 0.1 is the length of one step. The box turns as soon as it is that close and does
            // not snap to the line, so its z can stay off by up to a step.
            EXPECT_NEAR(path[i].z, box.Z, 0.1f);
        }
        if (onBelt) {
            EXPECT_FLOAT_EQ(step.z, 0.0f);
            EXPECT_LE(step.x, 0.0f);
        } else {
            EXPECT_FLOAT_EQ(step.x, 0.0f);
            // The distance may shrink or stand still but not grow. The small slack lets the
            // switching frame through, in which the box does not move.
            EXPECT_LT(glm::abs(path[i].z - box.Z), glm::abs(path[i - 1].z - box.Z) + 1e-6f);
        }
    }
    // Without this check a path that never turned would pass the loop unnoticed.
    EXPECT_TRUE(onBelt);
    EXPECT_GE(path.back().x, -5.0f);
    EXPECT_LT(object->transform().Position().x, -5.0f);

    EXPECT_FALSE(object->ActiveSelf());
    EXPECT_EQ(Idle("Box(Clone)"), 1u);
    EXPECT_TRUE(box.FruitViews.empty());
    EXPECT_EQ(CurrencyMgr::Instance().Gold(), goldBefore + 150) << "paid exactly once";
    // Returning the object again would put the same box into the pool twice, and the count would
    // rise to 2.
    box.Clear();
    EXPECT_EQ(Idle("Box(Clone)"), 1u) << "a second Clear does nothing";
}

struct RollCase {
    const char* name;
    // Distance from the belt line at the start, along +z (negative: beyond it).
    float offset;
    // The rolling frame in which the box switches to the belt (1 = the first).
    int switchFrame;
};

// The parameter comes in through WithParamInterface because BoxViewTest already brings the test
// base class; TestWithParam would add a second one.
class BoxRoll : public BoxViewTest, public ::testing::WithParamInterface<RollCase> {};

TEST_P(BoxRoll, TheBoxSwitchesToTheBeltAndPaysInTheFrameItIsWithinOneStepWithoutMoving) {
    const RollCase& roll = GetParam();
    const float line = SceneMgr::Instance().NearSynthesisZ({0.0f, 0.0f, 0.0f});
    platform::GameObject* object = ObjectPool::Instance().Get("Box", false);
    ASSERT_NE(object, nullptr);
    // Positive offsets start below the line in z and roll up to it, negative ones start above it
    // and roll down. The object is placed before the view takes it over.
    object->transform().SetPosition({0.5f, 0.12f, line - roll.offset});
    BoxView box(*object, 40);
    // 2 units per second at 0.05 s frames: 0.1 per frame.
    for (int frame = 1; frame <= roll.switchFrame; ++frame) {
        const glm::vec3 before = object->transform().Position();
        engine.Frame();
        box.Update();
        const glm::vec3 after = object->transform().Position();
        if (frame < roll.switchFrame) {
            EXPECT_FALSE(box.hasZMoveOver) << "frame " << frame;
            EXPECT_NEAR(glm::abs(after.z - before.z), 0.1f, 1e-5f) << "frame " << frame;
            EXPECT_EQ(Idle("BoxCoins(Clone)"), 0u);
        } else {
            EXPECT_TRUE(box.hasZMoveOver) << "frame " << frame;
            // The comparison is exact on purpose: the switching frame spends its whole update on
            // the change and the pay-out, so not even a part of a step is allowed.
            EXPECT_EQ(after, before) << "no move in the switching frame";
        }
    }
    engine.Frame();
    const float x = object->transform().Position().x;
    box.Update();
    // Along the belt the box runs at 0.6 units per second, which is 0.03 in a frame of 0.05 s.
    EXPECT_NEAR(object->transform().Position().x, x - 0.6f * 0.05f, 1e-5f) << "then along the belt to -x";
    box.Clear();
}

// With a step of 0.1, a start 0.15 away leaves 0.05 after frame 1, so frame 2 switches. A start
// 0.25 away leaves 0.15, then 0.05, and switches in frame 3, from either side. On the line it
// switches at once.
INSTANTIATE_TEST_SUITE_P(
    Offsets, BoxRoll,
    ::testing::Values(RollCase{"OnTheLine", 0.0f, 1}, RollCase{"JustOverOneStep", 0.15f, 2},
                      RollCase{"TwoAndAHalfSteps", 0.25f, 3}, RollCase{"BeyondTheLine", -0.25f, 3}),
    [](const ::testing::TestParamInfo<RollCase>& param) { return std::string(param.param.name); });

TEST_F(BoxViewTest, ThePayOutBurstsShowsTheCoinsAndCreditsThemWhenTheFlightEnds) {
    const double goldBefore = CurrencyMgr::Instance().Gold();
    platform::GameObject* object = ObjectPool::Instance().Get("Box", false);
    // Starting on the line makes the very first Update switch to the belt and start the pay-out.
    object->transform().SetPosition({0.5f, 0.12f, SceneMgr::Instance().NearSynthesisZ({})});
    BoxView box(*object, 75);
    engine.Frame();
    box.Update();
    ASSERT_TRUE(box.hasZMoveOver);

    // The burst stays under the pool's transform while it is shown, so it can be looked up there
    // by name.
    platform::Transform* found = ObjectPool::Instance().PoolTrans()->Find("BoxCoins(Clone)");
    ASSERT_NE(found, nullptr);
    platform::GameObject* burst = &found->gameObject();
    EXPECT_TRUE(burst->ActiveSelf());
    auto* text = burst->GetComponentInChildren<platform::TextRenderer>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, "+75");
    EXPECT_NEAR(glm::distance(burst->transform().Position(), object->transform().Position()), 0.5f, 1e-4f);

    // 12 frames end at 0.6 s, just before the burst's 0.667 s are over; two more reach 0.7 s, just
    // after.
    Frames(12);  // 0.6 s
    EXPECT_EQ(CurrencyMgr::Instance().Gold(), goldBefore);
    Frames(2);
    EXPECT_FALSE(burst->ActiveSelf()) << "the burst goes back to the pool after 0.667 s";
    // No top bar in this scene: the coins still reach the wallet, once.
    Frames(20);
    EXPECT_EQ(CurrencyMgr::Instance().Gold(), goldBefore + 75);
    box.Clear();
}

// The coin and its amount stay inside the screen wherever the box reaches the belt.
TEST_F(BoxViewTest, ThePayOutBurstStaysInsideTheScreen) {
    const platform::Camera* camera = platform::Camera::Main();
    ASSERT_NE(camera, nullptr);
    const float width = static_cast<float>(platform::Screen::Width());
    // One place well inside the screen and one near each side edge, where the burst has to shift
    // inwards to fit.
    for (float x : {0.5f, 1.9f, -1.9f}) {
        SCOPED_TRACE(x);
        platform::GameObject* object = ObjectPool::Instance().Get("Box", false);
        object->transform().SetPosition({x, 0.12f, SceneMgr::Instance().NearSynthesisZ({})});
        BoxView box(*object, 150);
        engine.Frame();
        box.Update();
        ASSERT_TRUE(box.hasZMoveOver);
        platform::Transform* found = ObjectPool::Instance().PoolTrans()->Find("BoxCoins(Clone)");
        ASSERT_NE(found, nullptr);
        const platform::Transform* coin = found->Find("coins/Square");
        const platform::Transform* label = found->Find("coins/Text");
        ASSERT_NE(coin, nullptr);
        ASSERT_NE(label, nullptr);
        // The coin's left edge and the end of "+150" (about half its size per character).
        const float left = camera->WorldToScreenPoint(coin->Position() - found->Right() * 0.18f).x;
        // "+150" has four characters of about 0.19 each, so the text ends about 0.76 to the right
        // of the label's position, measured along the burst's own right axis.
        const float right = camera->WorldToScreenPoint(label->Position() + found->Right() * (4 * 0.19f)).x;
        EXPECT_GE(left, 0.0f);
        EXPECT_LE(right, width);
        if (x == 0.5f) {
            EXPECT_NEAR(found->Position().x, x, 1e-4f) << "a burst well inside stays over its box";
        }
        // 14 frames are 0.7 s, longer than the burst lives. If it were still out, the lookup by
        // name in the next round could find this old burst instead of the new one.
        Frames(14);  // back to the pool
        box.Clear();
    }
}

TEST_F(BoxViewTest, AKeyFliesToEachShownLockAndReturnsToThePoolOnceWhenItsFlightEnds) {
    Board().Get(4)->Lock(2);
    Board().Get(6)->Lock(1);
    // The redraw makes the lock objects appear; a key flies only to a lock that is shown.
    Redraw();
    ASSERT_NE(View(4).LockObj(), nullptr);
    std::shared_ptr<BoxView> packed = Pack(0, 100);
    BoxView& box = *packed;
    // One flight for each of the two locked plates.
    ASSERT_EQ(box.StartAnims.size(), 2u);
    StepSceneFrames(10);
    EXPECT_EQ(Idle("keyPrefav(Clone)"), 0u) << "still flying";

    StepSceneFrames(30);
    EXPECT_EQ(Idle("keyPrefav(Clone)"), 2u);
    // The two log texts tell apart how a key came back: the first is written when a flight ends by
    // itself, the second when it is killed on the way.
    EXPECT_EQ(log.Count("！！！！正常回收"), 2u);
    EXPECT_EQ(log.Count("！！！！OnKill"), 0u);
    // Both flights are over by now, so clearing the box must not hand their keys back a second
    // time.
    box.Clear();
    EXPECT_EQ(Idle("keyPrefav(Clone)"), 2u);
}

TEST_F(BoxViewTest, ARestartWhileKeysFlyReturnsEachKeyToThePoolExactlyOnce) {
    Board().Get(4)->Lock(3);
    Redraw();
    std::shared_ptr<BoxView> packed = Pack(0, 100);
    BoxView& box = *packed;
    ASSERT_EQ(box.StartAnims.size(), 1u);
    StepSceneFrames(8);

    Send::SendMsg(SendType::ReGame);

    // No frame runs between the message and this check: the restart kills the flight and returns
    // the key within the call itself.
    EXPECT_EQ(Idle("keyPrefav(Clone)"), 1u);
    EXPECT_EQ(log.Count("！！！！OnKill"), 1u);
    EXPECT_EQ(box.box, nullptr) << "the restart clears the box too";
    // 40 frames go well past the time at which the flight would have ended. A completion left over
    // from the killed flight would return the key again and make the count 2.
    StepSceneFrames(40);
    EXPECT_EQ(Idle("keyPrefav(Clone)"), 1u);
    EXPECT_EQ(log.Count("！！！！正常回收"), 0u);
}

}  // namespace
