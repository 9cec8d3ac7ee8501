// Animators authored in templates: a good one copies with a shared controller and plays per copy; a bad
// one is refused with the file and the JSON path of the problem.
#include "platform/animation/Animator.hpp"

#include <gtest/gtest.h>

#include <string>

#include "platform/animation/AnimationRegistry.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"
#include "platform/resources/ComponentRegistry.hpp"
#include "platform/resources/Template.hpp"

using platform::Animator;
using platform::LogCapture;
using platform::LogLevel;
using platform::Template;

namespace {

// Shares one registry and one box-shaped template between the good and the bad cases, so that only
// the animator's own fields differ.
class AnimatorTemplate : public ::testing::Test {
protected:
    // The registry member is already built when this body runs. Registering first lets Parse
    // recognise the "Animator" type.
    AnimatorTemplate() { platform::RegisterAnimationComponents(registry); }

    // Takes the animator's JSON members without outer braces or a trailing comma and places them
    // after "type". The animator is the root's first component, which is why the errors below
    // start at /components/0. Lid and Badge exist so that tracks have children to name.
    std::unique_ptr<Template> Parse(const std::string& animatorFields) {
        std::string text = R"({"name": "Box", "children": [{"name": "Lid"}, {"name": "Badge"}],
            "components": [{"type": "Animator", )" +
                           animatorFields + "}]}";
        return Template::Parse(text, "templates/Box.json", registry, "templates/Box");
    }

    platform::ComponentRegistry registry;
};

// The "Box" state gives no length, so its last key at 0.3 s decides it. "Idle" has no tracks and
// leaves the lid as it stands, which makes an unplayed copy easy to tell from a played one.
constexpr const char* kGood = R"("speed": 1.5, "unscaledTime": true, "layers": [{"name": "Base",
    "default": "Idle", "states": [
      {"name": "Idle", "length": 1, "loop": true},
      {"name": "Box", "tracks": [{"path": "Lid", "property": "rotation",
                                  "keys": [[0, [0, 0, 0]], [0.3, [90, 0, 0]]]}],
       "transitions": [{"trigger": "Close", "to": "Idle", "duration": 0.1}]}]}])";

TEST_F(AnimatorTemplate, CopiesShareTheClipsAndPlayOnTheirOwn) {
    std::unique_ptr<Template> prototype = Parse(kGood);
    ASSERT_NE(prototype, nullptr);
    // The prototype's own animator is read first, to show that the authored fields arrived before
    // any copy is made.
    const Animator* original = prototype->Root().GetComponent<Animator>();
    ASSERT_NE(original, nullptr);
    EXPECT_FLOAT_EQ(original->speed, 1.5f);
    EXPECT_TRUE(original->unscaledTime);

    platform::Scene scene;
    // Two copies are needed: one is played and the other must not notice.
    platform::GameObject* first = scene.Instantiate(*prototype);
    platform::GameObject* second = scene.Instantiate(*prototype);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    Animator* a = first->GetComponent<Animator>();
    Animator* b = second->GetComponent<Animator>();
    // Compares pointers, not contents: copying must hand on the same controller object instead of
    // building another.
    EXPECT_EQ(a->Controller(), b->Controller()) << "one controller for every copy";
    EXPECT_EQ(a->Controller(), original->Controller());

    // Normalised time 1 means the end of the state, here 1 x 0.3 s, where the last key holds 90
    // degrees. The update by zero then applies that pose without moving time on.
    a->Play("Box", 0, 1.0f);
    a->Update(0.0f);
    // The length is taken from the last key when the state gives none (0.3 s, the game waits for it).
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).length, 0.3f);
    // Tipped 90 degrees about x: the lid's +z now points down.
    EXPECT_NEAR(first->Find("Lid")->transform().Forward().y, -1.0f, 1e-4f);
    // The controller is shared but the playback state is not, so this copy is still in the layer's
    // default state.
    EXPECT_TRUE(b->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    EXPECT_NEAR(second->Find("Lid")->transform().Forward().z, 1.0f, 1e-4f) << "the other copy is untouched";
}

