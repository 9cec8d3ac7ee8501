// Animator playback: play at a normalised time, update by zero, speed, looping, cross-fades, triggers and
// exit times, layers, colour targets, re-activation and stepping inside the frame.
#include "platform/animation/Animator.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "platform/Engine.hpp"
#include "platform/animation/AnimatedColor.hpp"
#include "platform/backend/headless/HeadlessBackend.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Time.hpp"

using platform::Animator;
using platform::LogCapture;
using platform::LogLevel;

namespace {

// A colour target, named so tracks can pick it.
class ColorProbe : public platform::Cloneable<ColorProbe>, public platform::AnimatedColor {
public:
    // AddComponent passes the target name through to here; the default argument also allows a
    // probe without a name.
    explicit ColorProbe(std::string name = {}) : m_name(std::move(name)) {}
    // Starts as opaque white, so a probe that no track drives still reads 1 in each channel.
    glm::vec4 color{1.0f};

    [[nodiscard]] glm::vec4 AnimationColor() const override { return color; }
    void SetAnimationColor(glm::vec4 value) override { color = value; }
    // The view points into m_name, so it is valid only while the probe lives and keeps its name.
    [[nodiscard]] std::string_view AnimationTargetName() const override { return m_name; }

private:
    std::string m_name;
};

// Idle: the lid slides along x, looping. Open: the lid rises and tips over 2 s; "Close" fades to Hide.
// Hide (speed 2, so 0.25 s): the badge fades out and switches off, then goes back to Idle at its end.
constexpr const char* kBox = R"([{"name": "Base", "default": "Idle", "states": [
  {"name": "Idle", "length": 1, "loop": true,
   "tracks": [{"path": "Lid", "property": "position", "keys": [[0, [0, 0, 0]], [1, [10, 0, 0]]]}]},
  {"name": "Open", "length": 2,
   "tracks": [{"path": "Lid", "property": "position", "keys": [[0, [0, 10, 0]], [2, [0, 30, 0]]]},
              {"path": "Lid", "property": "rotation", "keys": [[0, [0, 0, 0]], [2, [90, 0, 0]]]}],
   "transitions": [{"trigger": "Close", "to": "Hide", "duration": 0.25}]},
  {"name": "Hide", "length": 0.5, "speed": 2,
   "tracks": [{"path": "Badge", "property": "alpha", "target": "CanvasGroup", "keys": [[0, 1], [0.5, 0]]},
              {"path": "Badge", "property": "active", "keys": [[0, true], [0.4, false]]}],
   "transitions": [{"exitTime": 1, "to": "Idle"}]}]}])";

// Parses a layers array and fails the test on any parse error, showing the first. The check is not
// fatal, so the controller is returned either way. The inner test for an empty list is needed
// because the message is built from front().
std::shared_ptr<const platform::AnimatorController> Controller(const char* layers) {
    std::vector<std::string> errors;
    auto controller = platform::ParseAnimatorController(nlohmann::json::parse(layers), "/layers", errors);
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
    return controller;
}

// Builds a box with two children and an animator that has not yet been updated. Derived fixtures
// pass other layers to the constructor.
class AnimatorPlayback : public ::testing::Test {
protected:
    explicit AnimatorPlayback(const char* layers = kBox) {
        box = &scene.CreateObject("Box");
        lid = &scene.CreateObject("Lid", &box->transform());
        badge = &scene.CreateObject("Badge", &box->transform());
        // "Image" must be added before "CanvasGroup": a colour track without a target drives the
        // first colour component, and the layer test relies on that being this one.
        image = &badge->AddComponent<ColorProbe>("Image");
        group = &badge->AddComponent<ColorProbe>("CanvasGroup");
        animator = &box->AddComponent<Animator>();
        animator->SetController(Controller(layers));
    }

    [[nodiscard]] glm::vec3 LidPosition() const { return lid->transform().LocalPosition(); }
    // While a fade runs, this names the state being faded to, not the one being left.
    [[nodiscard]] std::string Current(int layer = 0) const {
        return std::string(animator->GetCurrentAnimatorStateInfo(layer).name);
    }

