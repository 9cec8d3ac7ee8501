// Trigger-stay: who is told, every step while overlapping and not after, and listeners that come, go or
// change the world during delivery.
#include "platform/physics/Physics.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Scene.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/SphereCollider.hpp"

using platform::BoxCollider;
using platform::Collider;
using platform::SphereCollider;

namespace {

// Writes "<label><<other object>" for every OnTriggerStay it gets.
class StayRecorder : public platform::Cloneable<StayRecorder>, public platform::TriggerListener {
public:
    // Keeps the address of the journal, not a copy, so the vector must still exist whenever an
    // event is delivered. Several recorders share one journal, which is how the order between them
    // becomes visible.
    StayRecorder(std::vector<std::string>& journal, std::string label)
        : m_journal(&journal), m_label(std::move(label)) {}

    // Optional hook for changing the world in the middle of a delivery; left empty, the recorder
    // only writes.
    std::function<void(Collider&)> onStay;

    void OnTriggerStay(Collider& other) override {
        // Written before the hook runs, so whatever the hook disables or destroys, this delivery
        // is already on record.
        m_journal->push_back(m_label + "<" + other.gameObject().Name());
        if (onStay) {
            onStay(other);
        }
    }

private:
    std::vector<std::string>* m_journal;
    std::string m_label;
};

// A component that is no listener, used to occupy memory a destroyed listener may have left.
class Plain : public platform::Cloneable<Plain> {};

class TriggerStay : public ::testing::Test {
protected:
    TriggerStay() {
        // The zone is created and given its collider before the ball, and the expected strings
        // rely on that order: the zone's side is told first, then the ball's.
        platform::GameObject& zoneObject = scene.CreateObject("Zone");
        zone = &zoneObject.AddComponent<BoxCollider>();
        zone->size = glm::vec3(2.0f);
        zone->isTrigger = true;
        zoneListener = &zoneObject.AddComponent<StayRecorder>(journal, "zone");
        platform::GameObject& ballObject = scene.CreateObject("Ball");
        ball = &ballObject.AddComponent<SphereCollider>();
        ballListener = &ballObject.AddComponent<StayRecorder>(journal, "ball");
    }

    // One physics step; what it delivered, joined with spaces.
    std::string Step() {
        // Emptied first, so the returned text holds this step's events and none from earlier ones.
        journal.clear();
        platform::StepPhysics();
        std::string text;
        for (const std::string& line : journal) {
            text += (text.empty() ? "" : " ") + line;
        }
        return text;
    }
    void PlaceBall(float x) { ball->transform().SetPosition({x, 0.0f, 0.0f}); }

