// ParticleSystem: the burst, lifetimes, motion, fading over life, determinism under a fixed seed and the
// template type.
#include "platform/animation/ParticleSystem.hpp"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/Engine.hpp"
#include "platform/animation/AnimationRegistry.hpp"
#include "platform/backend/headless/HeadlessBackend.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/Scene.hpp"
#include "platform/resources/ComponentRegistry.hpp"
#include "platform/resources/Template.hpp"

using platform::Particle;
using platform::ParticleSystem;

namespace {

// Creates one emitter at (1, 2, 3) with a 24-particle system and steps it by hand through
// Simulate, so each check knows exactly how much time has passed. Setting fields, or calling Play,
// before the first Simulate shapes the whole burst, since particles are drawn at that step and not
// when the component is added. The later tests leave this fixture: one lets engine frames advance
// the system, the other builds it from template JSON. Random numbers come from a shared generator,
// which tests that need repeatable draws seed first.
class Particles : public ::testing::Test {
protected:
    Particles() {
        emitter = &scene.CreateObject("Burst");
        emitter->transform().SetPosition({1.0f, 2.0f, 3.0f});
        system = &emitter->AddComponent<ParticleSystem>();
        system->count = 24;
        system->lifetime = {0.55f, 0.95f};
        system->speed = {2.0f, 4.0f};
    }