    // The scene owns the objects and components; the pointers below only refer to them and are
    // filled in by the constructor.
    platform::Scene scene;
    platform::GameObject* box = nullptr;
    platform::GameObject* lid = nullptr;
    platform::GameObject* badge = nullptr;
    ColorProbe* image = nullptr;
    ColorProbe* group = nullptr;
    Animator* animator = nullptr;
};

void ExpectNear(glm::vec3 actual, glm::vec3 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-3f) << what;
}

TEST_F(AnimatorPlayback, PlayStartsAtANormalisedTimeAndUpdateByZeroPosesAtOnce) {
    // Rows run in order on one animator, and the last depends on the one before: Hide has no lid
    // track, so the lid stays at 7.5. Open at 0.5 is 1 s into 2 s, giving y 20. Idle at 1.75 wraps
    // to 0.75, giving x 7.5. Hide's length is 0.5 s / speed 2 = 0.25 s.
    const struct {
        const char* state;
        float normalizedTime;
        glm::vec3 lid;
        float length;
    } cases[] = {
        {"Idle", 0.25f, {2.5f, 0, 0}, 1.0f}, {"Open", 0.5f, {0, 20, 0}, 2.0f},
        {"Open", 1.5f, {0, 30, 0}, 2.0f},     // past the end of a one-shot: its last pose
        {"Idle", 1.75f, {7.5f, 0, 0}, 1.0f},  // a loop wraps
        {"Hide", 0.0f, {7.5f, 0, 0}, 0.25f},  // length is per pass at the state's speed; the lid is left
                                              // alone
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(animator->Play(c.state, 0, c.normalizedTime));
        platform::AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
        EXPECT_TRUE(info.IsName(c.state)) << "the new state is current before any update";
        // A state also answers to its name with the layer in front.
        EXPECT_TRUE(info.IsName(std::string("Base.") + c.state));
        EXPECT_FLOAT_EQ(info.length, c.length) << c.state;
        // The reported time is neither wrapped nor cut at 1: Idle started at 1.75 reads 1.75
        // although its pose is that of 0.75.
        EXPECT_FLOAT_EQ(info.normalizedTime, c.normalizedTime) << c.state;
        animator->Update(0.0f);
        ExpectNear(LidPosition(), c.lid, std::string(c.state) + " at " + std::to_string(c.normalizedTime));
    }
}

TEST_F(AnimatorPlayback, TimeRunsAtAnimatorSpeedTimesStateSpeed) {
    animator->Play("Open", 0, 0.0f);
    // Open raises y from 10 to 30 over 2 s, so 0.5 s gives 10 + 5 = 15.
    animator->Update(0.5f);
    EXPECT_NEAR(LidPosition().y, 15.0f, 1e-3f);
    animator->speed = 2.0f;
    // At speed 2 this step counts as 1 s. Open is then at 1.5 s, which is y 25 and normalised time
    // 0.75.
    animator->Update(0.5f);
    EXPECT_NEAR(LidPosition().y, 25.0f, 1e-3f);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.75f);
    animator->speed = 0.0f;
    animator->Update(10.0f);
    EXPECT_NEAR(LidPosition().y, 25.0f, 1e-3f) << "speed 0 holds";

    animator->speed = 1.0f;
    animator->Play("Hide", 0, 0.0f);
    // The state's speed 2 turns 0.125 s into 0.25 s on the track's keys, halfway to the last key
    // at 0.5 s, so alpha is 0.5.
    animator->Update(0.125f);  // half of Hide's 0.25 s
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
    EXPECT_NEAR(group->color.a, 0.5f, 1e-4f);
}

TEST_F(AnimatorPlayback, LoopingStatesWrapAndCountTheirLoops) {
    // Nothing was played, so the default state runs. 2.5 s is two full loops and half of a third:
    // x 5.
    animator->Update(2.5f);
    EXPECT_EQ(Current(), "Idle") << "the default state plays from the start";
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 2.5f);
    ExpectNear(LidPosition(), {5.0f, 0, 0}, "half way through the third loop");
}

