// The board's plate views on the bus: redraws of RemoveFruit, AddFruit and ChessboardAllChange, the drop
// pulse, the dragged fruit, the lock badge through its counter and unlock, and the colliders of a box.
#include "SceneFixture.hpp"

#include "frame/PlayerInputMgr.hpp"
#include "platform/ui/Text.hpp"

#include <glm/geometric.hpp>

#include <array>
#include <string>
#include <vector>

namespace {

// Every test starts from a level of sixteen plates, so each view index from 0 to 15 is in play
// unless the test builds a smaller level itself. The helpers below read the views, not the model,
// so a test can change one and check the other.
class PlateViewTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        BuildLevel(16);
    }

    // The fruit model names on the view's four slots ("" for an empty slot).
    std::array<std::string, 4> Shown(int plate) {
        // A slot without a model is skipped and keeps its default empty string, so the result
        // always has four entries in slot order.
        std::array<std::string, 4> names;
        for (size_t s = 0; s < 4; ++s) {
            if (platform::GameObject* model = View(plate).FruitViews[s].Model()) {
                // These checks run on every call, so comparing names also proves that each model
                // hangs under its own slot with no offset. They are EXPECTs: a misplaced model is
                // reported and the names are still returned.
                EXPECT_EQ(model->transform().Parent(), View(plate).Poses[s]);
                EXPECT_LT(glm::length(model->transform().LocalPosition()), 1e-5f);
                names[s] = model->Name();
            }
        }
        return names;
    }
    platform::Text& Counter(int plate) {
        // Nothing is checked on the way to the text, so call this only while the plate carries a
        // badge; the badge test asserts LockObj() first.
        return *View(plate).LockObj()->transform().Find("Text")->gameObject().GetComponent<platform::Text>();
    }
    // Not the negation of CollidersOff: a plate with some colliders on and some off fails both,
    // and a plate with no colliders passes both.
    bool CollidersOn(int plate) {
        for (platform::Collider* collider : View(plate).colliders) {
            if (!collider->enabled()) {
                return false;
            }
        }
        return true;
    }
    bool CollidersOff(int plate) {
        for (platform::Collider* collider : View(plate).colliders) {
            if (collider->enabled()) {
                return false;
            }
        }
        return true;
    }
    size_t IdleBadges() {
        // A name that was never pooled counts as zero. Using find keeps the question from adding
        // an entry to the pool.
        auto idle = ObjectPool::Instance().poolDic.find("Locked(Clone)");
        return idle == ObjectPool::Instance().poolDic.end() ? 0 : idle->second.size();
    }
};

// Cherry = 0, Apple = 1, Banana = 2, Grapes = 3 (refdata/fruitname.txt).
TEST_F(PlateViewTest, MessagesRedrawThePlateFromTheModel) {
    // Writing the board's data draws nothing by itself; -1 marks an empty slot, and the views
    // catch up at Redraw().
    Board().plates[0].Fruits = {1, 2, -1, 3};
    Board().plates[15].Fruits = {0, 0, 0, -1};
    Redraw();
    EXPECT_EQ(Shown(0), (std::array<std::string, 4>{"Apple(Clone)", "Banana(Clone)", "", "Grapes(Clone)"}));
    EXPECT_EQ(Shown(15), (std::array<std::string, 4>{"Cherry(Clone)", "Cherry(Clone)", "Cherry(Clone)", ""}));

    // Each row holds a message, the plate's whole model after it, and the names expected from that
    // model. The rows build on each other: the second puts back in slot 2 the banana that the
    // first took from slot 1.
    const struct {
        SendType message;
        int plate;
        int slot;
        int fruit;
        std::array<int32_t, 4> model;
        std::array<std::string, 4> shown;
    } steps[] = {
        {SendType::RemoveFruit, 0, 1, 2, {1, -1, -1, 3}, {"Apple(Clone)", "", "", "Grapes(Clone)"}},
        {SendType::AddFruit, 0, 2, 2, {1, -1, 2, 3}, {"Apple(Clone)", "", "Banana(Clone)", "Grapes(Clone)"}},
        {SendType::RemoveFruit, 15, 0, 0, {-1, 0, 0, -1}, {"", "Cherry(Clone)", "Cherry(Clone)", ""}},
        {SendType::AddFruit,
         15,
         3,
         0,
         {-1, 0, 0, 0},
         {"", "Cherry(Clone)", "Cherry(Clone)", "Cherry(Clone)"}},
    };
    for (const auto& step : steps) {
        // The model has to be set before the message goes out, because the redraw shows what the
        // model holds at that moment.
        Board().plates[static_cast<size_t>(step.plate)].Fruits = step.model;
        // std::any gives a value back only as the exact type stored, so each number is wrapped as
        // int32_t explicitly.
        Send::SendMsg(step.message, {std::any(int32_t{step.plate}), std::any(int32_t{step.slot}),
                                     std::any(int32_t{step.fruit})});
        // Checked before the frame runs: the redraw must be finished when SendMsg returns.
        EXPECT_EQ(Shown(step.plate), step.shown) << "after message " << static_cast<int>(step.message);
        Frames(1);
    }
}

