// The template factories of Animator and ParticleSystem.
#include "platform/animation/AnimationRegistry.hpp"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "platform/animation/Animator.hpp"
#include "platform/animation/ParticleSystem.hpp"
#include "platform/resources/ComponentRegistry.hpp"
#include "platform/resources/TemplateFields.hpp"

namespace platform {
namespace {

// The animator's layers are parsed as a tree of their own; their errors join the template's with the
// whole JSON path of the field.
std::unique_ptr<Animator> BuildAnimator(TemplateFields& fields) {
    // The fresh object supplies the defaults: each optional field is read with the member's
    // current value as its fallback, so a template names only what it changes.
    auto animator = std::make_unique<Animator>();
    animator->speed = fields.Get<float>("speed", animator->speed);
    // A bad value is reported without leaving the function, so the fields after it are still read
    // and can report their own errors in the same pass.
    if (animator->speed < 0.0f) {
        fields.Error("speed", "must be >= 0");
    }
    animator->unscaledTime = fields.Get<bool>("unscaledTime", animator->unscaledTime);
    animator->keepStateOnDisable = fields.Get<bool>("keepStateOnDisable", animator->keepStateOnDisable);
    if (const nlohmann::json* layers = fields.Array("layers", true)) {
        std::vector<std::string> errors;
        // The parser gets the field's own path as a prefix and collects its messages in a local
        // list. They already carry the full path, so they are passed on through AddNested and not
        // through Error, which takes a field name.
        animator->SetController(ParseAnimatorController(*layers, fields.PointerOf("layers"), errors));
        for (const std::string& error : errors) {
            fields.AddNested(error);
        }
    }
    return animator;
}

std::unique_ptr<ParticleSystem> BuildParticleSystem(TemplateFields& fields) {
    auto system = std::make_unique<ParticleSystem>();
    system->count = fields.Get<int>("count", system->count);
    // Both ends are allowed: 0 and 10000 pass, 10001 is reported.
    if (system->count < 0 || system->count > 10000) {
        fields.Error("count", "must lie between 0 and 10000");
    }
    system->lifetime = fields.Range("lifetime", system->lifetime);
    if (system->lifetime.x < 0.0f) {
        fields.Error("lifetime", "must be >= 0");
    }
    system->speed = fields.Range("speed", system->speed);
    system->direction = fields.Get<glm::vec3>("direction", system->direction);
    system->coneAngle = fields.Get<float>("coneAngle", system->coneAngle);
    if (system->coneAngle < 0.0f || system->coneAngle > 180.0f) {
        fields.Error("coneAngle", "must lie between 0 and 180 degrees");
    }
    system->gravity = fields.Get<glm::vec3>("gravity", system->gravity);
    system->startSize = fields.Get<float>("startSize", system->startSize);
    // Falls back to startSize, not to the member's default, so startSize has to be read first. A
    // template with startSize 0.5 and no endSize keeps particles at 0.5 throughout.
    system->endSize = fields.Get<float>("endSize", system->startSize);
    if (system->startSize < 0.0f || system->endSize < 0.0f) {
        // One message covers the pair: when both sizes are negative, as they are when a negative
        // startSize is inherited by endSize, only startSize is named.
        fields.Error(system->startSize < 0.0f ? "startSize" : "endSize", "must be >= 0");
    }
    system->startColor = fields.Color("startColor", system->startColor);
    // The same fallback as for the sizes: without an endColor the colour stays at startColor, so
    // this line must follow the one above.
    system->endColor = fields.Color("endColor", system->startColor);
    system->startRotation = fields.Range("startRotation", system->startRotation);
    system->angularVelocity = fields.Range("angularVelocity", system->angularVelocity);
    system->sprite = fields.Get<std::string>("sprite", system->sprite);
    system->playOnEnable = fields.Get<bool>("playOnEnable", system->playOnEnable);
    system->unscaledTime = fields.Get<bool>("unscaledTime", system->unscaledTime);
    return system;
}

}  // namespace

// Ties each type name to the builder above that reads its fields; the builders are local to this
// namespace and are reached only through the registry.
void RegisterAnimationComponents(ComponentRegistry& registry) {
    registry.Register<Animator>("Animator", BuildAnimator);
    registry.Register<ParticleSystem>("ParticleSystem", BuildParticleSystem);
}

}  // namespace platform