TEST_F(AnimatorPlayback, CrossFadeBlendsFromTheOldPoseToTheNewState) {
    // Sets a known rotation, because the fade below starts from the lid's own angle where Idle has
    // no rotation track.
    lid->transform().SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
    animator->Update(0.0f);
    // Over half of Idle's 1 s: both states keep playing while the weight goes 0 -> 1.
    ASSERT_TRUE(animator->CrossFade("Open", 0.5f));
    EXPECT_EQ(Current(), "Open") << "the state being faded to is current";
    EXPECT_TRUE(animator->IsInTransition(0));
    animator->Update(0.0f);
    ExpectNear(LidPosition(), {0, 0, 0}, "weight 0 shows the old state");
    // The fade lasts 0.5 x Idle's 1 s = 0.5 s, so this step brings the weight to 0.25 / 0.5 = 0.5.
    animator->Update(0.25f);
    // Idle at 0.25 s: (2.5, 0, 0); Open at 0.25 s: (0, 12.5, 0); half way between.
    ExpectNear(LidPosition(), {1.25f, 6.25f, 0}, "half way");
    // Only Open turns the lid: it fades in from where the lid stood (0) to Open's 11.25 degrees.
    EXPECT_NEAR(lid->transform().LocalEulerAngles().x, 5.625f, 1e-2f);
    // Time spent fading counts for the new state: Open has now played 0.5 s of its 2 s, giving y
    // 15 and normalised time 0.25.
    animator->Update(0.25f);
    EXPECT_FALSE(animator->IsInTransition(0));
    ExpectNear(LidPosition(), {0, 15, 0}, "the fade is over");
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f);
}

TEST_F(AnimatorPlayback, CrossFadeStartsAtTheOffsetAndZeroDurationIsPlay) {
    // The last argument is the normalised start in the new state: 0.5 x 2 s = 1 s, which is y 20.
    animator->CrossFade("Open", 0.0f, 0, 0.5f);
    EXPECT_FALSE(animator->IsInTransition(0));
    animator->Update(0.0f);
    ExpectNear(LidPosition(), {0, 20, 0}, "played at once from half way");
    // Fading Open to itself restarts it with a blend, over 0.1 x 2 s = 0.2 s.
    animator->CrossFade("Open", 0.1f, 0, 0.0f);
    animator->Update(0.1f);
    // Half way through 0.2 s: the old pass at 1.1 s (y 21) and the new one at 0.1 s (y 11).
    ExpectNear(LidPosition(), {0, 16, 0}, "old pass and new pass blended");
}

TEST_F(AnimatorPlayback, AnInterruptedFadeContinuesFromThePoseOnScreen) {
    animator->CrossFade("Open", 0.5f);
    animator->Update(0.25f);
    ExpectNear(LidPosition(), {1.25f, 6.25f, 0}, "half way to Open");
    // Open's own transition: Close fades to Hide, which does not drive the lid: it stays put.
    animator->SetTrigger("Close");
    // The trigger is set, but the fade to Open is only half done, so it stays pending.
    animator->Update(0.0f);
    EXPECT_EQ(Current(), "Open") << "transitions wait for the running fade to end";
    // This step ends the fade at 0.5 s, and the same update takes the waiting trigger. The lid now
    // stands at Open's pose for 0.5 s, y 15.
    animator->Update(0.25f);
    EXPECT_EQ(Current(), "Hide");
    // Interrupts the fade from Open to Hide that has only just begun, so the blend has to start
    // from the lid's present pose.
    animator->CrossFade("Idle", 1.0f);  // 0.25 s, from Hide
    animator->Update(0.125f);
    EXPECT_TRUE(animator->IsInTransition(0));
    // Idle at 0.125 s is (1.25, 0, 0); the lid stood at Open's end-of-fade pose (0, 15, 0).
    ExpectNear(LidPosition(), {0.625f, 7.5f, 0}, "blended from the frozen pose");
}

