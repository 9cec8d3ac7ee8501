// Scene::Instantiate of live objects: what is copied, when the copies wake, and refusing what cannot be
// copied.
#include <gtest/gtest.h>

#include "SceneProbe.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"

using platform::GameObject;
using scenetest::Journal;
using scenetest::Probe;

namespace {

// Copies a small tree, a row with an icon and a badge, and reads the journal to see which hooks
// the copies ran. The fixture builds the tree and clears the journal, so each test starts from
// silence and what it then reads comes from its own steps. Copied probes write to the same journal
// under the same labels as their originals. This component stands for one that cannot be copied.
class Pinned : public platform::Component {};  // no Clone override

class SceneInstantiate : public ::testing::Test {
protected:
    SceneInstantiate() {
        row.SetKeepAcrossLoads(true);
        row.transform().SetLocalPosition({1.0f, 2.0f, 3.0f});
        row.AddComponent<Probe>(journal, "row");
        GameObject& icon = scene.CreateObject("Icon", &row.transform());
        // Disabled only after it was added, so the original has already woken; its copy is
        // disabled from the start.
        icon.AddComponent<Probe>(journal, "icon").SetEnabled(false);
        scene.CreateObject("Badge", &row.transform()).SetActive(false);
        journal.Clear();
    }

    // Order matters: the row is created by the scene, and the journal must outlive the scene,
    // whose teardown still writes hooks into it.
    Journal journal;
    platform::Scene scene;
    GameObject& row = scene.CreateObject("Row");
};

TEST_F(SceneInstantiate, CopiesTheTreeAndWakesItOnlyOnceWhole) {
    GameObject& list = scene.CreateObject("List");
    int childrenSeenInAwake = -1;
    // The original woke in the fixture, so this action can only fire in the copy, which receives
    // it along with the probe's other members.
    row.GetComponent<Probe>()->onAwake = [&](Probe& self) {
        childrenSeenInAwake = self.transform().ChildCount();
    };

    GameObject* copy = scene.Instantiate(row, &list.transform());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(childrenSeenInAwake, 2);
    EXPECT_EQ(journal.Joined(), "row.Awake row.OnEnable icon.Awake") << "the icon copy stays disabled";
    EXPECT_EQ(copy->Name(), "Row");
    EXPECT_EQ(copy->transform().Parent(), &list.transform());
    EXPECT_EQ(copy->transform().LocalPosition(), glm::vec3(1.0f, 2.0f, 3.0f));
    // The fixture set this flag on the original; it is not carried over.
    EXPECT_FALSE(copy->KeepAcrossLoads());
    EXPECT_FALSE(copy->Find("Badge")->ActiveSelf());
    EXPECT_FALSE(copy->Find("Icon")->GetComponent<Probe>()->enabled());
    EXPECT_NE(copy->GetComponent<Probe>(), row.GetComponent<Probe>());
}

TEST_F(SceneInstantiate, UnderAnInactiveParentTheCopySleeps) {
    GameObject& hidden = scene.CreateObject("Hidden");
    hidden.SetActive(false);
    GameObject* copy = scene.Instantiate(row, &hidden.transform());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(journal.Joined(), "");
    hidden.SetActive(true);
    EXPECT_EQ(journal.Joined(), "row.Awake row.OnEnable icon.Awake");
}

TEST_F(SceneInstantiate, DestroyedPartsAreLeftOut) {
    // The destroy is deferred, so the icon is still in memory when the copy is made and has to be
    // skipped.
    scene.Destroy(row.Find("Icon"));
    GameObject* copy = scene.Instantiate(row);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Find("Icon"), nullptr);
    EXPECT_NE(copy->Find("Badge"), nullptr);
}

TEST_F(SceneInstantiate, AComponentThatCannotBeCopiedRefusesTheWholeTree) {
    // Placed on an inactive child, so the refusal has to come from deep in the tree and not from
    // its root.
    row.Find("Badge")->AddComponent<Pinned>();
    int roots = scene.RootCount();
    size_t components = scene.ComponentCount();
    platform::LogCapture log;
    EXPECT_EQ(scene.Instantiate(row), nullptr);
    EXPECT_EQ(scene.RootCount(), roots);
    EXPECT_EQ(scene.ComponentCount(), components);
    EXPECT_EQ(journal.Joined(), "") << "no hook ran on a partial copy";
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_NE(log.Entries()[0].text.find("Instantiate of 'Row' failed"), std::string::npos);
    EXPECT_NE(log.Entries()[0].text.find("Pinned on 'Row/Badge' cannot be cloned"), std::string::npos)
        << log.Entries()[0].text;
}

}  // namespace
