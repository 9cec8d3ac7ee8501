// The small effect pieces: the progress bar's fill easing, the delayed return to the pool, the spin, the
// sideways separation, and the freeze overlay of the main window.
#include "scene/EffectComponents.hpp"

#include "frame/ObjectPool.hpp"
#include "frame/ToolMgr.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/core/Log.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/resources/Resources.hpp"
#include "platform/ui/Image.hpp"
#include "scene/MainSceneEffectProxy.hpp"
#include "scene/RecycleProxy.hpp"
#include "scene/RotateProxy.hpp"
#include "scene/SimulateCollider.hpp"
#include "scene/SliderAnim.hpp"
#include "support/HeadlessGame.hpp"
#include "support/TestSupport.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace {

// Starts each test with a new pool and with frames of 0.25 s, so four frames make one second in
// the counts below.
class EffectComponentsTest : public testsupport::HeadlessGame {
protected:
    // An instance of a template written for the test ("templates/<name>.json" under a throw-away root).
    platform::GameObject* FromTemplate(const std::string& name, std::string_view json) {
        std::filesystem::create_directories(m_root.Path() / "templates");
        testsupport::WriteRaw(m_root.Path() / "templates" / (name + ".json"), json);
        // The resource root points at the throw-away folder only for this one load and is set back
        // right after it, so everything loaded later comes from the real assets. The result can be
        // null, so callers check it.
        platform::Resources::SetRoot(m_root.Path());
        platform::GameObject* object = ObjectPool::Instance().Get(name, false);
        platform::Resources::SetRoot(testsupport::AssetRoot());
        return object;
    }

    // Quarter-second frames, as the frame tests have.
    EffectComponentsTest() : HeadlessGame(0.25f) {}

    void SetUp() override {
        ObjectPool::Instance().Init();
        engine.Frame();
    }

    testsupport::TempDir m_root;
};

TEST_F(EffectComponentsTest, TheBarEasesToItsGoalExactlyWithinOneSecondWithoutOvershooting) {
    auto& bar = scene.CreateObject("Bar").AddComponent<platform::Image>();
    bar.SetFillAmount(0.0f);
    SliderAnim slider(&bar);
    slider.SetProcess(0.5f);
    float last = 0.0f;
    // Four frames are the whole second. The fill has to rise in each of them, may touch the goal
    // but not pass it, and must sit on it at the end.
    for (int i = 0; i < 4; ++i) {
        engine.Frame();
        slider.Update();
        EXPECT_GT(bar.FillAmount(), last);
        EXPECT_LE(bar.FillAmount(), 0.5f);
        last = bar.FillAmount();
    }
    EXPECT_FLOAT_EQ(bar.FillAmount(), 0.5f);

    // A new goal starts its second again, also downwards.
    slider.SetProcess(0.25f);
    engine.Frame();
    slider.Update();
    EXPECT_LT(bar.FillAmount(), 0.5f);
    EXPECT_GT(bar.FillAmount(), 0.25f);
    // With the frame above these three complete the second for the new goal, which starts from the
    // fill reached before, 0.5, and not from zero.
    for (int i = 0; i < 3; ++i) {
        engine.Frame();
        slider.Update();
    }
    EXPECT_FLOAT_EQ(bar.FillAmount(), 0.25f);
}

TEST_F(EffectComponentsTest, WorkReturnsTheObjectToThePoolOnTheFirstFrameAtOrAfterItsTime) {
    auto& proxy = scene.CreateObject("Spark").AddComponent<RecycleProxy>();
    // Switched off by hand, to show that the component neither wakes nor returns its object before
    // work is called.
    proxy.gameObject().SetActive(false);
    Frames(2);
    EXPECT_FALSE(proxy.gameObject().ActiveSelf()) << "idle until work";

    proxy.work(1.5f);
    EXPECT_TRUE(proxy.gameObject().ActiveSelf());
    Frames(5);  // 1.25 s
    EXPECT_TRUE(proxy.gameObject().ActiveSelf());
    // The sixth frame lands exactly on 1.5 s, and reaching the time is enough; the object does not
    // wait for a frame beyond it.
    engine.Frame();  // 1.5 s
    EXPECT_FALSE(proxy.gameObject().ActiveSelf());
    EXPECT_FALSE(proxy.canUse);
    // The pool key is plain "Spark", since the object was made in the scene and not cloned from a
    // template. Checking the key first keeps at() below from throwing.
    ASSERT_EQ(ObjectPool::Instance().poolDic.count("Spark"), 1u);
    EXPECT_EQ(ObjectPool::Instance().poolDic.at("Spark").size(), 1u);
}