TEST_F(AnimatorPlayback, TriggersFireTheirTransitionsAndStaySetUntilUsed) {
    LogCapture log;
    animator->SetTrigger("Close");
    animator->Update(0.1f);
    EXPECT_EQ(Current(), "Idle") << "Idle has no transition on Close";
    EXPECT_TRUE(animator->GetTrigger("Close")) << "an unused trigger stays set";
    // Close is still set from before, so entering Open is enough for its transition to fire, even
    // on an update by zero.
    animator->Play("Open");
    animator->Update(0.0f);
    EXPECT_EQ(Current(), "Hide");
    EXPECT_TRUE(animator->IsInTransition(0));
    EXPECT_FALSE(animator->GetTrigger("Close")) << "the transition took it";

    animator->Play("Open");
    animator->SetTrigger("Close");
    // Reset before any update, the trigger is gone when transitions are next looked at, so Open
    // stays.
    animator->ResetTrigger("Close");
    animator->Update(0.0f);
    EXPECT_EQ(Current(), "Open");

    // No transition in the controller names "Shut", so it is not stored; the warning makes a
    // misspelt trigger visible.
    animator->SetTrigger("Shut");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Animator on 'Box': no transition uses trigger 'Shut'"));
    EXPECT_FALSE(animator->GetTrigger("Shut"));
}

TEST_F(AnimatorPlayback, ExitTimeTransitionsFireAtTheirNormalisedTime) {
    animator->Play("Hide");
    animator->Update(0.15f);  // normalised 0.6: alpha 0.4, still on (the switch is at 0.8)
    EXPECT_TRUE(badge->ActiveSelf());
    EXPECT_NEAR(group->color.a, 0.4f, 1e-4f);
    EXPECT_FLOAT_EQ(image->color.a, 1.0f) << "the track names the CanvasGroup target";
    // In all 0.225 s of Hide's 0.25 s. The active track's switch at 0.4 s of 0.5 s, normalised
    // 0.8, has passed, but the exit time of 1 has not.
    animator->Update(0.075f);  // normalised 0.9
    EXPECT_FALSE(badge->ActiveSelf()) << "active tracks switch objects off";
    EXPECT_EQ(Current(), "Hide");
    // Completes the 0.25 s, so the exit transition fires without a trigger.
    animator->Update(0.025f);
    EXPECT_EQ(Current(), "Idle") << "exit time 1 reached";
}

TEST_F(AnimatorPlayback, RebindAndReactivationGoBackToTheDefaultState) {
    animator->Play("Open", 0, 0.5f);
    animator->SetTrigger("Close");
    // No update follows, so the state, the cleared trigger and the pose checked below are the work
    // of this call alone.
    animator->Rebind();
    EXPECT_EQ(Current(), "Idle");
    EXPECT_FALSE(animator->GetTrigger("Close"));
    ExpectNear(LidPosition(), {0, 0, 0}, "Rebind applies the default pose at once");

    animator->Play("Open", 0, 0.5f);
    // keepStateOnDisable has not been set yet, so switching the object off and on drops Open.
    box->SetActive(false);
    box->SetActive(true);
    EXPECT_EQ(Current(), "Idle") << "re-activation restarts the default state";
    ExpectNear(LidPosition(), {0, 0, 0}, "and shows it before the next frame");

    box->SetActive(false);
    // A request made while the object is off must outlast the restart that re-activation would
    // otherwise cause.
    animator->Play("Open", 0, 0.5f);
    box->SetActive(true);
    EXPECT_EQ(Current(), "Open") << "a Play made while off is kept";

    // With this set, re-activation leaves the current state alone. The animator is still in Open
    // from the step above.
    animator->keepStateOnDisable = true;
    box->SetActive(false);
    box->SetActive(true);
    EXPECT_EQ(Current(), "Open");
}