    // Owns the emitter and its component; the two pointers below only borrow from it.
    platform::Scene scene;
    platform::GameObject* emitter = nullptr;
    ParticleSystem* system = nullptr;
};

TEST_F(Particles, ABurstIsEmittedAtTheNextStepFromWhereTheEmitterIsThen) {
    EXPECT_TRUE(system->IsAlive()) << "playing on enable: the burst is pending";
    EXPECT_TRUE(system->Particles().empty());
    emitter->transform().SetPosition({-5.0f, 0.0f, 0.0f});
    // With no launch speed the particles stay where they were emitted, so their positions can be
    // compared exactly after a step.
    system->speed = {0.0f, 0.0f};
    system->Simulate(0.1f);
    ASSERT_EQ(system->Particles().size(), 24u);
    for (const Particle& particle : system->Particles()) {
        EXPECT_EQ(particle.position, glm::vec3(-5.0f, 0.0f, 0.0f));
        // The step that emits the burst also ages it by the full step.
        EXPECT_NEAR(particle.age, 0.1f, 1e-6f);
    }
    system->Play();
    EXPECT_TRUE(system->Particles().empty()) << "Play drops the old burst";
    // A step of zero length is enough to emit the pending burst.
    system->Simulate(0.0f);
    EXPECT_EQ(system->Particles().size(), 24u);
    system->Clear();
    EXPECT_FALSE(system->IsAlive());
}

TEST_F(Particles, EachParticleLivesItsOwnLifetimeAndThenTheSystemIsDone) {
    platform::Random::Seed(7);
    system->Simulate(0.1f);
    // Expired particles leave the system's list, so the lifetimes are copied while all 24 are
    // present: at 0.1 s none has reached the minimum of 0.55.
    std::vector<float> lifetimes;
    for (const Particle& particle : system->Particles()) {
        EXPECT_GE(particle.lifetime, 0.55f);
        EXPECT_LE(particle.lifetime, 0.95f);
        lifetimes.push_back(particle.lifetime);
    }
    // The emitting step already counts as 0.1 s; nine more reach about 1.0 s, past the longest
    // possible lifetime of 0.95.
    float age = 0.1f;
    for (int step = 0; step < 9; ++step) {
        system->Simulate(0.1f);
        age += 0.1f;
        // A particle drawn with a lifetime of 0.62 is counted at 0.6 s and no longer at 0.7 s.
        auto living =
            std::count_if(lifetimes.begin(), lifetimes.end(), [&](float life) { return life > age; });
        EXPECT_EQ(system->Particles().size(), static_cast<size_t>(living)) << "at " << age << " s";
        EXPECT_EQ(system->IsAlive(), living > 0);
    }
    EXPECT_FALSE(system->IsAlive()) << "everything is gone after the longest lifetime";
}

TEST_F(Particles, ParticlesFlyInsideTheConeAndFallWithGravity) {
    emitter->transform().SetEulerAngles({0.0f, 0.0f, 90.0f});  // local +y points along world -x
    system->coneAngle = 20.0f;
    system->gravity = {0.0f, -10.0f, 0.0f};
    // Zero time emits the burst without gravity acting on it, so the velocities read below are the
    // launch velocities.
    system->Simulate(0.0f);
    std::vector<glm::vec3> start;
    for (const Particle& particle : system->Particles()) {
        float speed = glm::length(particle.velocity);
        EXPECT_GE(speed, 2.0f - 1e-4f);
        EXPECT_LE(speed, 4.0f + 1e-4f);
        // The dot product of the unit direction and the cone's axis is the cosine of the angle
        // between them.
        float angle =
            glm::degrees(std::acos(glm::dot(particle.velocity / speed, glm::vec3(-1.0f, 0.0f, 0.0f))));
        EXPECT_LE(angle, 20.0f + 1e-2f);
        start.push_back(particle.velocity);
    }
    system->Simulate(0.2f);
    // Pairing by index holds because no particle can expire by 0.2 s, so the list keeps its size
    // and order.
    for (size_t i = 0; i < start.size(); ++i) {
        const Particle& particle = system->Particles()[i];
        // Gravity of -10 over 0.2 s changes the vertical velocity by -2.
        EXPECT_NEAR(particle.velocity.y, start[i].y - 2.0f, 1e-4f);
        // Gravity has no x part, so x moves in a straight line from the emitter's 1.0, however the
        // step orders its velocity and position updates.
        EXPECT_NEAR(particle.position.x, 1.0f + start[i].x * 0.2f, 1e-4f);
    }
}

TEST_F(Particles, SizeColourAndSpinFollowEachParticlesLife) {
    // A range with equal ends leaves nothing to chance, so every particle must give the same
    // values.
    system->lifetime = {1.0f, 1.0f};
    system->startSize = 1.0f;
    system->endSize = 0.0f;
    system->startColor = {1.0f, 1.0f, 1.0f, 1.0f};
    system->endColor = {1.0f, 0.0f, 0.0f, 0.0f};
    system->startRotation = {30.0f, 30.0f};
    system->angularVelocity = {40.0f, 40.0f};
    // A quarter of the one-second life: size, green and alpha go from 1 to 0 and stand at 0.75,
    // and rotation is 30 + 40 * 0.25 = 40 degrees.
    system->Simulate(0.25f);
    for (const Particle& particle : system->Particles()) {
        EXPECT_NEAR(particle.size, 0.75f, 1e-5f);
        EXPECT_NEAR(particle.color.g, 0.75f, 1e-5f);
        EXPECT_NEAR(particle.color.a, 0.75f, 1e-5f);
        EXPECT_NEAR(particle.rotation, 40.0f, 1e-4f);
    }
}

TEST_F(Particles, AFixedSeedGivesTheSameBurst) {
    // Both seeds run on the same system; Play discards the previous burst, so nothing carries over
    // from one run to the next.
    auto run = [&](uint64_t seed) {
        // Seeding has to come before the first Simulate, which draws the burst.
        platform::Random::Seed(seed);
        system->gravity = {0.0f, -9.81f, 0.0f};
        system->startRotation = {0.0f, 360.0f};
        system->Play();
        std::vector<float> trace;
        // Five steps end at 0.5 s, under the minimum lifetime of 0.55, so all 24 particles are in
        // the trace.
        for (int step = 0; step < 5; ++step) {
            system->Simulate(0.1f);
        }
        for (const Particle& particle : system->Particles()) {
            trace.insert(trace.end(), {particle.position.x, particle.position.y, particle.position.z,
                                       particle.rotation, particle.lifetime});
        }
        return trace;
    };
    std::vector<float> first = run(12345);
    ASSERT_FALSE(first.empty());
    // Exact float equality is intended: the same draws followed by the same arithmetic give the
    // same bits.
    EXPECT_EQ(run(12345), first);
    EXPECT_NE(run(54321), first);
}

TEST(ParticleFrame, APooledBurstReplaysWhenReactivatedAndAgesWithTheFrame) {
    // Each frame advances time by 0.25 s, so ages after a given number of frames are known.
    platform::HeadlessBackend backend({{540, 960}, 0.25f});
    platform::Engine engine(backend);
    platform::GameObject& object = engine.GetScene().CreateObject("Effect_Upgrade");
    ParticleSystem& system = object.AddComponent<ParticleSystem>();
    system.count = 3;
    // Lies between the second frame (0.5 s) and the third (0.75 s), so the burst is alive after
    // two frames and gone after three.
    system.lifetime = {0.6f, 0.6f};
    engine.Frame();
    engine.Frame();
    ASSERT_EQ(system.Particles().size(), 3u);
    EXPECT_NEAR(system.Particles()[0].age, 0.5f, 1e-5f);
    engine.Frame();
    EXPECT_FALSE(system.IsAlive());
    // Switching the object off and on is how a pool hands it out again; enabling alone must arm a
    // new burst, with no call to Play.
    object.SetActive(false);
    object.SetActive(true);
    EXPECT_TRUE(system.IsAlive());
    engine.Frame();
    EXPECT_EQ(system.Particles().size(), 3u);
}

TEST(ParticleTemplate, ReadsNumbersOrRangesAndRefusesBadValues) {
    platform::ComponentRegistry registry;
    // Makes the "ParticleSystem" type name known to the parser.
    platform::RegisterAnimationComponents(registry);
    auto good = platform::Template::Parse(
        R"({"name": "Coins", "components": [{"type": "ParticleSystem", "count": 12, "lifetime": 0.8,
            "speed": [1, 3], "direction": [0, 0, 1], "coneAngle": 45, "gravity": [0, -5, 0], "startSize": 0.3,
            "endSize": 0.1, "startColor": "#FFD700", "endColor": [1, 1, 1, 0], "startRotation": [0, 360],
            "angularVelocity": 90, "sprite": "Atlas/UI/icn_coin", "playOnEnable": false}]})",
        "templates/Coins.json", registry);
    ASSERT_NE(good, nullptr);
    const ParticleSystem* system = good->Root().GetComponent<ParticleSystem>();
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->count, 12);
    // A single number fills both ends of the range.
    EXPECT_EQ(system->lifetime, glm::vec2(0.8f, 0.8f));
    EXPECT_EQ(system->speed, glm::vec2(1.0f, 3.0f));
    EXPECT_EQ(system->sprite, "Atlas/UI/icn_coin");
    EXPECT_FALSE(system->playOnEnable);
    // The green byte of #FFD700 is D7, which is 215.
    EXPECT_NEAR(system->startColor.g, 215.0f / 255.0f, 1e-6f);

    // Each row breaks one field; the error begins with that field's path inside the component.
    const struct {
        const char* fields;
        const char* error;
    } bad[] = {
        {R"("count": -1)", "/count: must lie between 0 and 10000"},
        {R"("lifetime": [2, 1])", "/lifetime: min is greater than max"},
        {R"("speed": "fast")", "/speed: expected a number or [min, max]"},
        {R"("colour": "#FFFFFF")", "/colour: unknown field"},
        {R"("coneAngle": 200)", "/coneAngle: must lie between 0 and 180 degrees"},
    };
    for (const auto& c : bad) {
        // A new capture for each row keeps an earlier row's message from satisfying this one.
        platform::LogCapture log;
        std::string text =
            std::string(R"({"name": "Coins", "components": [{"type": "ParticleSystem", )") + c.fields + "}]}";
        EXPECT_EQ(platform::Template::Parse(text, "templates/Coins.json", registry), nullptr) << c.fields;
        // For the first row this gives "templates/Coins.json: /components/0/count: must lie
        // between 0 and 10000".
        std::string expected = std::string("templates/Coins.json: /components/0") + c.error;
        EXPECT_TRUE(log.Contains(platform::LogLevel::Error, expected)) << expected;
    }
}

}  // namespace
