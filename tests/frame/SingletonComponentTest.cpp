// SingletonComponent: find, create, the duplicate check at creation, and replacement after the instance died.
#include "frame/SingletonComponent.hpp"

#include "FrameFixture.hpp"
#include "platform/core/Log.hpp"

#include <memory>

namespace {

// Follows a component singleton through its life in a scene: made or found on first read, checked
// for duplicates when another one awakes, and replaced once destroyed. Destruction has two stages
// that the cases rely on: an object is marked at once, but its memory is freed only when the frame
// ends. That is why they check the mark first, run a frame, and then check that the object is
// gone.
class Solo : public SingletonComponent<Solo> {
public:
    static constexpr std::string_view TypeName = "Solo";
    int value = 0;
};

class SingletonComponentTest : public FrameFixture {
protected:
    // Roots named name that are not being destroyed.
    int LiveRoots(std::string_view name) const {
        int count = 0;
        for (int i = 0; i < scene.RootCount(); ++i) {
            const platform::GameObject& root = scene.GetRoot(i);
            // A destroyed root can stay in the scene's list until the frame ends, so the name
            // alone would count it too. The whole condition is evaluated before the addition,
            // giving 1 or 0.
            count += root.Name() == name && !root.IsDestroyed() ? 1 : 0;
        }
        return count;
    }
    platform::LogCapture log;
};

TEST_F(SingletonComponentTest, FirstReadCreatesAnObjectNamedAfterTheTypeAndKeepsIt) {
    Solo& first = Solo::Instance();
    EXPECT_EQ(first.gameObject().Name(), "Solo");
    EXPECT_EQ(LiveRoots("Solo"), 1);
    first.value = 7;
    Frames(2);
    EXPECT_EQ(&Solo::Instance(), &first);
    EXPECT_EQ(Solo::Instance().value, 7);
    EXPECT_EQ(LiveRoots("Solo"), 1);
    EXPECT_FALSE(log.Contains("has instance destory"));
}

TEST_F(SingletonComponentTest, FindsAComponentAlreadyInTheScene) {
    platform::GameObject& holder = scene.CreateObject("Launch");
    Solo& existing = holder.AddComponent<Solo>();
    EXPECT_EQ(&Solo::Instance(), &existing);
    EXPECT_EQ(LiveRoots("Solo"), 0) << "nothing new is created";
}

TEST_F(SingletonComponentTest, ASecondComponentDestroysItselfAndItsObjectWithTheWarning) {
    Solo& first = Solo::Instance();
    platform::GameObject& other = scene.CreateObject("Other");
    // Taken while the object is alive, because after the frame below only the watch can tell
    // whether it was freed.
    platform::LifeWatch otherLife = other.Watch();
    Solo& second = other.AddComponent<Solo>();
    // Already marked when AddComponent returns. The reference can still be read because no frame
    // has ended since.
    EXPECT_TRUE(second.IsDestroyed());
    EXPECT_TRUE(other.IsDestroyed());
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "has instance destory Solo"));
    EXPECT_EQ(&Solo::Instance(), &first);
    Frames(1);
    EXPECT_TRUE(otherLife.expired()) << "freed at the end of the frame";
    EXPECT_EQ(&Solo::Instance(), &first);
}

TEST_F(SingletonComponentTest, AnInactiveDuplicateIsCheckedWhenItFirstAwakes) {
    platform::GameObject& sleeper = scene.CreateObject("Sleeper");
    // Switched off before the component is added, so its awake, and the duplicate check with it,
    // waits until the object is activated.
    sleeper.SetActive(false);
    sleeper.AddComponent<Solo>();
    // Not awake and not active: not found, so a fresh one is made.
    Solo& instance = Solo::Instance();
    EXPECT_EQ(instance.gameObject().Name(), "Solo");
    EXPECT_FALSE(log.Contains("has instance destory"));

    // Activation is what runs the delayed check. The sleeper loses, although its component was
    // added before the current instance was made.
    sleeper.SetActive(true);
    EXPECT_TRUE(sleeper.IsDestroyed());
    EXPECT_EQ(log.Count("has instance destory Solo"), 1u);
    EXPECT_EQ(&Solo::Instance(), &instance);
}

TEST_F(SingletonComponentTest, ADestroyedInstanceIsReplacedOnTheNextRead) {
    Solo& first = Solo::Instance();
    platform::LifeWatch firstLife = first.Watch();
    scene.Destroy(&first.gameObject());
    // Still in memory until the frame ends, but no longer the instance.
    Solo& second = Solo::Instance();
    EXPECT_NE(&second, &first);
    EXPECT_FALSE(second.IsDestroyed());
    Frames(1);
    EXPECT_TRUE(firstLife.expired());
    EXPECT_EQ(&Solo::Instance(), &second);
    EXPECT_EQ(LiveRoots("Solo"), 1);
    EXPECT_FALSE(log.Contains("has instance destory"))
        << "the old one was gone, so the new one is no duplicate";
}

TEST(SingletonComponentScenes, AnInstanceOfATornDownSceneIsNeverReturned) {
    platform::HeadlessBackend backend;
    {
        // This engine and its scene end with the block, while anything the singleton remembers in
        // static storage outlives them.
        platform::Engine first(backend);
        Solo::Instance().value = 3;
        first.Frame();
    }
    platform::Engine second(backend);
    Solo& fresh = Solo::Instance();
    EXPECT_EQ(fresh.gameObject().GetScene(), &second.GetScene());
    EXPECT_EQ(second.GetScene().RootCount(), 1);
    // A 3 here would be the value left by the first scene's instance.
    EXPECT_EQ(fresh.value, 0);
}

}  // namespace