TEST_F(PlateViewTest, RedrawAllIncludesPlatesOutOfPlayAndOneMessageTouchesOnlyPlatesInPlay) {
    // Replaces the sixteen-plate level from SetUp, leaving plates 0 to 5 in play and plate 10
    // outside.
    BuildLevel(6);
    Board().plates[10].Fruits = {3, 3, 3, 3};
    Redraw();
    EXPECT_EQ(Shown(10)[0], "Grapes(Clone)");
    // Model and view are made to disagree on purpose. If the message redrew plate 10, slot 0 would
    // turn empty; the old grapes still showing prove that it was passed over.
    Board().plates[10].Fruits = {-1, 3, 3, 3};
    Send::SendMsg(SendType::RemoveFruit, {std::any(int32_t{10}), std::any(int32_t{0}), std::any(int32_t{3})});
    EXPECT_EQ(Shown(10)[0], "Grapes(Clone)") << "plate 10 is not in play: RemoveFruit leaves it";
}

TEST_F(PlateViewTest, ADroppedFruitPulsesAndTheFloatingCopyGoes) {
    Board().plates[4].Fruits = {1, -1, -1, -1};
    Redraw();
    // The slot is already empty in the model when the message is sent, so the lifted fruit's kind
    // comes from the message's third number, 1 for the apple.
    Board().plates[4].Fruits = {-1, -1, -1, -1};
    Send::SendMsg(SendType::RemoveFruit, {std::any(int32_t{4}), std::any(int32_t{0}), std::any(int32_t{1})});
    platform::GameObject* floating = HoverViewMgr::Instance().Model();
    ASSERT_NE(floating, nullptr);
    EXPECT_EQ(floating->Name(), "Apple(Clone)");
    EXPECT_FLOAT_EQ(floating->transform().LocalScale().x, 1.1f);
    // The input manager must hold this very transform, not merely a fruit of the same kind.
    EXPECT_EQ(PlayerInputMgr::Instance().DrawTr, &floating->transform());

    Board().plates[5].Fruits = {-1, 1, -1, -1};
    Send::SendMsg(SendType::AddFruit, {std::any(int32_t{5}), std::any(int32_t{1}), std::any(int32_t{1})});
    EXPECT_EQ(HoverViewMgr::Instance().Model(), nullptr) << "the floating fruit goes in the same frame";
    platform::GameObject* dropped = View(5).FruitViews[1].Model();
    ASSERT_NE(dropped, nullptr);
    // The pulse rises and falls, so the largest scale over two frames is kept rather than the
    // scale at one chosen instant. It must pass 1.1 without going over 1.2, give or take float
    // rounding.
    float peak = 0.0f;
    for (int frame = 0; frame < 2; ++frame) {
        Frames(1);
        peak = std::max(peak, dropped->transform().LocalScale().x);
    }
    EXPECT_GT(peak, 1.1f);
    EXPECT_LE(peak, 1.2f + 1e-4f);
    Seconds(0.15f);
    EXPECT_FLOAT_EQ(dropped->transform().LocalScale().x, 1.0f);
}

