// The frame function over the headless backend: step order, and what each step sees of time and input.
#include "platform/Engine.hpp"

#include <gtest/gtest.h>

#include "SceneProbe.hpp"
#include "platform/backend/headless/HeadlessBackend.hpp"
#include "platform/core/Application.hpp"
#include "platform/core/Screen.hpp"
#include "platform/core/Time.hpp"
#include "platform/input/Input.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/routine/RoutineHost.hpp"
#include "platform/tween/TweenManager.hpp"

using scenetest::Journal;
using scenetest::Probe;

namespace {

// Notes each trigger-stay it is told of, to place the physics step in the frame.
class StayNote : public platform::Cloneable<StayNote>, public platform::TriggerListener {
public:
    // The journal is borrowed, so it has to outlive the component.
    explicit StayNote(Journal& journal) : m_journal(&journal) {}
    void OnTriggerStay(platform::Collider&) override { m_journal->Add("stay"); }

private:
    Journal* m_journal;
};

class CoreFrame : public ::testing::Test {
protected:
    // The body runs before the members are destroyed, so a tween whose callback captures this
    // fixture is gone while journal and engine still exist.
    ~CoreFrame() override { platform::KillAllTweens(); }

    // Declared first and so destroyed last: probes in the engine's scene can still write to it
    // while the scene is torn down. The backend likewise precedes the engine that refers to it.
    Journal journal;
    // A 320 by 480 screen and 0.25 s a frame; a quarter is exact in binary, so frame times add up
    // without rounding.
    platform::HeadlessBackend backend{{{320, 480}, 0.25f}};
    platform::Engine engine{backend};
    platform::Scene& scene = engine.GetScene();
};

// Each step leaves one word in the journal, and the joined text is then compared with the expected
// order.
TEST_F(CoreFrame, StepsRunInTheFixedOrder) {
    Probe& probe = scene.CreateObject("entry").AddComponent<Probe>(journal, "e");
    // Start runs inside the first Frame, so a hook set after AddComponent is still in time, and
    // the tween begun here is already stepped in frame 1.
    probe.onStart = [this](Probe& self) {
        platform::TweenTo<float>([] { return 0.0f; }, [](const float&) {}, 1.0f, 10.0f)
            .SetTarget(self.Watch())
            .OnUpdate([this] { journal.Add("tween"); });
    };
    probe.onUpdate = [this](Probe&) { journal.Add("frame " + std::to_string(platform::Time::FrameCount())); };
    probe.gameObject().AddComponent<platform::BoxCollider>().isTrigger = true;
    probe.gameObject().AddComponent<StayNote>(journal);
    // Neither box is moved, so the two overlap from the start; one being a trigger, the physics
    // step reports a stay in both frames.
    scene.CreateObject("overlapping").AddComponent<platform::BoxCollider>();
    auto& host = probe.gameObject().AddComponent<platform::RoutineHost>();
    // The routine waits before its first note, so each "routine" marks a resumption by a frame and
    // not the start of the routine.
    host.StartRoutine(platform::MakeRoutine([this]() -> platform::Routine {
        for (;;) {
            co_await platform::NextFrame();
            journal.Add("routine");
        }
    }));
    // Destroying in frame 2's late update shows when objects are freed: OnDisable and OnDestroy
    // come after LateUpdate but within the same Frame call.
    probe.onLateUpdate = [this](Probe& self) {
        if (platform::Time::FrameCount() == 2) {
            scene.Destroy(&self.gameObject());
        }
    };
    // Drops whatever the set-up recorded, so the expected text can begin at Start.
    journal.Clear();
    engine.Frame();
    backend.RaiseFocus(false);
    engine.Frame();
    EXPECT_EQ(journal.Joined(),
              "e.Start e.Update frame 1 stay routine tween e.LateUpdate "
              "e.Unfocus e.Update frame 2 stay routine tween e.LateUpdate e.OnDisable e.OnDestroy");
}

TEST_F(CoreFrame, UpdateSeesThisFramesTimeAndInput) {
    // At 4 frames a second, 0.5 s is frame 2 and 0.75 s is frame 3.
    backend.SetScript(platform::InputScript::Parse("0.5 down 10 20\n0.75 up 30 40\n", "test"));
    std::vector<std::string> seen;
    Probe& probe = scene.CreateObject("reader").AddComponent<Probe>(journal, "r");
    probe.recordFrames = false;
    // Builds "frame:time flags x,y"; substr keeps four characters, so "0.250000" becomes "0.25".
    probe.onUpdate = [&seen](Probe&) {
        glm::vec2 at = platform::Input::PointerPosition();
        seen.push_back(std::to_string(platform::Time::FrameCount()) + ":" +
                       std::to_string(platform::Time::UnscaledTimeSinceStart()).substr(0, 4) +
                       (platform::Input::PointerDown() ? " down" : "") +
                       (platform::Input::PointerUp() ? " up" : "") +
                       (platform::Input::PointerHeld() ? " held" : "") + " " + std::to_string(int(at.x)) +
                       "," + std::to_string(int(at.y)));
    };
    engine.Run(4);
    // The press is down and held in the same frame; the release frame is up and no longer held.
    // Both edges last one frame, while the position stays at 30,40 in frame 4.
    EXPECT_EQ(seen, (std::vector<std::string>{"1:0.25 0,0", "2:0.50 down held 10,20", "3:0.75 up 30,40",
                                              "4:1.00 30,40"}));
    EXPECT_EQ(platform::Screen::Size(), glm::ivec2(320, 480));
}

TEST_F(CoreFrame, QuitFromTheBackendEndsTheLoopAfterOneQuitHook) {
    scene.CreateObject("entry").AddComponent<Probe>(journal, "e").recordFrames = false;
    backend.SetScript(platform::InputScript::Parse("1.0 quit\n", "test"));
    // With 0 there is no frame limit, so the script's quit has to end the loop. The result counts
    // finished frames: 0.25, 0.50 and 0.75 s.
    EXPECT_EQ(engine.Run(0), 3) << "the fourth frame (1.0 s) quits before stepping";
    EXPECT_TRUE(engine.HasQuit());
    EXPECT_FALSE(engine.Frame());
    // Asking again after the end must not run the hook a second time.
    engine.Quit();
    EXPECT_EQ(journal.Count("e.Quit"), 1u);
}

TEST_F(CoreFrame, QuitAskedByTheGameFinishesTheFrameFirst) {
    Probe& probe = scene.CreateObject("entry").AddComponent<Probe>(journal, "e");
    probe.onUpdate = [](Probe&) { platform::Application::Quit(); };
    journal.Clear();
    // Still true although Update has asked to quit: LateUpdate runs first, and the next call is
    // the one that returns false.
    EXPECT_TRUE(engine.Frame());
    EXPECT_FALSE(engine.Frame());
    EXPECT_EQ(journal.Joined(), "e.Start e.Update e.LateUpdate e.Quit");
}

TEST_F(CoreFrame, FocusChangesReachEveryLiveComponentInCreationOrder) {
    scene.CreateObject("a").AddComponent<Probe>(journal, "a").recordFrames = false;
    platform::GameObject& hidden = scene.CreateObject("hidden");
    // Switched off before the probe is added, so that probe never comes alive and must stay out of
    // the journal.
    hidden.SetActive(false);
    hidden.AddComponent<Probe>(journal, "hidden");
    scene.CreateObject("b").AddComponent<Probe>(journal, "b").recordFrames = false;
    engine.Frame();
    journal.Clear();
    backend.RaiseFocus(false);
    // The repeated loss is not merged with the first: each raise gives its own round, and a round
    // reaches a and b before the next begins.
    backend.RaiseFocus(false);
    backend.RaiseFocus(true);
    engine.Frame();
    EXPECT_EQ(journal.Joined(), "a.Unfocus b.Unfocus a.Unfocus b.Unfocus a.Focus b.Focus");
    EXPECT_TRUE(platform::Application::IsFocused());
}

}  // namespace
