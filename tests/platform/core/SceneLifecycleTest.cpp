// Hook order, activation rules and deferred destroys of scene components, driven through real frames.
#include <gtest/gtest.h>

#include <stdexcept>

#include "SceneProbe.hpp"
#include "platform/Engine.hpp"
#include "platform/backend/headless/HeadlessBackend.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"

using platform::GameObject;
using platform::LifeWatch;
using scenetest::Journal;
using scenetest::Probe;

namespace {

// Attaches probes to objects, changes activation or destroys things, and compares the exact
// sequence of hooks written to the journal. Hooks caused directly by a call, such as Awake,
// OnEnable and OnDisable, are read from the journal straight after it; Start, Update, LateUpdate
// and the deferred OnDestroy come from running a frame. Frame clears the journal first, so a test
// that cares about earlier hooks must read them before calling it. Many tests run one frame up
// front to get Start out of the way.
class SceneLifecycle : public ::testing::Test {
protected:
    Probe& AddProbe(GameObject& object, std::string label) {
        return object.AddComponent<Probe>(journal, label);
    }
    // Runs a frame and returns what it wrote.
    std::string Frame() {
        journal.Clear();
        engine.Frame();
        return journal.Joined();
    }

    Journal journal;  // declared first: the engine's teardown still writes into it
    platform::HeadlessBackend backend;
    platform::Engine engine{backend};
    // Refers to the scene the engine owns, so it has to be declared after the engine.
    platform::Scene& scene = engine.GetScene();
};

TEST_F(SceneLifecycle, AwakeAtAddStartBeforeFirstUpdateThenEveryFrame) {
    GameObject& object = scene.CreateObject("a");
    AddProbe(object, "a");
    EXPECT_EQ(journal.Joined(), "a.Awake a.OnEnable");
    EXPECT_EQ(Frame(), "a.Start a.Update a.LateUpdate");
    EXPECT_EQ(Frame(), "a.Update a.LateUpdate");
}

// Probes are added to the child, then the unrelated root, then the parent, an order that neither
// the hierarchy nor the creation of the objects would give.
TEST_F(SceneLifecycle, ComponentsStepInCreationOrderWhateverTheHierarchy) {
    GameObject& root = scene.CreateObject("root");
    GameObject& child = scene.CreateObject("child", &root.transform());
    GameObject& other = scene.CreateObject("other");
    AddProbe(child, "first");
    AddProbe(other, "second");
    AddProbe(root, "third");
    Frame();
    EXPECT_EQ(Frame(),
              "first.Update second.Update third.Update first.LateUpdate second.LateUpdate third.LateUpdate");
}

// Awake and Start happen once in a component's life, while OnEnable and OnDisable follow each
// change of the parent's state.
TEST_F(SceneLifecycle, InactiveParentDefersAwakeUntilActivation) {
    GameObject& parent = scene.CreateObject("parent");
    parent.SetActive(false);
    GameObject& child = scene.CreateObject("child", &parent.transform());
    AddProbe(child, "c");
    EXPECT_FALSE(child.ActiveInHierarchy());
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_EQ(Frame(), "");

    journal.Clear();
    parent.SetActive(true);
    EXPECT_EQ(journal.Joined(), "c.Awake c.OnEnable");
    EXPECT_EQ(Frame(), "c.Start c.Update c.LateUpdate");

    journal.Clear();
    parent.SetActive(false);
    EXPECT_EQ(journal.Joined(), "c.OnDisable");
    EXPECT_EQ(Frame(), "");
    journal.Clear();
    parent.SetActive(true);
    EXPECT_EQ(journal.Joined(), "c.OnEnable") << "no second Awake";
    EXPECT_EQ(Frame(), "c.Update c.LateUpdate") << "no second Start";
}

TEST_F(SceneLifecycle, DisabledComponentAwakesButStartsOnlyOnceEnabled) {
    GameObject& object = scene.CreateObject("a");
    // Built by hand because AddProbe would add it enabled and OnEnable would run at once.
    auto component = std::make_unique<Probe>(journal, "a");
    component->SetEnabled(false);
    Probe& probe = static_cast<Probe&>(object.AddComponent(std::move(component)));
    EXPECT_EQ(journal.Joined(), "a.Awake");
    EXPECT_EQ(Frame(), "");
    journal.Clear();
    probe.SetEnabled(true);
    EXPECT_EQ(journal.Joined(), "a.OnEnable");
    EXPECT_EQ(Frame(), "a.Start a.Update a.LateUpdate");
}

// The pending Start is put off by the disable, not lost: it comes in the first frame that finds
// the probe enabled.
TEST_F(SceneLifecycle, EnabledThenDisabledBeforeItsFirstFrameStartsLater) {
    GameObject& object = scene.CreateObject("a");
    Probe& probe = AddProbe(object, "a");
    probe.SetEnabled(false);
    EXPECT_EQ(Frame(), "");
    probe.SetEnabled(true);
    EXPECT_EQ(Frame(), "a.Start a.Update a.LateUpdate");
}

TEST_F(SceneLifecycle, DeactivatingItselfInOnEnableLeavesItStopped) {
    GameObject& object = scene.CreateObject("a");
    object.SetActive(false);
    // Added while the object is inactive, so no hook has run yet and the action below is in place
    // for the first OnEnable.
    Probe& probe = AddProbe(object, "a");
    // Switches the object off from inside its own activation, so OnDisable runs nested in OnEnable
    // and the outer SetActive(true) must not leave the probe running.
    probe.onEnable = [](Probe& self) { self.gameObject().SetActive(false); };
    object.SetActive(true);
    EXPECT_EQ(journal.Joined(), "a.Awake a.OnEnable a.OnDisable");
    EXPECT_FALSE(object.ActiveInHierarchy());
    EXPECT_FALSE(probe.IsActiveAndEnabled());
    EXPECT_EQ(Frame(), "");
}

TEST_F(SceneLifecycle, ComponentAddedDuringUpdateStartsNextFrameBeforeTheUpdates) {
    GameObject& object = scene.CreateObject("a");
    Probe& a = AddProbe(object, "a");
    Frame();
    a.onUpdate = [this](Probe& self) {
        // Clears itself so that only one b is created; the probe runs a copy of the action, which
        // keeps this lambda alive meanwhile.
        self.onUpdate = nullptr;
        AddProbe(scene.CreateObject("b"), "b");
    };
    // The new probe wakes at once but gets neither Update nor LateUpdate in the frame that created
    // it.
    EXPECT_EQ(Frame(), "a.Update b.Awake b.OnEnable a.LateUpdate");
    EXPECT_EQ(Frame(), "b.Start a.Update b.Update a.LateUpdate b.LateUpdate");
}

TEST_F(SceneLifecycle, DestroyDuringUpdateStopsAtOnceAndFreesAtTheEndOfTheFrame) {
    GameObject& first = scene.CreateObject("first");
    GameObject& second = scene.CreateObject("second");
    Probe& a = AddProbe(first, "a");
    AddProbe(second, "b");
    Frame();
    LifeWatch watch = second.Watch();
    a.onUpdate = [this, &second, watch](Probe& self) {
        self.onUpdate = nullptr;
        scene.Destroy(&second);
        EXPECT_TRUE(second.IsDestroyed());
        EXPECT_FALSE(second.ActiveInHierarchy());
        EXPECT_FALSE(watch.expired()) << "still in memory until the end of the frame";
    };
    // b comes after a in creation order, yet its Update is skipped: it was disabled before its
    // turn came.
    EXPECT_EQ(Frame(), "a.Update b.OnDisable a.LateUpdate b.OnDestroy");
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(scene.RootCount(), 1);
    EXPECT_EQ(scene.ComponentCount(), 1u);
    EXPECT_EQ(Frame(), "a.Update a.LateUpdate");
}

TEST_F(SceneLifecycle, DestroyingItsOwnObjectInUpdateSkipsItsLateUpdate) {
    GameObject& object = scene.CreateObject("a");
    Probe& a = AddProbe(object, "a");
    AddProbe(scene.CreateObject("b"), "b");
    Frame();
    // The action need not clear itself, since the object is gone before another Update could call
    // it.
    a.onUpdate = [this](Probe& self) { scene.Destroy(&self.gameObject()); };
    EXPECT_EQ(Frame(), "a.Update a.OnDisable b.Update b.LateUpdate a.OnDestroy");
}

TEST_F(SceneLifecycle, DestroyedParentTakesItsSubtreeAndOnDestroyMayDestroyMore) {
    GameObject& parent = scene.CreateObject("parent");
    GameObject& child = scene.CreateObject("child", &parent.transform());
    GameObject& bystander = scene.CreateObject("bystander");
    AddProbe(parent, "p");
    Probe& c = AddProbe(child, "c");
    AddProbe(bystander, "x");
    LifeWatch childWatch = child.Watch();
    LifeWatch bystanderWatch = bystander.Watch();
    // Queues another destroy while the flush is already running; the same flush has to pick it up,
    // which is why x appears at the end of the sequence below.
    c.onDestroy = [this, &bystander](Probe&) { scene.Destroy(&bystander); };
    Frame();

    journal.Clear();
    scene.Destroy(&parent);
    scene.Destroy(&child);  // also named: must not be freed twice
    // Both disables come from the first call. The second finds the child already shut down and
    // writes nothing.
    EXPECT_EQ(journal.Joined(), "p.OnDisable c.OnDisable");
    scene.FlushDestroys();
    EXPECT_EQ(journal.Joined(), "p.OnDisable c.OnDisable p.OnDestroy c.OnDestroy x.OnDisable x.OnDestroy");
    EXPECT_TRUE(childWatch.expired());
    EXPECT_TRUE(bystanderWatch.expired());
    EXPECT_EQ(scene.RootCount(), 0);
    EXPECT_EQ(scene.ComponentCount(), 0u);
}

// Being destroyed through a parent is not final for a child until the flush: moving it out in time
// makes it an active root again.
TEST_F(SceneLifecycle, ChildMovedOutOfADestroyedParentSurvives) {
    GameObject& parent = scene.CreateObject("parent");
    GameObject& child = scene.CreateObject("child", &parent.transform());
    AddProbe(child, "c");
    scene.Destroy(&parent);
    EXPECT_FALSE(child.ActiveInHierarchy());
    child.transform().SetParent(nullptr);
    EXPECT_TRUE(child.ActiveInHierarchy());
    journal.Clear();
    // Start was still pending, so it runs now; the end of this frame frees the parent and leaves
    // the child as the only root.
    EXPECT_EQ(Frame(), "c.Start c.Update c.LateUpdate");
    EXPECT_EQ(scene.RootCount(), 1);
    EXPECT_EQ(&scene.GetRoot(0), &child);
}

TEST_F(SceneLifecycle, DestroyedObjectCannotBeReactivated) {
    GameObject& object = scene.CreateObject("a");
    AddProbe(object, "a");
    scene.Destroy(&object);
    journal.Clear();
    // Goes through false first so that the second call is a real change of state and not a repeat.
    object.SetActive(false);
    object.SetActive(true);
    EXPECT_FALSE(object.ActiveInHierarchy());
    EXPECT_EQ(journal.Joined(), "");
}

TEST_F(SceneLifecycle, DestroyingOneComponentKeepsTheObject) {
    GameObject& object = scene.CreateObject("a");
    Probe& probe = AddProbe(object, "a");
    Frame();
    LifeWatch watch = probe.Watch();
    journal.Clear();
    scene.Destroy(&probe);
    EXPECT_EQ(journal.Joined(), "a.OnDisable");
    // Lookup stops finding the component at once, although its memory stays until the end of the
    // next frame.
    EXPECT_EQ(object.GetComponent<Probe>(), nullptr) << "a destroyed component is no longer found";
    EXPECT_EQ(Frame(), "a.OnDestroy");
    EXPECT_TRUE(watch.expired());
    EXPECT_TRUE(object.Components().empty());
    EXPECT_TRUE(object.ActiveInHierarchy());
}

// OnDestroy is paired with Awake: a probe that slept all its life is freed without any hook, and
// its object still leaves the scene.
TEST_F(SceneLifecycle, ObjectThatNeverWokeGetsNoOnDestroy) {
    GameObject& object = scene.CreateObject("a");
    object.SetActive(false);
    AddProbe(object, "a");
    scene.Destroy(&object);
    EXPECT_EQ(Frame(), "");
    EXPECT_EQ(scene.RootCount(), 0);
}

TEST_F(SceneLifecycle, ThrowingHookIsLoggedAndTheFrameGoesOn) {
    platform::LogCapture log;
    Probe& a = AddProbe(scene.CreateObject("thrower"), "a");
    AddProbe(scene.CreateObject("after"), "b");
    a.onUpdate = [](Probe&) { throw std::runtime_error("boom"); };
    Frame();
    // The probe records before it runs its action, so a.Update is written although it throws. The
    // thrower is not disabled either: its LateUpdate still runs.
    EXPECT_EQ(Frame(), "a.Update b.Update a.LateUpdate b.LateUpdate");
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Update of a component on 'thrower' failed: boom"));
}

TEST_F(SceneLifecycle, LoadSceneDestroysEveryRootNotKept) {
    GameObject& kept = scene.CreateObject("kept");
    kept.SetKeepAcrossLoads(true);
    // Has no keep flag of its own and survives because its root is kept.
    scene.CreateObject("child", &kept.transform());
    GameObject& dropped = scene.CreateObject("dropped");
    AddProbe(dropped, "d");
    LifeWatch droppedWatch = dropped.Watch();
    journal.Clear();
    // The name changes and the dropped root is disabled within this call, but its OnDestroy and
    // the release of its memory wait for the end of the frame.
    scene.LoadScene("Next");
    EXPECT_EQ(scene.Name(), "Next");
    EXPECT_EQ(journal.Joined(), "d.OnDisable");
    EXPECT_EQ(Frame(), "d.OnDestroy");
    EXPECT_TRUE(droppedWatch.expired());
    ASSERT_EQ(scene.RootCount(), 1);
    EXPECT_NE(scene.Find("kept/child"), nullptr);
}

TEST_F(SceneLifecycle, FindObjectOfTypeSkipsInactiveAndDestroyed) {
    GameObject& hidden = scene.CreateObject("hidden");
    hidden.SetActive(false);
    Probe& inactive = AddProbe(hidden, "inactive");
    // Created before the live probe, so a search that failed to skip destroyed objects would
    // return this one first.
    Probe& doomed = AddProbe(scene.CreateObject("doomed"), "doomed");
    Probe& live = AddProbe(scene.CreateObject("live"), "live");
    scene.Destroy(&doomed.gameObject());
    EXPECT_TRUE(doomed.IsDestroyed());
    EXPECT_EQ(scene.FindObjectOfType<Probe>(), &live);
    EXPECT_EQ(scene.FindObjectOfType<Probe>(true), &inactive);
    EXPECT_EQ(scene.FindObjectsOfType<Probe>().size(), 1u);
    // Asking for inactive ones adds only the hidden probe; the destroyed one stays out either way.
    EXPECT_EQ(scene.FindObjectsOfType<Probe>(true).size(), 2u);
}

TEST(SceneCurrent, NewestLiveSceneIsCurrentAndTeardownRunsHooks) {
    Journal journal;
    EXPECT_EQ(platform::Scene::Current(), nullptr);
    {
        platform::Scene outer;
        EXPECT_EQ(platform::Scene::Current(), &outer);
        {
            platform::Scene inner;
            EXPECT_EQ(platform::Scene::Current(), &inner);
            // No frame is ever run here, so the teardown sequence has no Start, and leaving the
            // block alone brings OnDisable and OnDestroy.
            inner.CreateObject("a").AddComponent<Probe>(journal, "a");
        }
        EXPECT_EQ(journal.Joined(), "a.Awake a.OnEnable a.OnDisable a.OnDestroy");
        // The end of the inner scene makes the one before it current again, not null.
        EXPECT_EQ(platform::Scene::Current(), &outer);
    }
    EXPECT_EQ(platform::Scene::Current(), nullptr);
}

}  // namespace
