// Physics: the list of enabled colliders, nearest-hit raycasts, and the trigger-stay step.
#include "platform/physics/Physics.hpp"

#include <algorithm>
#include <cassert>
#include <memory>

#include "platform/camera/Camera.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Intersect.hpp"
#include "platform/physics/SphereCollider.hpp"
#include "platform/resources/ComponentRegistry.hpp"
#include "platform/resources/TemplateFields.hpp"

namespace platform {
namespace {

// Active and enabled colliders in enable order. Colliders leave in OnDisable, which runs before a live
// component is freed, so every pointer here is valid.
std::vector<Collider*>& World() {
    static std::vector<Collider*> colliders;
    return colliders;
}

struct Contact {
    Collider* trigger;
    Collider* other;
};

// Reused from step to step so a steady frame does not allocate.
std::vector<Contact>& Contacts() {
    static std::vector<Contact> contacts;
    return contacts;
}

// Compares squared distances to avoid a root. Touching spheres pass, so pairs that only touch
// still reach the exact test.
bool BoundsTouch(const WorldSphere& a, const WorldSphere& b) {
    float dx = a.center.x - b.center.x;
    float dy = a.center.y - b.center.y;
    float dz = a.center.z - b.center.z;
    float reach = a.radius + b.radius;
    return dx * dx + dy * dy + dz * dz <= reach * reach;
}

// What the pair search reads of each collider, gathered once per step into one contiguous buffer.
struct Candidate {
    WorldSphere bounds;
    const GameObject* object;
    bool trigger;
};

std::vector<Candidate>& Candidates() {
    static std::vector<Candidate> candidates;
    return candidates;
}

// Reads the fields both collider types share. The collider's current values serve as defaults, so
// an absent field keeps what the constructor set, while enabled falls back to true.
template <typename T>
void ReadColliderFields(TemplateFields& fields, T& collider) {
    collider.isTrigger = fields.Get<bool>("isTrigger", collider.isTrigger);
    collider.SetEnabled(fields.Get<bool>("enabled", true));
    collider.center = fields.Get<glm::vec3>("center", collider.center);
}

}  // namespace

GameObject& RaycastHit::gameObject() const {
    assert(collider != nullptr && "RaycastHit::gameObject: no collider was hit");
    return collider->gameObject();
}

void Physics::Add(Collider& collider) {
    auto& colliders = World();
    assert(std::find(colliders.begin(), colliders.end(), &collider) == colliders.end() &&
           "Physics::Add: collider already in the physics world");
    // Appending keeps enable order, which Raycast uses to settle ties and StepPhysics to order its
    // pairs.
    colliders.push_back(&collider);
}

void Physics::Remove(const Collider& collider) {
    auto& colliders = World();
    auto found = std::find(colliders.begin(), colliders.end(), &collider);
    if (found != colliders.end()) {
        // Erasing shifts the later entries down instead of swapping in the last one, so enable
        // order survives. A collider that is not in the list is ignored.
        colliders.erase(found);
    }
}

const std::vector<Collider*>& Physics::Colliders() {
    return World();
}

bool Physics::Raycast(const Ray& ray, float maxDistance, RaycastHit* hit, TriggerQuery triggers) {
    RaycastHit best;
    RaycastHit candidate;
    // The search range shrinks to the best hit so far, so farther colliders fail their own test.
    // With hits at 5, 3 and 3, reach goes from maxDistance to 5 to 3; the last still passes the
    // inclusive range test, but is not strictly nearer and loses. The null check lets a first hit
    // at exactly maxDistance count.
    float reach = maxDistance;
    for (Collider* collider : World()) {
        if (triggers == TriggerQuery::Ignore && collider->isTrigger) {
            continue;
        }
        // Strictly nearer only, so equal distances keep the earlier-enabled collider.
        if (collider->Raycast(ray, reach, candidate) &&
            (best.collider == nullptr || candidate.distance < reach)) {
            best = candidate;
            reach = candidate.distance;
        }
    }
    if (best.collider == nullptr) {
        return false;
    }
    // The caller may pass null to ask only whether something was hit. On a miss, hit is left
    // untouched.
    if (hit != nullptr) {
        *hit = best;
    }
    return true;
}

bool Physics::RaycastFromScreen(const Camera& camera, glm::vec2 screen, RaycastHit* hit, float maxDistance,
                                TriggerQuery triggers) {
    return Raycast(camera.ScreenPointToRay(screen), maxDistance, hit, triggers);
}

bool Physics::Overlap(const Collider& a, const Collider& b) {
    using Shape = Collider::Shape;
    Shape shapeA = a.GetShape();
    Shape shapeB = b.GetShape();
    if (shapeA == Shape::Box && shapeB == Shape::Box) {
        return Overlaps(a.GetWorldBox(), b.GetWorldBox());
    }
    if (shapeA == Shape::Sphere && shapeB == Shape::Sphere) {
        return Overlaps(a.GetWorldSphere(), b.GetWorldSphere());
    }
    // The mixed test takes the box first, so the arguments are swapped when a is the sphere.
    return shapeA == Shape::Box ? Overlaps(a.GetWorldBox(), b.GetWorldSphere())
                                : Overlaps(b.GetWorldBox(), a.GetWorldSphere());
}

// Works in three passes: gather bounds, collect overlapping pairs, then notify. No listener runs
// until the pair search is over, so every pair is judged on the same state of the scene.
void StepPhysics() {
    const auto& colliders = World();
    auto& contacts = Contacts();
    contacts.clear();
    bool anyTrigger =
        std::any_of(colliders.begin(), colliders.end(), [](const Collider* c) { return c->isTrigger; });
    // Without a trigger no pair can qualify, so the bounds are not computed at all. Contacts were
    // cleared above, so nothing from the last step remains.
    if (!anyTrigger) {
        return;
    }
    // One bounding sphere per collider for the quick rejection, found once per step.
    auto& candidates = Candidates();
    // Candidate i must describe collider i, because the pair search uses the same index for both
    // lists.
    candidates.resize(colliders.size());
    for (size_t i = 0; i < colliders.size(); ++i) {
        candidates[i] = {colliders[i]->BoundingSphere(), &colliders[i]->gameObject(),
                         colliders[i]->isTrigger};
    }
    for (size_t i = 0; i < candidates.size(); ++i) {
        const Candidate& trigger = candidates[i];
        if (!trigger.trigger) {
            continue;
        }
        // Scans the whole list, since a plain collider may come before the trigger. With triggers
        // at 0 and 2 and a plain collider at 1, the pairs are (0,1), (0,2) and (2,1); (2,0) is
        // skipped as already found. The cheap checks come first and the exact overlap test last.
        for (size_t j = 0; j < candidates.size(); ++j) {
            const Candidate& other = candidates[j];
            // Two triggers make one pair, found from the earlier one.
            if (j == i || (other.trigger && j < i) || other.object == trigger.object ||
                !BoundsTouch(trigger.bounds, other.bounds) ||
                !Physics::Overlap(*colliders[i], *colliders[j])) {
                continue;
            }
            contacts.push_back({colliders[i], colliders[j]});
        }
    }
    // Delivery may enable or disable colliders (which edits the world list): only the contacts are walked.
    for (const Contact& contact : contacts) {
        // NotifyTriggerStay checks both colliders again before each listener, so if one is
        // disabled during delivery, its remaining contacts in this step go silent, including the
        // reverse call below.
        contact.trigger->NotifyTriggerStay(*contact.other);
        contact.other->NotifyTriggerStay(*contact.trigger);
    }
}

void RegisterPhysicsComponents(ComponentRegistry& registry) {
    registry.Register<BoxCollider>("BoxCollider", [](TemplateFields& fields) {
        auto box = std::make_unique<BoxCollider>();
        ReadColliderFields(fields, *box);
        box->size = fields.Get<glm::vec3>("size", box->size);
        // Zero is accepted, which gives a flat box. The check covers only values read from a
        // template, not later changes to size.
        if (box->size.x < 0.0f || box->size.y < 0.0f || box->size.z < 0.0f) {
            fields.Error("size", "sizes must be >= 0");
        }
        return box;
    });
    registry.Register<SphereCollider>("SphereCollider", [](TemplateFields& fields) {
        auto sphere = std::make_unique<SphereCollider>();
        ReadColliderFields(fields, *sphere);
        sphere->radius = fields.Get<float>("radius", sphere->radius);
        if (sphere->radius < 0.0f) {
            fields.Error("radius", "must be >= 0");
        }
        return sphere;
    });
}

}  // namespace platform