// Holds one faulty animator and the message it must cause. The name ends up in the test's name, so
// it must be unique and made of letters and digits.
struct BadAnimator {
    const char* name;
    const char* fields;
    const char* error;  // logged after "templates/Box.json: /components/0"
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one the fixture already has.
class BadAnimatorTemplate : public AnimatorTemplate, public ::testing::WithParamInterface<BadAnimator> {};

TEST_P(BadAnimatorTemplate, IsRefusedNamingTheJsonPath) {
    // Must exist before Parse runs, or the error would be logged unseen.
    LogCapture log;
    EXPECT_EQ(Parse(GetParam().fields), nullptr);
    // The error field holds only the tail of the path, so a change to the file name or to the
    // component's place in Parse has to be repeated here.
    std::string expected = std::string("templates/Box.json: /components/0") + GetParam().error;
    EXPECT_TRUE(log.Contains(LogLevel::Error, expected))
        << "expected: " << expected
        << "\nfirst line: " << (log.Entries().empty() ? "" : log.Entries()[0].text);
}

// Indexes in the paths count from 0, and a key is a pair of time and value. So keys/1/0 is the
// time of the second key and keys/0/1 the value of the first. In KeyBeyondLength the second key
// stands at 0.9 s in a state of 0.6 s, so its time is named. Misspelt fields, such as "lenght",
// are reported under the spelling found in the text, so they are refused instead of ignored.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadAnimatorTemplate,
    ::testing::Values(
        BadAnimator{"NoLayers", R"("speed": 1)", "/layers: missing field"},
        BadAnimator{"UnknownAnimatorField",
                    R"("loop": true, "layers": [{"name": "L", "states": [{"name": "S"}]}])",
                    "/loop: unknown field"},
        BadAnimator{"KeyBeyondLength",
                    R"("layers": [{"name": "Base", "states": [{"name": "Box", "length": 0.6, "tracks": [
                        {"path": "Lid", "property": "rotation", "keys": [[0, [0, 0, 0]], [0.9, [90, 0, 0]]]}]}]}])",
                    "/layers/0/states/0/tracks/0/keys/1/0: time 0.9 is beyond the state's length 0.6"},
        BadAnimator{"KeysOutOfOrder",
                    R"("layers": [{"name": "Base", "states": [{"name": "Box", "tracks": [
                        {"path": "Lid", "property": "scale", "keys": [[0.5, [1, 1, 1]], [0.2, [0, 0, 0]]]}]}]}])",
                    "/layers/0/states/0/tracks/0/keys/1/0: key times must increase"},
        BadAnimator{"WrongValueShape",
                    R"("layers": [{"name": "Base", "states": [{"name": "Box", "tracks": [
                        {"path": "Lid", "property": "position", "keys": [[0, [1, 2]]]}]}]}])",
                    "/layers/0/states/0/tracks/0/keys/0/1: expected an array of 3 numbers"},
        BadAnimator{"AlphaNeedsANumber",
                    R"("layers": [{"name": "Base", "states": [{"name": "Box", "tracks": [
                        {"path": "Badge", "property": "alpha", "keys": [[0, "half"]]}]}]}])",
                    "/layers/0/states/0/tracks/0/keys/0/1: expected a number"},
        BadAnimator{"UnknownProperty",
                    R"("layers": [{"name": "Base", "states": [{"name": "Box", "tracks": [
                        {"path": "Lid", "property": "rotaton", "keys": [[0, [0, 0, 0]]]}]}]}])",
                    "/layers/0/states/0/tracks/0/property: expected one of position, scale, rotation, alpha, "
                    "color, active"},
        BadAnimator{"TargetOnATransformTrack",
                    R"("layers": [{"name": "Base", "states": [{"name": "Box", "tracks": [
                        {"path": "Lid", "property": "scale", "target": "Image", "keys": [[0, [1, 1, 1]]]}]}]}])",
                    "/layers/0/states/0/tracks/0/target: only alpha and color tracks take a target"},
        BadAnimator{"MisspeltStateField",
                    R"("layers": [{"name": "Base", "states": [{"name": "Box", "lenght": 1}]}])",
                    "/layers/0/states/0/lenght: unknown field"},
        BadAnimator{"DuplicateState",
                    R"("layers": [{"name": "Base", "states": [{"name": "Box"}, {"name": "Box"}]}])",
                    "/layers/0/states/1/name: another state of this layer is called 'Box'"},
        BadAnimator{"MissingDefault",
                    R"("layers": [{"name": "Base", "default": "Closed", "states": [{"name": "Box"}]}])",
                    "/layers/0/default: no state 'Closed' in this layer"},
        BadAnimator{"TransitionToNowhere",
                    R"("layers": [{"name": "Base", "states": [{"name": "Show", "transitions": [
                        {"trigger": "Close", "to": "Hid"}]}, {"name": "Hide"}]}])",
                    "/layers/0/states/0/transitions/0/to: no state 'Hid' in layer 'Base'"},
        BadAnimator{
            "TransitionWithoutCondition",
            R"("layers": [{"name": "Base", "states": [{"name": "Show", "transitions": [{"to": "Show"}]}]}])",
            "/layers/0/states/0/transitions/0: a transition needs a trigger, an exitTime or both"},
        BadAnimator{"StandingStill",
                    R"("layers": [{"name": "Base", "states": [{"name": "Show", "speed": 0}]}])",
                    "/layers/0/states/0/speed: must be > 0"},
        BadAnimator{"EmptyLayer", R"("layers": [{"name": "Base", "states": []}])",
                    "/layers/0/states: a layer needs at least one state"}),
    [](const ::testing::TestParamInfo<BadAnimator>& param) { return std::string(param.param.name); });

}  // namespace