TEST_F(PlateViewTest, TheLiftedFruitStartsOverItsSlotAndFollowsThePointer) {
    Board().plates[9].Fruits = {-1, -1, 2, -1};
    Redraw();
    glm::vec3 slot = View(9).Poses[2]->Position();
    glm::vec2 press = ScreenOf(slot);
    // The press is fed and a frame run before the message, so the pointer already rests on the
    // slot when the fruit is lifted.
    platform::Input::FeedPointerDown(press);
    Frames(1);
    Board().plates[9].Fruits = {-1, -1, -1, -1};
    Send::SendMsg(SendType::RemoveFruit, {std::any(int32_t{9}), std::any(int32_t{2}), std::any(int32_t{2})});
    platform::GameObject* floating = HoverViewMgr::Instance().Model();
    ASSERT_NE(floating, nullptr);
    // One unit in front of the slot, towards the camera: the same screen point.
    EXPECT_LT(glm::distance(floating->transform().Position(), slot - MainCamera().Forward()), 1e-3f);
    EXPECT_LT(glm::distance(ScreenOf(floating->transform().Position()), press), 0.5f);

    // Offsets from the first press, not from the previous move; the last one brings the pointer
    // back to where it started.
    const glm::vec2 moves[] = {{60.0f, -90.0f}, {-140.0f, 200.0f}, {0.0f, 0.0f}};
    for (glm::vec2 move : moves) {
        platform::Input::FeedPointerMove(press + move);
        Frames(1);
        // Called by hand after the frame has taken in the new pointer position, so the check does
        // not depend on who else calls it.
        HoverViewMgr::Instance().KeepPos();
        EXPECT_LT(glm::distance(ScreenOf(floating->transform().Position()), press + move), 0.5f);
    }
}

TEST_F(PlateViewTest, ARemoveOfNoFruitLiftsNothing) {
    Send::SendMsg(SendType::RemoveFruit, {std::any(int32_t{2}), std::any(int32_t{0}), std::any(int32_t{-1})});
    EXPECT_EQ(HoverViewMgr::Instance().Model(), nullptr);
}

TEST_F(PlateViewTest, TheBadgeCountsDownPulsesAndShrinksAwayOnUnlock) {
    Board().plates[6].Fruits = {1, 1, 2, 2};
    Board().plates[6].Lock(3);
    Redraw();
    ASSERT_NE(View(6).LockObj(), nullptr);
    EXPECT_EQ(Counter(6).GetText(), "3");
    EXPECT_TRUE(CollidersOff(6));

    Board().plates[6].Lock(2);
    Send::SendMsg(SendType::PlateLockChange, {std::any(int32_t{6})});
    EXPECT_EQ(Counter(6).GetText(), "2");
    // This reference is used until the shrink is under way, which works because the same badge
    // stays on the plate through the count change and the start of the unlock.
    platform::Transform& badge = View(6).LockObj()->transform();
    float peak = 0.0f;
    for (int frame = 0; frame < 3; ++frame) {
        Frames(1);
        peak = std::max(peak, badge.LocalScale().x);
    }
    EXPECT_GT(peak, 1.05f);
    Seconds(0.2f);
    EXPECT_FLOAT_EQ(badge.LocalScale().x, 1.0f);

    Board().plates[6].Lock(0);
    Send::SendMsg(SendType::PlateLockChange, {std::any(int32_t{6})});
    // Input comes back as soon as the message is handled, while the badge is still visible and
    // only begins to shrink.
    EXPECT_TRUE(CollidersOn(6));
    EXPECT_EQ(View(6).LogUnlockTime, 0);
    Frames(4);
    EXPECT_LT(badge.LocalScale().x, 1.0f);
    ASSERT_NE(View(6).LockObj(), nullptr) << "still shrinking";
    Seconds(0.5f);
    EXPECT_EQ(View(6).LockObj(), nullptr);
    EXPECT_EQ(IdleBadges(), 1u);
}

TEST_F(PlateViewTest, ARedrawWhileTheBadgeShrinksReturnsItToThePoolOnce) {
    Board().plates[1].Lock(1);
    Redraw();
    Board().plates[1].Lock(0);
    Send::SendMsg(SendType::PlateLockChange, {std::any(int32_t{1})});
    // Two frames leave the shrink unfinished, so the AddFruit redraw meets a plate that is
    // unlocked but still has its badge. Both the redraw and the end of the shrink could then hand
    // it back.
    Frames(2);
    Board().plates[1].Fruits = {2, -1, -1, -1};
    Send::SendMsg(SendType::AddFruit, {std::any(int32_t{1}), std::any(int32_t{0}), std::any(int32_t{2})});
    Seconds(1.0f);
    EXPECT_EQ(View(1).LockObj(), nullptr);
    EXPECT_EQ(IdleBadges(), 1u) << "a badge listed twice would be handed to two plates";
}

TEST_F(PlateViewTest, APlateUnlockedAtItsFirstRedrawShowsNoBadge) {
    Redraw();
    for (int g = 0; g < 16; ++g) {
        EXPECT_EQ(View(g).LockObj(), nullptr);
        EXPECT_TRUE(CollidersOn(g));
    }
    // The pool must not hold even an empty entry for this effect after the first redraw.
    EXPECT_EQ(ObjectPool::Instance().poolDic.count("Effect_Upgrade(Clone)"), 0u);
}