TEST_F(EffectComponentsTest, TemplatesSetTheSpinAndTheWaitAndTheSpinTurnsAboutTheLocalAxes) {
    platform::GameObject* spinner = FromTemplate(
        "Spinner", R"({"name": "Spinner", "components": [{"type": "RotateProxy", "speed": [0, 90, 0]},
                                   {"type": "RecycleProxy", "waitTime": 3}]})");
    ASSERT_NE(spinner, nullptr);
    ASSERT_NE(spinner->GetComponent<RecycleProxy>(), nullptr);
    EXPECT_FLOAT_EQ(spinner->GetComponent<RecycleProxy>()->waitTime, 3.0f);

    Frames(4);  // four steps of 0.25 s at 90 degrees per second
    // 4 x 0.25 s x 90 degrees per second is a quarter turn about y.
    EXPECT_NEAR(spinner->transform().LocalEulerAngles().y, 90.0f, 0.01f);
}

TEST_F(EffectComponentsTest, TouchingObjectsSeparateAlongXAwayFromEachOther) {
    auto& right = scene.CreateObject("Right");
    // An offset of 0.2 lets the two boxes overlap and also sets the direction: the object with the
    // component stands on the +x side, so it is pushed further to +x.
    right.transform().SetPosition({0.2f, 0.0f, 0.0f});
    right.AddComponent<platform::BoxCollider>().isTrigger = true;
    right.AddComponent<SimulateCollider>();
    auto& left = scene.CreateObject("Left");
    left.AddComponent<platform::BoxCollider>();
    log.Clear();  // from here on

    Frames(2);
    // The push is 1 unit per second, 0.25 in a frame: from 0.2 to 0.45 and then 0.7. The boxes
    // must still touch after the first step for the second one to happen.
    EXPECT_NEAR(right.transform().Position().x, 0.2f + 2 * 0.25f, 1e-4f);
    EXPECT_FLOAT_EQ(left.transform().Position().x, 0.0f) << "only the object with the component moves";
    EXPECT_GE(log.Count("出发触发"), 2u);
}

TEST_F(EffectComponentsTest, TheFreezeOverlayTintsTheImageAndPlaysTheIceStatesOnLayerTwo) {
    // The states sit on the third layer, index 2, because the overlay addresses that layer by
    // number. The image starts inactive, so the check below shows that building the overlay
    // switches it on.
    platform::GameObject* window = FromTemplate("Main", R"({"name": "Main",
        "components": [{"type": "Animator", "layers": [{"name": "Base", "states": [{"name": "Idle"}]},
            {"name": "Panel", "states": [{"name": "Idle"}]},
            {"name": "Ice", "states": [{"name": "NoIce", "length": 0.5}, {"name": "ice", "length": 0.5}]}]}],
        "children": [{"name": "Root", "children": [{"name": "Image", "active": false, "rect": {},
                     "components": [{"type": "Image"}]}]}]})");
    ASSERT_NE(window, nullptr);
    auto* animator = window->GetComponent<platform::Animator>();

    MainSceneEffectProxy overlay(*window);
    ASSERT_NE(overlay.image, nullptr);
    EXPECT_TRUE(overlay.image->gameObject().ActiveSelf());

    overlay.SetFreezeEffect();
    // Freezing sets plain white, which leaves the picture's own colours as they are; stopping sets
    // the red tint checked below.
    EXPECT_EQ(overlay.image->Color(), glm::vec4(1.0f));
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(2).IsName("ice"));

    overlay.StopFreezeEffect();
    EXPECT_EQ(overlay.image->Color(), ToolMgr::Instance().HexToColor("#A84A50"));
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(2).IsName("NoIce"));

    // Freezes again first, so that the state seen after SwitchGameState(true) comes from that call
    // and not from the stop above.
    overlay.SetFreezeEffect();
    overlay.SwitchGameState(true);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(2).IsName("NoIce"));
}

TEST_F(EffectComponentsTest, AMainWindowWithoutAnAnimatorOnlyLogs) {
    log.Clear();  // from here on
    platform::GameObject& window = scene.CreateObject("Main");
    // This window has neither an Animator nor the image child. The constructor logs the missing
    // Animator and leaves image null, and both effect calls have to return without using either.
    MainSceneEffectProxy overlay(window);
    EXPECT_TRUE(log.Contains("IceAnimator == null"));
    overlay.SetFreezeEffect();
    overlay.StopFreezeEffect();
    EXPECT_EQ(overlay.image, nullptr);
}

}  // namespace