    platform::Scene scene;
    std::vector<std::string> journal;
    BoxCollider* zone = nullptr;
    SphereCollider* ball = nullptr;
    StayRecorder* zoneListener = nullptr;
    StayRecorder* ballListener = nullptr;
};

TEST_F(TriggerStay, BothSidesHearEveryStepWhileOverlappingAndNothingAfter) {
    // The zone spans x in [-1, 1], the ball's radius is 0.5: they overlap for |x| <= 1.5.
    const struct {
        // The steps run in order on one pair: in from the left, two at the same place to show that
        // the event repeats without movement, then out on the right.
        float x;
        const char* expected;
    } steps[] = {
        {-4.0f, ""},
        {-2.0f, ""},
        {-1.5f, "zone<Ball ball<Zone"},
        {0.0f, "zone<Ball ball<Zone"},
        {0.0f, "zone<Ball ball<Zone"},
        {1.2f, "zone<Ball ball<Zone"},
        {1.6f, ""},
        {3.0f, ""},
    };
    for (const auto& step : steps) {
        PlaceBall(step.x);
        EXPECT_EQ(Step(), step.expected) << "ball at x = " << step.x;
    }
}

TEST_F(TriggerStay, OnlyPairsWithATriggerCount) {
    PlaceBall(0.0f);
    // The flag is a plain field read at the next step; the colliders need not be added again when
    // it changes.
    zone->isTrigger = false;
    EXPECT_EQ(Step(), "") << "two solid colliders raise nothing";
    zone->isTrigger = true;
    ball->isTrigger = true;
    EXPECT_EQ(Step(), "zone<Ball ball<Zone") << "two triggers make one pair";
    ball->isTrigger = false;
    SphereCollider& halo = zone->gameObject().AddComponent<SphereCollider>();
    // Large enough to cover both the ball and the zone's box, so the halo's missing events come
    // from the pairing rules and not from distance.
    halo.radius = 3.0f;
    EXPECT_EQ(Step(), "zone<Ball ball<Zone")
        << "a solid sphere beside the trigger adds nothing, and never pairs "
           "with its own object's box";
    // Now box and ball, then halo and ball, are two pairs, and each tells both objects. Both
    // colliders on the zone are triggers here, yet they still do not pair with each other.
    halo.isTrigger = true;
    EXPECT_EQ(Step(), "zone<Ball ball<Zone zone<Ball ball<Zone") << "a second trigger is a second pair";
}

TEST_F(TriggerStay, DisabledOrInactiveCollidersAndListenersAreLeftOut) {
    PlaceBall(0.0f);
    ball->SetEnabled(false);
    EXPECT_EQ(Step(), "");
    ball->SetEnabled(true);
    zoneListener->SetEnabled(false);
    // Listener and collider are switched separately: the zone is not told, but its box still
    // raises the event for the ball.
    EXPECT_EQ(Step(), "ball<Zone") << "a disabled listener is skipped, its collider still counts";
    zoneListener->SetEnabled(true);
    // Takes out the object's collider along with its listener, so the ball has nothing to overlap
    // and hears nothing either.
    zone->gameObject().SetActive(false);
    EXPECT_EQ(Step(), "");
    zone->gameObject().SetActive(true);
    EXPECT_EQ(Step(), "zone<Ball ball<Zone");
}

TEST_F(TriggerStay, ListenersAddedOrFreedLaterAreSeen) {
    PlaceBall(0.0f);
    EXPECT_EQ(Step(), "zone<Ball ball<Zone");
    // Added after a step has already delivered to this object, so a listener list kept from that
    // step must be refreshed.
    ball->gameObject().AddComponent<StayRecorder>(journal, "late");
    EXPECT_EQ(Step(), "zone<Ball ball<Zone late<Zone");

    // Destroy silences the listener straight away; the component itself is freed at FlushDestroys.
    scene.Destroy(ballListener);
    EXPECT_EQ(Step(), "zone<Ball late<Zone") << "a destroyed listener hears nothing more";
    scene.FlushDestroys();
    // A new component may land where the freed one was: the cached list must notice.
    ball->gameObject().AddComponent<Plain>();
    EXPECT_EQ(Step(), "zone<Ball late<Zone");
    ball->gameObject().AddComponent<StayRecorder>(journal, "newest");
    EXPECT_EQ(Step(), "zone<Ball late<Zone newest<Zone");
}

TEST_F(TriggerStay, ChangesMadeDuringDeliveryHoldForTheRestOfTheStep) {
    PlaceBall(0.0f);
    // Left at the origin, inside the zone, so without the hook it would form a second pair in the
    // same step.
    SphereCollider& second = scene.CreateObject("Second").AddComponent<SphereCollider>();
    // Runs while the zone is being told about the ball, before the ball's own turn. It removes one
    // collider from the pair in progress and one from a pair still to come, so both checks must be
    // made again during delivery.
    zoneListener->onStay = [&](Collider& other) {
        if (&other == ball) {
            ball->SetEnabled(false);
            second.gameObject().SetActive(false);
        }
    };
    EXPECT_EQ(Step(), "zone<Ball") << "the ball left the world before it was told, Second before its turn";
    // Both spheres are still out of the world, so the zone has no partner left.
    EXPECT_EQ(Step(), "");
}

}  // namespace