TEST_F(AnimatorPlayback, UnknownStatesAndLayersAreLoggedAndChangeNothing) {
    LogCapture log;
    animator->Play("Open");
    EXPECT_FALSE(animator->Play("Opne"));
    // The state exists but layer 3 does not, and the warning names the layer asked for. The calls
    // without a layer report -1, which stands for a search through the layers.
    EXPECT_FALSE(animator->Play("Idle", 3));
    EXPECT_FALSE(animator->CrossFade("Opne", 0.2f));
    EXPECT_EQ(Current(), "Open");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Animator on 'Box': no state 'Opne' on layer -1"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Animator on 'Box': no state 'Idle' on layer 3"));
    // Asking about a missing layer gives an info marked invalid with length 0, so callers can test
    // valid before using the rest.
    EXPECT_FALSE(animator->GetCurrentAnimatorStateInfo(3).valid);
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(3).length, 0.0f);
}

// Two layers drive the lid: the later one wins where both do.
constexpr const char* kLayered = R"([
  {"name": "Base", "states": [{"name": "Slide", "length": 1, "tracks": [
      {"path": "Lid", "property": "position", "keys": [[0, [0, 0, 0]], [1, [10, 0, 0]]]},
      {"path": "Lid", "property": "scale", "keys": [[0, [2, 2, 2]]]}]}]},
  {"name": "Overlay", "default": "Rest", "states": [
      {"name": "Rest", "length": 0},
      {"name": "Lift", "length": 1, "tracks": [
          {"path": "Lid", "property": "position", "interpolation": "step",
           "keys": [[0, [0, 1, 0]], [0.5, [0, 2, 0]]]},
          {"path": "Badge", "property": "color", "keys": [[0, "#FF0000"], [1, [0, 0, 1, 0.5]]]},
          {"path": "Badge", "property": "color", "target": "CanvasGroup", "interpolation": "smooth",
           "keys": [[0, [0, 0, 0, 0]], [1, [1, 1, 1, 1]]]}]}]}])";

// Runs the same objects with the two-layer controller in place of kBox.
class AnimatorLayers : public AnimatorPlayback {
protected:
    AnimatorLayers() : AnimatorPlayback(kLayered) {}
};

TEST_F(AnimatorLayers, LaterLayersOverrideAndEachKeepsItsOwnState) {
    // Slide is halfway, so x is 5. Rest has no tracks and leaves the base layer's pose visible.
    animator->Update(0.5f);
    ExpectNear(LidPosition(), {5, 0, 0}, "the resting overlay drives nothing");
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(1).normalizedTime, 1.0f)
        << "a zero-length state reads 1";
    ASSERT_TRUE(animator->Play("Lift"));  // layer -1: the first layer that has it
    EXPECT_EQ(Current(1), "Lift");
    EXPECT_EQ(Current(0), "Slide");
    // Slide alone would put x at 7.5, but Lift sets the whole position, and its step track holds
    // the first key until 0.5 s. The colour is a quarter of the way: red 1 - 0.25 = 0.75, alpha 1
    // - 0.25 x 0.5 = 0.875. The smooth track gives 0.25² x (3 - 2 x 0.25) = 0.15625.
    animator->Update(0.25f);
    ExpectNear(LidPosition(), {0, 1, 0}, "the overlay wins; step keys hold");
    ExpectNear(lid->transform().LocalScale(), {2, 2, 2}, "what only the base drives still shows");
    EXPECT_NEAR(image->color.r, 0.75f, 1e-4f) << "no target: the first colour component";
    EXPECT_NEAR(image->color.a, 0.875f, 1e-4f);
    EXPECT_NEAR(group->color.r, 0.15625f, 1e-4f) << "smooth keys ease in";
    // Lift is now exactly at 0.5 s, and a step key counts from its own time on.
    animator->Update(0.25f);
    ExpectNear(LidPosition(), {0, 2, 0}, "the step key at 0.5 s");
    EXPECT_EQ(animator->GetLayerIndex("Overlay"), 1);
    EXPECT_EQ(animator->LayerCount(), 2);
}

