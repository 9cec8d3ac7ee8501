// Watched<T> and ScopedListener: borrowed pointers that notice their target's end, listeners that leave
// with their handle.
#include "platform/core/Watched.hpp"
#include "platform/core/ScopedListener.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/ui/UiAction.hpp"

using platform::GameObject;
using platform::Scene;
using platform::ScopedListener;
using platform::UiAction;
using platform::Watched;

namespace {

// A component without data, there to show that a component can be watched apart from its object.
class Tag : public platform::Cloneable<Tag> {};

// --- Watched ---------------------------------------------------------------------------------------------

TEST(Watched, EmptyAndNullHoldNothing) {
    // Default construction and an explicit null have to be indistinguishable through every
    // accessor.
    const Watched<GameObject> empty;
    const Watched<GameObject> null(nullptr);
    for (const Watched<GameObject>* watched : {&empty, &null}) {
        EXPECT_EQ(watched->Get(), nullptr);
        EXPECT_EQ(watched->Live(), nullptr);
        EXPECT_FALSE(*watched);
        EXPECT_TRUE(*watched == nullptr);
    }
}

TEST(Watched, DestroyedTargetIsNotLiveAtOnceAndGoneAfterTheFlush) {
    Scene scene;
    GameObject& object = scene.CreateObject("target");
    Tag& tag = object.AddComponent<Tag>();
    Watched<GameObject> watchedObject(&object);
    Watched<Tag> watchedTag(&tag);
    // Taken while the target is alive; a copy has to notice the end by itself, as the loop after
    // the flush checks.
    const Watched<GameObject> copy = watchedObject;
    ASSERT_EQ(watchedObject.Get(), &object);
    ASSERT_EQ(watchedTag.Live(), &tag);

    scene.Destroy(&object);
    // Destroyed this frame: still in memory (Get) but no longer live, for the object and its components.
    EXPECT_EQ(watchedObject.Get(), &object);
    // Live turns null as soon as the object is marked. The tag was never destroyed itself, but it
    // follows its object.
    EXPECT_EQ(watchedObject.Live(), nullptr);
    EXPECT_EQ(watchedTag.Live(), nullptr);

    scene.FlushDestroys();
    // as_const gives both pointers the same type; with a const and a non-const pointer the list's
    // type could not be deduced.
    for (const Watched<GameObject>* watched : {&std::as_const(watchedObject), &copy}) {
        EXPECT_EQ(watched->Get(), nullptr);
        EXPECT_EQ(watched->Live(), nullptr);
        EXPECT_TRUE(*watched == nullptr);
    }
    EXPECT_EQ(watchedTag.Get(), nullptr);
    // The address stays for identity checks only.
    EXPECT_EQ(watchedObject.Address(), &object);
}

TEST(Watched, APointerKeptWithItsOwnersWatchGoesWithTheOwner) {
    Scene scene;
    GameObject& parent = scene.CreateObject("parent");
    GameObject& child = scene.CreateObject("child", &parent.transform());
    // The second argument says whose life counts. The pointer leads to the child's transform but
    // is tied to the parent, and freeing the parent frees the child with it.
    Watched<platform::Transform> childTransform(&child.transform(), parent.Watch());
    EXPECT_EQ(childTransform.Get(), &child.transform());

    scene.Destroy(&parent);
    scene.FlushDestroys();
    EXPECT_EQ(childTransform.Get(), nullptr);
}

TEST(Watched, ReassignAndResetFollowTheNewTarget) {
    Scene scene;
    GameObject& first = scene.CreateObject("first");
    GameObject& second = scene.CreateObject("second");
    Watched<GameObject> watched(&first);
    // Replaces the pointer and the life it follows together. If the old watch stayed behind,
    // freeing first would empty this borrow although second is alive.
    watched = &second;
    scene.Destroy(&first);
    scene.FlushDestroys();
    EXPECT_EQ(watched.Get(), &second) << "the old target's end does not touch the new borrow";
    watched.Reset();
    EXPECT_EQ(watched.Get(), nullptr);
    // Reset forgets the address too, unlike the target's end, after which Address still returns
    // it.
    EXPECT_EQ(watched.Address(), nullptr);
}

// --- ScopedListener ----------------------------------------------------------------------------------------

struct Counter {
    int calls = 0;
    // The listener captures this, so the counter must stay in place and outlive every Invoke that
    // can still reach it.
    UiAction<>::Listener Count() {
        return [this] { ++calls; };
    }
};

TEST(ScopedListener, RemovesItsListenerWhenItGoesOutOfScope) {
    UiAction<> action;
    Counter kept;
    Counter scoped;
    const ScopedListener keep = action.Listen(kept.Count());
    {
        const ScopedListener handle = action.Listen(scoped.Count());
        EXPECT_TRUE(handle);
        // Reaches both listeners. After the block only kept is left, so the counts end at 1 and 2.
        action.Invoke();
    }
    action.Invoke();
    EXPECT_EQ(scoped.calls, 1);
    EXPECT_EQ(kept.calls, 2) << "only the handle's own listener leaves";
    EXPECT_EQ(action.ListenerCount(), 1u);
}

TEST(ScopedListener, MovingHandsTheListenerOnAndAssigningOverRemovesTheOldOne) {
    UiAction<> action;
    Counter first;
    Counter second;
    ScopedListener a = action.Listen(first.Count());
    // Ownership moves without touching the action: the listener stays registered once, as the
    // single call below shows.
    ScopedListener b = std::move(a);
    EXPECT_FALSE(a);  // NOLINT(bugprone-use-after-move): a moved-from handle holds nothing
    a.Reset();        // and resetting it removes nothing
    action.Invoke();
    EXPECT_EQ(first.calls, 1);

    // The right side runs first, so for a moment the action holds both listeners; the assignment
    // then removes the one b held.
    b = action.Listen(second.Count());
    action.Invoke();
    EXPECT_EQ(first.calls, 1) << "the listener b held was removed when b was assigned over";
    EXPECT_EQ(second.calls, 1);

    std::vector<ScopedListener> many;
    many.push_back(std::move(b));
    // If a moved-from handle still removed its listener when destroyed, this relocation would
    // silence second and the count would stay at 1.
    many.reserve(64);  // moves the handles inside the vector
    action.Invoke();
    EXPECT_EQ(second.calls, 2);
    // Destroying the handle in the vector removes the last listener.
    many.clear();
    EXPECT_EQ(action.ListenerCount(), 0u);
}

TEST(ScopedListener, AHandleThatOutlivesItsSourceDoesNothing) {
    Counter counter;
    // Declared outside the block so that the action is destroyed first.
    ScopedListener handle;
    {
        UiAction<> action;
        handle = action.Listen(counter.Count());
        EXPECT_TRUE(handle);
    }
    // False although nobody reset it: the handle's truth depends on its source being alive, not
    // only on having been given a listener.
    EXPECT_FALSE(handle);
    handle.Reset();  // the action is gone: nothing to reach (ASan would see a use after free)
}

TEST(ScopedListener, ACopiedActionIsNotReachedByTheOriginalsHandles) {
    UiAction<> original;
    Counter counter;
    const ScopedListener handle = original.Listen(counter.Count());
    // The copy starts empty. Invoking it must not reach counter, and the listener added to it must
    // not appear in the original, which still counts one.
    std::optional<UiAction<>> copy(original);  // copies no listeners
    Counter copyCounter;
    copy->AddListener(copyCounter.Count());
    copy->Invoke();
    EXPECT_EQ(counter.calls, 0);
    EXPECT_EQ(copyCounter.calls, 1);
    EXPECT_EQ(original.ListenerCount(), 1u);
}

TEST(ScopedListener, AListenerMayDropItsOwnHandleWhileItRuns) {
    UiAction<> action;
    int calls = 0;
    // Optional, so that the listener can destroy the handle outright and not merely reset it.
    std::optional<ScopedListener> handle;
    handle = action.Listen([&] {
        ++calls;
        // Removes the listener that is being called at this moment, so Invoke has to cope with its
        // list changing under it. The second Invoke finds nobody, and calls stays at 1.
        handle.reset();  // e.g. a button that closes its own window
    });
    action.Invoke();
    action.Invoke();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(action.ListenerCount(), 0u);
}

TEST(ScopedListener, ReachesAButtonsActionThroughItsComponent) {
    // A handle kept by a window outlives the buttons it listens to when the window's object is freed:
    // children go first.
    Scene scene;
    GameObject& root = scene.CreateObject("root");
    // A component that carries its action as a member, so the action ends when the component is
    // freed.
    struct Holder : platform::Cloneable<Holder> {
        UiAction<> onClick;
    };
    Holder& button = scene.CreateObject("button", &root.transform()).AddComponent<Holder>();
    Counter counter;
    ScopedListener handle = button.onClick.Listen(counter.Count());
    // Only root is named, but the flush frees the button below it as well, and its action with it.
    // The handle is still in scope and has to report that its source is gone.
    scene.Destroy(&root);
    scene.FlushDestroys();
    EXPECT_FALSE(handle);
}

}  // namespace
