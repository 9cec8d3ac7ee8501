// GameObject: child look-up by path, component queries, liveness tokens and prototypes.
#include "platform/core/GameObject.hpp"

#include <gtest/gtest.h>

#include "SceneProbe.hpp"
#include "platform/core/Scene.hpp"

using platform::GameObject;
using platform::Scene;
using scenetest::Journal;
using scenetest::Probe;

namespace {

// The id tells markers apart in a debugger or dump; the tests themselves compare addresses.
class Marker : public platform::Cloneable<Marker> {
public:
    explicit Marker(int value = 0) : id(value) {}
    int id;
};
// Naming Marker as the second argument makes it the base class, so a query for Marker also finds a
// SpecialMarker.
class SpecialMarker : public platform::Cloneable<SpecialMarker, Marker> {
public:
    // The 7 passes through Cloneable to Marker's constructor.
    SpecialMarker() : Cloneable(7) {}
};

class GameObjectTree : public ::testing::Test {
public:  // the path table below points at these members
    // root
    //   a
    //     b        (inactive)
    //       c
    //   a          (a second child of the same name)
    //     d
    void SetUp() override {
        // Creation order matters: this "a" has to come before the second one, because a path
        // look-up takes the first child that matches.
        a = &scene.CreateObject("a", &root.transform());
        b = &scene.CreateObject("b", &a->transform());
        c = &scene.CreateObject("c", &b->transform());
        secondA = &scene.CreateObject("a", &root.transform());
        d = &scene.CreateObject("d", &secondA->transform());
        // Only b's own flag is cleared. c keeps its flag set and is inactive purely through its
        // parent, a difference the tests below depend on.
        b->SetActive(false);
    }

    // Declared before root, whose initialiser already creates an object in it. The pointers below
    // are borrowed from this scene.
    Scene scene;
    GameObject& root = scene.CreateObject("root");
    GameObject* a = nullptr;
    GameObject* b = nullptr;
    GameObject* c = nullptr;
    GameObject* secondA = nullptr;
    GameObject* d = nullptr;
};

TEST_F(GameObjectTree, FindFollowsPathsThroughInactiveObjects) {
    struct Case {
        const char* path;
        GameObject* GameObjectTree::*expected;
    };
    // The last two rows show that empty path parts are skipped: "a/b/c/" ends at c and "a//b" is
    // read as "a/b".
    const Case cases[] = {
        {"a", &GameObjectTree::a},      {"a/b", &GameObjectTree::b},  {"a/b/c", &GameObjectTree::c},
        {"a/b/c/", &GameObjectTree::c}, {"a//b", &GameObjectTree::b},
    };
    for (const Case& entry : cases) {
        // The row holds a pointer to member, resolved here against this test's own tree.
        EXPECT_EQ(root.Find(entry.path), this->*entry.expected) << entry.path;
    }
    // With no part to follow, the look-up stays at the object it started from.
    EXPECT_EQ(root.Find(""), &root);
    EXPECT_EQ(root.Find("a/d"), nullptr) << "only the first 'a' is searched";
    EXPECT_EQ(root.Find("a/x"), nullptr);
    EXPECT_EQ(root.Find("c"), nullptr) << "paths start at direct children";
    // A scene path begins with the name of a root object, whereas GameObject::Find begins below
    // the object it is called on.
    EXPECT_EQ(scene.Find("root/a/b/c"), c);
    EXPECT_EQ(scene.Find("root"), &root);
    EXPECT_EQ(scene.Find("nothing/a"), nullptr);
}

TEST_F(GameObjectTree, ComponentQueriesFindBaseTypesInOrder) {
    Marker& plain = a->AddComponent<Marker>(1);
    SpecialMarker& special = a->AddComponent<SpecialMarker>();
    Marker& deep = c->AddComponent<Marker>(3);
    // Added last yet listed first in the results below: the order follows the tree from parent to
    // child, not the time of adding.
    Marker& onRoot = root.AddComponent<Marker>(4);

    EXPECT_EQ(a->GetComponent<Marker>(), &plain);
    EXPECT_EQ(a->GetComponent<SpecialMarker>(), &special);
    EXPECT_EQ(a->GetComponents<Marker>(), (std::vector<Marker*>{&plain, &special}));
    EXPECT_EQ(d->GetComponent<Marker>(), nullptr);

    EXPECT_EQ(root.GetComponentsInChildren<Marker>(), (std::vector<Marker*>{&onRoot, &plain, &special}))
        << "c sits under the inactive b";
    EXPECT_EQ(root.GetComponentsInChildren<Marker>(true),
              (std::vector<Marker*>{&onRoot, &plain, &special, &deep}));
    // The inactive rule covers the starting object too: b is off, so nothing under it is searched
    // unless the flag is passed.
    EXPECT_EQ(b->GetComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(b->GetComponentInChildren<Marker>(true), &deep);
    // The climb starts at c, whose plain Marker does not match, passes the inactive b and ends at
    // a. For d it passes the second "a", which has no marker, and reaches root.
    EXPECT_EQ(c->GetComponentInParent<SpecialMarker>(), &special);
    EXPECT_EQ(d->GetComponentInParent<Marker>(), &onRoot);
}

TEST_F(GameObjectTree, ActiveInHierarchyFollowsEveryAncestor) {
    EXPECT_TRUE(a->ActiveInHierarchy());
    EXPECT_FALSE(b->ActiveInHierarchy());
    EXPECT_FALSE(c->ActiveInHierarchy());
    EXPECT_TRUE(c->ActiveSelf());
    b->SetActive(true);
    EXPECT_TRUE(c->ActiveInHierarchy());
    // Switching root off hides the whole tree without touching any flag below it, which is why b
    // still reports itself active at the end.
    root.SetActive(false);
    EXPECT_FALSE(c->ActiveInHierarchy());
    EXPECT_FALSE(d->ActiveInHierarchy());
    EXPECT_TRUE(b->ActiveSelf());
}

TEST(GameObjectLifetime, WatchesExpireWhenFreedNotWhenMarked) {
    Journal journal;
    Scene scene;
    GameObject& object = scene.CreateObject("a");
    Probe& probe = object.AddComponent<Probe>(journal, "a");
    platform::LifeWatch objectWatch = object.Watch();
    platform::LifeWatch componentWatch = probe.Watch();
    // Destroy only marks the object. The memory, and with it both watches, lasts until
    // FlushDestroys.
    scene.Destroy(&object);
    EXPECT_FALSE(objectWatch.expired());
    EXPECT_FALSE(componentWatch.expired());
    scene.FlushDestroys();
    EXPECT_TRUE(objectWatch.expired());
    EXPECT_TRUE(componentWatch.expired());
}

TEST(GameObjectPrototype, PrototypesNeverRunHooks) {
    Journal journal;
    std::unique_ptr<GameObject> prototype = GameObject::NewPrototype("proto");
    GameObject& child = prototype->CreateChild("child");
    prototype->AddComponent<Probe>(journal, "p");
    child.AddComponent<Probe>(journal, "c");
    // In a scene this off and on would call the disable and enable hooks; here the journal has to
    // stay empty.
    prototype->SetActive(false);
    prototype->SetActive(true);
    // Its own flag is on again, but an object outside a scene never counts as active.
    EXPECT_FALSE(prototype->ActiveInHierarchy());
    EXPECT_EQ(prototype->GetScene(), nullptr);
    EXPECT_EQ(child.GetScene(), nullptr);
    // Frees the child as well, so the child reference is dangling from here on. Even this must not
    // call OnDestroy.
    prototype.reset();
    EXPECT_EQ(journal.Joined(), "");
}

}  // namespace
