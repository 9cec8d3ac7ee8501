// ParticleSystem: burst emission in a cone, and the per-frame ageing, motion and fading of particles.
#include "platform/animation/ParticleSystem.hpp"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/Time.hpp"

namespace platform {
namespace {

// Emits bursts of particles inside a cone and then ages, moves and fades them until they expire.
// Play only sets m_pending; Simulate takes up that request, calling Emit before it advances time,
// so new particles are already aged by their first step. Update runs Simulate only while a burst
// is pending or particles remain.
constexpr float kPi = 3.14159265358979323846f;

float Draw(glm::vec2 range) {
    return Random::Range(range.x, range.y);
}

}  // namespace

// Each setting is listed by hand, so a new field must be added here or copies will get its
// default.
ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : Cloneable<ParticleSystem>(other),
      count(other.count),
      lifetime(other.lifetime),
      speed(other.speed),
      direction(other.direction),
      coneAngle(other.coneAngle),
      gravity(other.gravity),
      startSize(other.startSize),
      endSize(other.endSize),
      startColor(other.startColor),
      endColor(other.endColor),
      startRotation(other.startRotation),
      angularVelocity(other.angularVelocity),
      sprite(other.sprite),
      playOnEnable(other.playOnEnable),
      unscaledTime(other.unscaledTime) {}

void ParticleSystem::Play() {
    m_particles.clear();
    // This is a flag, not a counter: calling Play twice before a step gives one burst.
    m_pending = true;
}

void ParticleSystem::Clear() {
    m_particles.clear();
    m_pending = false;
}

void ParticleSystem::OnEnable() {
    if (playOnEnable) {
        Play();
    }
}

void ParticleSystem::Update() {
    if (IsAlive()) {
        Simulate(unscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime());
    }
}

void ParticleSystem::Emit() {
    glm::vec3 origin = transform().Position();
    glm::vec3 axis = transform().Rotation() * direction;
    float axisLength = glm::length(axis);
    // A zero direction falls back to world up, avoiding a division by zero.
    axis = axisLength > 0.0f ? axis / axisLength : glm::vec3(0.0f, 1.0f, 0.0f);
    // Two unit vectors across the axis span the cone's circle.
    glm::vec3 helper = std::abs(axis.y) < 0.9f ? glm::vec3(0.0f, 1.0f, 0.0f) : glm::vec3(1.0f, 0.0f, 0.0f);
    // The helper must not be parallel to the axis, or the cross product would be zero and could
    // not be normalised; a vertical axis therefore uses x.
    glm::vec3 across = glm::normalize(glm::cross(axis, helper));
    glm::vec3 across2 = glm::cross(axis, across);
    // An angle of 0 gives 1, so every heading is the axis; 60 gives 0.5, and 180 gives -1, the
    // whole sphere.
    float minCos = std::cos(std::clamp(coneAngle, 0.0f, 180.0f) * kPi / 180.0f);

    m_particles.reserve(static_cast<size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i) {
        Particle particle;
        particle.position = origin;
        // The random draws below follow a fixed order; moving one changes the burst a given seed
        // produces.
        particle.lifetime = Draw(lifetime);
        // Uniform over the cone's cap: cos(theta) uniform in [cos(cone), 1].
        float cosTheta = Random::Range(minCos, 1.0f);
        float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
        float phi = Random::Range(0.0f, 2.0f * kPi);
        glm::vec3 heading = axis * cosTheta + (across * std::cos(phi) + across2 * std::sin(phi)) * sinTheta;
        particle.velocity = heading * Draw(speed);
        particle.rotation = Draw(startRotation);
        particle.angularVelocity = Draw(angularVelocity);
        particle.size = startSize;
        particle.color = startColor;
        m_particles.push_back(particle);
    }
}

void ParticleSystem::Simulate(float seconds) {
    if (m_pending) {
        m_pending = false;
        Emit();
    }
    for (Particle& particle : m_particles) {
        particle.age += seconds;
        // Testing before the division below means a zero lifetime expires here and never divides
        // by zero.
        if (particle.age >= particle.lifetime) {
            continue;  // removed below
        }
        // Velocity changes before position, so gravity already acts within this step: from rest,
        // -10 over 0.1 seconds gives velocity -1 and a move of -0.1.
        particle.velocity += gravity * seconds;
        particle.position += particle.velocity * seconds;
        particle.rotation += particle.angularVelocity * seconds;
        float t = particle.age / particle.lifetime;
        particle.size = startSize + (endSize - startSize) * t;
        particle.color = startColor + (endColor - startColor) * t;
    }
    m_particles.erase(
        std::remove_if(m_particles.begin(), m_particles.end(),
                       [](const Particle& particle) { return particle.age >= particle.lifetime; }),
        m_particles.end());
}

}  // namespace platform
