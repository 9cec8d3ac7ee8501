// RoutineHost in a scene: the routine phase after the Updates, hosts in creation order, pausing while
// disabled or inactive, and stopping when destroyed (also from inside its own routine).
#include "platform/routine/RoutineHost.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Time.hpp"
#include "platform/tween/TweenManager.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using platform::NextFrame;
using platform::Routine;
using platform::RoutineHandle;
using platform::RoutineHost;
using platform::Time;

namespace {

// Drives RoutineHost components through whole scene frames and compares the order in which entries
// reach a shared trace. Frame() plays the main loop: it advances the static Time, then runs
// starts, updates, routines, tweens, late updates and the flush of destroys. Writer marks the
// update phase and EveryFrame marks one resumption per frame, while the use count of a shared
// pointer held by a routine shows whether its frame has been destroyed.
class Writer : public platform::Component {
public:
    explicit Writer(std::vector<std::string>& out) : m_out(out) {}

protected:
    void Update() override { m_out.push_back("update"); }

private:
    std::vector<std::string>& m_out;
};

// `held` lives in the routine's frame: its use count shows whether the frame still exists.
Routine EveryFrame(std::vector<std::string>& out, std::string name, std::shared_ptr<int> held = nullptr) {
    for (;;) {
        // Waits before it writes, so starting the routine leaves no entry. The name is a copy kept
        // in the routine's frame, whereas out is a reference and must outlive it.
        co_await NextFrame();
        out.push_back(name);
        if (held) {
            ++*held;
        }
    }
}

class RoutineHostTest : public ::testing::Test {
protected:
    // Time is static and would otherwise carry over from one test to the next.
    void SetUp() override { Time::Reset(); }
    void TearDown() override { Time::Reset(); }

    // The frame's order for the parts that matter here.
    void Frame() {
        Time::BeginFrame(0.1f);
        scene.RunStarts();
        scene.RunUpdates();
        platform::StepAllRoutines();
        platform::StepAllTweens();
        scene.RunLateUpdates();
        scene.FlushDestroys();
    }

    platform::Scene scene;
    std::vector<std::string> trace;
};

TEST_F(RoutineHostTest, RoutinesRunAfterTheUpdatesHostsInCreationOrder) {
    RoutineHost& first = scene.CreateObject("first").AddComponent<RoutineHost>();
    RoutineHost& second = scene.CreateObject("second").AddComponent<RoutineHost>();
    scene.CreateObject("writer").AddComponent<Writer>(trace);
    // Started in the reverse of creation order, and the writer is created last, so neither start
    // order nor the writer's place could give the expected trace.
    second.StartRoutine(EveryFrame(trace, "second"));
    first.StartRoutine(EveryFrame(trace, "first"));
    Frame();
    Frame();
    EXPECT_EQ(trace, (std::vector<std::string>{"update", "first", "second", "update", "first", "second"}));
}

TEST_F(RoutineHostTest, DisabledOrInactiveHostPausesItsRoutines) {
    platform::GameObject& object = scene.CreateObject("host");
    RoutineHost& host = object.AddComponent<RoutineHost>();
    bool done = false;
    // The flag comes in as a parameter because the lambda object is a temporary: a capture would
    // be gone by the time the routine resumes.
    host.StartRoutine([](bool& flag) -> Routine {
        co_await platform::Wait(0.25f);
        flag = true;
    }(done));
    Frame();
    host.SetEnabled(false);
    Frame();
    Frame();
    EXPECT_FALSE(done);
    EXPECT_EQ(host.RunningCount(), 1u);
    host.SetEnabled(true);
    // Enabled again but now inactive: either state alone is enough to pause.
    object.SetActive(false);
    Frame();
    EXPECT_FALSE(done);
    object.SetActive(true);
    Frame();
    EXPECT_FALSE(done);  // paused frames did not count: 0.2 s so far
    Frame();
    EXPECT_TRUE(done);
}

TEST_F(RoutineHostTest, DestroyingTheHostStopsItsRoutinesAtOnce) {
    platform::GameObject& object = scene.CreateObject("host");
    RoutineHost& host = object.AddComponent<RoutineHost>();
    auto held = std::make_shared<int>(0);
    RoutineHandle handle = host.StartRoutine(EveryFrame(trace, "tick", held), "tick");
    Frame();
    scene.Destroy(&object);
    EXPECT_FALSE(handle.IsRunning());
    // Checked before the next Frame: the routine's frame is freed by Destroy itself and does not
    // wait for FlushDestroys.
    EXPECT_EQ(held.use_count(), 1);
    Frame();
    EXPECT_EQ(trace, (std::vector<std::string>{"tick"}));
    handle.Stop();  // the host is gone: nothing happens
}

TEST_F(RoutineHostTest, RoutineMayDestroyItsOwnHost) {
    platform::GameObject& object = scene.CreateObject("host");
    RoutineHost& host = object.AddComponent<RoutineHost>();
    platform::LifeWatch watch = host.Watch();
    RoutineHost& other = scene.CreateObject("other").AddComponent<RoutineHost>();
    other.StartRoutine(EveryFrame(trace, "other"));
    host.StartRoutine(
        [](platform::Scene& s, platform::GameObject& self, std::vector<std::string>& out) -> Routine {
            co_await NextFrame();
            // The routine's own frame cannot be freed while its code runs, so it goes on to its
            // next co_await and ends there.
            s.Destroy(&self);
            out.push_back("destroyed my host");
            co_await NextFrame();
            out.push_back("never");
        }(scene, object, trace));
    Frame();
    Frame();
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(trace, (std::vector<std::string>{"destroyed my host", "other", "other"}));
}

TEST_F(RoutineHostTest, InstantiatedCopyStartsWithoutRoutines) {
    platform::GameObject& object = scene.CreateObject("host");
    object.AddComponent<RoutineHost>().StartRoutine(EveryFrame(trace, "original"));
    platform::GameObject* copy = scene.Instantiate(object);
    ASSERT_NE(copy, nullptr);
    RoutineHost* copied = copy->GetComponent<RoutineHost>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->RunningCount(), 0u);
    // If the copy had taken over the routine, this frame would write "original" twice.
    Frame();
    EXPECT_EQ(trace, (std::vector<std::string>{"original"}));
}

}  // namespace