TEST_F(PlateViewTest, ARewardedUnlockOpensThePlateWithoutALockMessage) {
    int lockMessages = 0;
    // Inside this test the name hides the fixture's Counter() helper.
    struct Counter {
        int* count;
        void On(BroadcastPayload&) { ++*count; }
    } counter{&lockMessages};
    Send::RegisterMsg(SendType::PlateLockChange, BroadcastCallBack(&counter, &Counter::On));
    Board().plates[11].Lock(4);
    Redraw();
    View(11).SeeADUnlock();
    // The listener lives on this test's stack, so it must be off the bus before the test ends. The
    // callback is built again from the same object and method to name the one registered.
    Send::UnregisterMsg(SendType::PlateLockChange, BroadcastCallBack(&counter, &Counter::On));
    EXPECT_EQ(Board().plates[11].UnlockTime(), 0);
    EXPECT_TRUE(CollidersOn(11));
    EXPECT_EQ(lockMessages, 0);
    Seconds(0.6f);
    EXPECT_EQ(View(11).LockObj(), nullptr);
}

TEST_F(PlateViewTest, ARestartStopsTheShrinkAndKeepsTheBadgeFullSize) {
    Board().plates[2].Lock(1);
    Redraw();
    Board().plates[2].Lock(0);
    Send::SendMsg(SendType::PlateLockChange, {std::any(int32_t{2})});
    Frames(3);
    platform::GameObject* badge = View(2).LockObj();
    ASSERT_NE(badge, nullptr);
    // The plate is locked again before the restart is sent, so the later redraw finds a lock and
    // has a reason to keep the badge.
    Board().plates[2].Lock(1);
    Send::SendMsg(SendType::ReGame);
    EXPECT_FLOAT_EQ(badge->transform().LocalScale().x, 1.0f);
    Seconds(1.0f);
    // Comparing pointers shows that the badge was kept, not returned to the pool and replaced by
    // another.
    ASSERT_EQ(View(2).LockObj(), badge) << "the regrow redraw finds the plate locked again";
    EXPECT_TRUE(CollidersOff(2));
}

TEST_F(PlateViewTest, APackedPlateTakesNoInputUntilItsBoxIsOver) {
    Board().plates[7].Fruits = {-1, -1, -1, -1};
    Redraw();
    Send::SendMsg(SendType::FruitBoxStart,
                  {std::any(int32_t{7}), std::any(int32_t{1}), std::any(int32_t{100})});
    EXPECT_TRUE(View(7).isEmpty());
    EXPECT_TRUE(CollidersOff(7));
    // Plate 6 is the control: starting a box on plate 7 must not switch off its neighbour.
    EXPECT_TRUE(CollidersOn(6));
    Send::SendMsg(SendType::FruitBoxOver, {std::any(int32_t{7})});
    EXPECT_TRUE(CollidersOn(7));
}

TEST_F(PlateViewTest, APlateObjectWithoutFourSlotsIsRefused) {
    platform::GameObject& bad = scene.CreateObject("BadPlate");
    platform::GameObject& holder = bad.CreateChild("FruitPos");
    for (int s = 0; s < 3; ++s) {
        holder.CreateChild("Slot");
    }
    // A view of its own, outside the board, so the refused binding leaves the sixteen real views
    // alone.
    PlateView view;
    view.SetPosAndObjData(bad, 3);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "数量不对 ChildenCount；3"));
    EXPECT_EQ(view.Obj(), nullptr);
}

TEST_F(PlateViewTest, BindingNumbersTheSlotsWithThePlateIndex) {
    for (int g = 0; g < 16; ++g) {
        for (int s = 0; s < 4; ++s) {
            auto* proxy = View(g).Poses[static_cast<size_t>(s)]->gameObject().GetComponent<ClickDataProxy>();
            ASSERT_NE(proxy, nullptr);
            EXPECT_EQ(proxy->PlateIndex, g);
            EXPECT_EQ(proxy->SelfIndex, s);
        }
    }
    auto* hidden = BoardView().Box->Poses[0]->gameObject().GetComponent<ClickDataProxy>();
    // The hidden box plate shares the slot component but carries -1, which matches no board plate
    // from 0 to 15.
    EXPECT_EQ(hidden->PlateIndex, -1);
}

}  // namespace