TEST(AnimatorBinding, AMissingChildIsLoggedOnceAndTheOtherTracksStillPlay) {
    platform::Scene scene;
    platform::GameObject& root = scene.CreateObject("Window");
    platform::GameObject& panel = scene.CreateObject("Panel", &root.transform());
    Animator& animator = root.AddComponent<Animator>();
    // Of the three tracks, the first names a child that does not exist and the second needs a
    // colour component that Panel lacks. Only the last can play, and it must not be held up by the
    // others.
    animator.SetController(
        Controller(R"([{"name": "Base", "states": [{"name": "Show", "length": 1, "tracks": [
        {"path": "Pnael", "property": "scale", "keys": [[0, [0, 0, 0]], [1, [1, 1, 1]]]},
        {"path": "Panel", "property": "alpha", "keys": [[0, 0], [1, 1]]},
        {"path": "Panel", "property": "scale", "keys": [[0, [0, 0, 0]], [1, [2, 2, 2]]]}]}]}])"));
    // Begins after SetController, so the messages counted below come from the updates and the
    // Rebind.
    LogCapture log;
    animator.Update(0.5f);
    animator.Rebind();  // as a window does on every open
    // Rebind took Show back to its start, so this reaches 0.75 s and a scale of 2 x 0.75 = 1.5.
    // The missing child must not be reported again.
    animator.Update(0.75f);
    EXPECT_EQ(log.Count("no child 'Pnael'"), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "Animator on 'Window': no child 'Pnael'; its scale tracks are skipped"));
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "Animator on 'Window': 'Panel' has no colour target; its alpha"));
    EXPECT_NEAR(panel.transform().LocalScale().x, 1.5f, 1e-4f);
}

TEST(AnimatorFrame, StepsInTheComponentUpdateOnScaledOrUnscaledTime) {
    // Each frame lasts 0.25 s, so the expected positions follow from the number of frames alone.
    platform::HeadlessBackend backend({{540, 960}, 0.25f});
    platform::Engine engine(backend);
    platform::Scene& scene = engine.GetScene();
    std::vector<platform::Transform*> lids;
    std::vector<Animator*> animators;
    // Order matters: index 0 is the animator on scaled time, index 1 the one on unscaled time.
    for (bool unscaled : {false, true}) {
        platform::GameObject& root = scene.CreateObject(unscaled ? "Unscaled" : "Scaled");
        lids.push_back(&scene.CreateObject("Lid", &root.transform()).transform());
        Animator& animator = root.AddComponent<Animator>();
        animator.SetController(Controller(R"([{"name": "Base", "states": [{"name": "Move", "length": 10,
            "tracks": [{"path": "Lid", "property": "position", "keys": [[0, [0, 0, 0]], [10, [10, 0, 0]]]}]}]}])"));
        animator.unscaledTime = unscaled;
        animators.push_back(&animator);
    }
    engine.Frame();  // Start; the first Update steps by this frame's 0.25 s
    // Two frames make 0.5 s, and the lid moves 1 unit per second, so x is 0.5.
    engine.Frame();
    EXPECT_NEAR(lids[0]->LocalPosition().x, 0.5f, 1e-4f);
    // The next two frames add 0.5 s of unscaled time and no scaled time, so only the second lid
    // moves on, to x 1.
    platform::Time::SetTimeScale(0.0f);
    engine.Frame();
    engine.Frame();
    EXPECT_NEAR(lids[0]->LocalPosition().x, 0.5f, 1e-4f) << "paused with the game";
    EXPECT_NEAR(lids[1]->LocalPosition().x, 1.0f, 1e-4f) << "windows animate on unscaled time";
    // The time scale is static and outlives this engine, so it is put back for tests that run
    // later in the same program. The checks above are not fatal, so a failed one does not skip
    // this line.
    platform::Time::SetTimeScale(1.0f);
}

}  // namespace
