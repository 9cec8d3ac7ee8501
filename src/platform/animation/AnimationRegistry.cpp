// The template factories of Animator and ParticleSystem.
#include "platform/animation/AnimationRegistry.hpp"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "platform/animation/Animator.hpp"
#include "platform/animation/JsonFields.hpp"
#include "platform/animation/ParticleSystem.hpp"
#include "platform/resources/ComponentRegistry.hpp"
#include "platform/resources/TemplateFields.hpp"

namespace platform {
namespace {

// Hands the nested errors to the template, which names its file and the component's own path.
void Report(TemplateFields& fields, const std::vector<std::string>& errors) {
    for (const std::string& error : errors) {
        fields.Error("", error);
    }
}

std::unique_ptr<Animator> BuildAnimator(TemplateFields& fields) {
    const nlohmann::json& raw = fields.Raw();
    std::vector<std::string> errors;
    JsonFields json(raw, "", errors);
    auto animator = std::make_unique<Animator>();
    (void)json.String("type", "");
    animator->speed = json.Number("speed", animator->speed);
    if (animator->speed < 0.0f) {
        json.Error("speed", "must be >= 0");
    }
    animator->unscaledTime = json.Bool("unscaledTime", animator->unscaledTime);
    animator->keepStateOnDisable = json.Bool("keepStateOnDisable", animator->keepStateOnDisable);
    if (const nlohmann::json* layers = json.Array("layers", true)) {
        animator->SetController(ParseAnimatorController(*layers, json.PointerOf("layers"), errors));
    }
    json.ReportUnread();
    Report(fields, errors);
    return animator;
}

std::unique_ptr<ParticleSystem> BuildParticleSystem(TemplateFields& fields) {
    const nlohmann::json& raw = fields.Raw();
    std::vector<std::string> errors;
    JsonFields json(raw, "", errors);
    auto system = std::make_unique<ParticleSystem>();
    (void)json.String("type", "");
    system->count = json.Integer("count", system->count);
    if (system->count < 0 || system->count > 10000) {
        json.Error("count", "must lie between 0 and 10000");
    }
    system->lifetime = json.Range("lifetime", system->lifetime);
    if (system->lifetime.x < 0.0f) {
        json.Error("lifetime", "must be >= 0");
    }
    system->speed = json.Range("speed", system->speed);
    system->direction = json.Vec3("direction", system->direction);
    system->coneAngle = json.Number("coneAngle", system->coneAngle);
    if (system->coneAngle < 0.0f || system->coneAngle > 180.0f) {
        json.Error("coneAngle", "must lie between 0 and 180 degrees");
    }
    system->gravity = json.Vec3("gravity", system->gravity);
    system->startSize = json.Number("startSize", system->startSize);
    system->endSize = json.Number("endSize", system->startSize);
    if (system->startSize < 0.0f || system->endSize < 0.0f) {
        json.Error(system->startSize < 0.0f ? "startSize" : "endSize", "must be >= 0");
    }
    system->startColor = json.Color("startColor", system->startColor);
    system->endColor = json.Color("endColor", system->startColor);
    system->startRotation = json.Range("startRotation", system->startRotation);
    system->angularVelocity = json.Range("angularVelocity", system->angularVelocity);
    system->sprite = json.String("sprite", system->sprite);
    system->playOnEnable = json.Bool("playOnEnable", system->playOnEnable);
    system->unscaledTime = json.Bool("unscaledTime", system->unscaledTime);
    json.ReportUnread();
    Report(fields, errors);
    return system;
}

}  // namespace

void RegisterAnimationComponents(ComponentRegistry& registry) {
    registry.Register<Animator>("Animator", BuildAnimator);
    registry.Register<ParticleSystem>("ParticleSystem", BuildParticleSystem);
}

}  // namespace platform
