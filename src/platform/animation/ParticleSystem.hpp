// ParticleSystem: a burst of sprite particles simulated on the CPU, for the renderer to draw.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <string>
#include <vector>

#include "platform/core/Component.hpp"

namespace platform {

// One live particle, in world space.
struct Particle {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    float age = 0.0f;              // seconds since emission
    float lifetime = 1.0f;         // seconds it lives
    float size = 1.0f;             // world units, the side of its square sprite
    float rotation = 0.0f;         // degrees about the view axis
    float angularVelocity = 0.0f;  // degrees per second
    glm::vec4 color{1.0f};
};

// Template type "ParticleSystem" (every field optional; ranges are a number or [min, max]):
//   {"type": "ParticleSystem", "count": 10, "lifetime": [0.8, 1.2], "speed": [1, 3],
//    "direction": [0, 1, 0], "coneAngle": 30, "gravity": [0, -9.81, 0], "startSize": 0.2, "endSize": 0,
//    "startColor": "#FFFFFF", "endColor": "#FFFFFF00", "startRotation": [0, 360],
//    "angularVelocity": [-90, 90], "sprite": "Atlas/UI/icn_coin", "playOnEnable": true,
//    "unscaledTime": false}
// endSize and endColor default to the start values. direction is in the emitter's local space (turned by its
// world rotation); particles fly within coneAngle degrees of it. Size and colour go linearly from start to
// end over each particle's life. Particles live in world space: moving the emitter after the burst leaves
// them where they are.
//
// Play() asks for a burst; it is emitted at the next step (the component's Update or Simulate), from where
// the emitter is then, so an emitter can be activated and placed in the same frame. Draws from the shared
// platform::Random in a fixed order, so a fixed seed gives the same burst.
class ParticleSystem : public Cloneable<ParticleSystem> {
public:
    int count = 10;
    glm::vec2 lifetime{1.0f, 1.0f};
    glm::vec2 speed{1.0f, 1.0f};
    glm::vec3 direction{0.0f, 1.0f, 0.0f};
    float coneAngle = 30.0f;
    glm::vec3 gravity{0.0f};
    float startSize = 0.2f;
    float endSize = 0.2f;
    glm::vec4 startColor{1.0f};
    glm::vec4 endColor{1.0f};
    glm::vec2 startRotation{0.0f, 0.0f};
    glm::vec2 angularVelocity{0.0f, 0.0f};
    std::string sprite;
    // Play() each time the component becomes active and enabled (a pooled burst replays when reused).
    bool playOnEnable = true;
    bool unscaledTime = false;

    ParticleSystem() = default;
    // Copies the settings, not the live particles.
    ParticleSystem(const ParticleSystem& other);

    // Drops the live particles and emits a fresh burst at the next step.
    void Play();
    // Drops every particle and any pending burst.
    void Clear();
    // True while a burst is pending or any particle lives.
    [[nodiscard]] bool IsAlive() const { return m_pending || !m_particles.empty(); }
    [[nodiscard]] const std::vector<Particle>& Particles() const { return m_particles; }

    // One step by hand (tests, previews): emits a pending burst, then ages and moves every particle by
    // seconds; those whose age reaches their lifetime are removed.
    void Simulate(float seconds);

protected:
    void OnEnable() override;
    void Update() override;

private:
    void Emit();

    std::vector<Particle> m_particles;
    bool m_pending = false;
};

}  // namespace platform
