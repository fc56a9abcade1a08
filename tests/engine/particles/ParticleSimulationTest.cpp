// Particle simulation: emission rate, duration and self-removal, radial and gravity motion,
// life-long colour and size, mirrored files and repeatable randomness.
#include "ParticleTestData.h"

#include "engine/director/Director.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace {

using engine::ParticleDescription;
using engine::ParticleSystem;
using engine::Ref;
using engine::Vec2;

// Steps particle systems through simulated time in fixed 1/60 s frames and compares counts,
// positions and looks with values worked out by hand. Tests about a single particle use an emitter
// with a maximum of one: make creates it, runUntilBorn brings it to age zero, and run then ages it
// by a known time. The self-removal test goes through the Director instead, because leaving the
// parent is checked in a running scene. Tolerances cover the error of stepping in whole frames.
constexpr float kFrame = 1.0f / 60;

void run(ParticleSystem& system, float seconds)
{
    // Rounding matters because the division can land just below a whole number, and truncation
    // would then lose a frame. For example, 0.45 s must give 27 frames.
    for (int frame = 0, frames = int(std::lround(seconds / kFrame)); frame < frames; ++frame)
        system.update(kFrame);
}

// Steps until the first particle is born (at the end of that step, so it has not aged yet).
void runUntilBorn(ParticleSystem& system)
{
    for (int frame = 0; frame < 60 * 60 && system.particleCount() == 0; ++frame)
        system.update(kFrame);
    // A fatal assertion only leaves this helper, not the calling test. Callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE so that they stop before reading particles()[0] of an empty system.
    ASSERT_EQ(system.particleCount(), 1u);
}

Ref<ParticleSystem> make(const ParticleDescription& description)
{
    auto system = ParticleSystem::createWithDescription(description, particletest::whiteTexture());
    // This has to be EXPECT, since gtest's ASSERT macros return without a value and do not compile
    // in a function that returns one.
    EXPECT_TRUE(system);
    return system;
}

TEST(ParticleSimulation, CountsFollowTheEmissionRateUpToTheMaximum)
{
    struct Case {
        int maxParticles;
        float life;
        float seconds;
    };
    // The first three cases are still filling at 1.5 births a second: 1 after 1 s, 6 after 4 s and
    // 14 after 9.5 s. The next two expect 25 and 75 at 50 a second. The last two would have
    // emitted 300 and 40 by then, so they are held at their maximums of 30 and 8.
    for (const Case c : {Case{15, 10, 1}, Case{15, 10, 4}, Case{15, 10, 9.5f}, Case{100, 2, 0.5f}, Case{100, 2, 1.5f},
                         Case{30, 0.5f, 5}, Case{8, 4, 20}}) {
        const auto system = make(particletest::plainEmitter(c.maxParticles, c.life, -1));
        run(*system, c.seconds);
        const float rate = float(c.maxParticles) / c.life;
        const float expected = std::min(float(c.maxParticles), std::floor(rate * c.seconds));
        // One particle of slack allows for a birth or death falling a frame to either side. The
        // maximum checked below gets no such slack.
        EXPECT_NEAR(float(system->particleCount()), expected, 1.0f)
            << c.maxParticles << " over " << c.life << " s, after " << c.seconds << " s";
        EXPECT_LE(system->particleCount(), std::size_t(c.maxParticles));
    }
}

TEST(ParticleSimulation, AFiniteSystemEndsEmissionAfterItsDuration)
{
    const auto parent = engine::Node::create();
    const auto system = make(particletest::plainEmitter(20, 1, 0.5f));
    parent->addChild(system);
    run(*system, 0.45f);
    EXPECT_TRUE(system->isActive());
    run(*system, 0.1f);
    EXPECT_FALSE(system->isActive());
    const std::size_t emitted = system->particleCount();
    EXPECT_GT(emitted, 5u);
    // This brings the time to about 1.05 s. Each particle lives one second, so a longer run here
    // would let the earliest ones expire and break the equality.
    run(*system, 0.5f);
    EXPECT_EQ(system->particleCount(), emitted) << "no births after the duration";
    // At about 1.65 s even a particle born at the very end of emission, due to die at 1.5 s, is
    // gone.
    run(*system, 0.6f);
    EXPECT_EQ(system->particleCount(), 0u);
    EXPECT_EQ(system->parent(), parent.get()) << "without auto-removal the node stays";
}

// The Director is shared by the whole process, so it is reset after each test, also when an
// assertion ended the test early.
class ParticleSelfRemoval : public testing::Test {
protected:
    ~ParticleSelfRemoval() override { engine::Director::instance().reset(); }
};

TEST_F(ParticleSelfRemoval, AFiniteSystemInARunningSceneLeavesAfterDurationAndLongestLife)
{
    engine::Director& director = engine::Director::instance();
    const auto scene = engine::Scene::create();
    director.runWithScene(scene);
    ParticleDescription d = particletest::plainEmitter(40, 1, 0.5f);
    d.lifespanVariance = 0.25f;
    const auto system = make(d);
    system->setAutoRemoveOnFinish(true);
    scene->addChild(system);

    // 0.5 s of emission plus the longest life of 1.25 s gives 1.75 s.
    const float longest = d.duration + d.lifespan + d.lifespanVariance;
    double started = director.totalTime();
    // At about 0.6 s emission is over, but even the shortest life of 0.75 s has not run out, so
    // the node must still be in the scene.
    while (director.totalTime() - started < d.duration + 0.1)
        director.step(kFrame);
    EXPECT_EQ(system->parent(), scene.get()) << "particles still live after emission ends";
    EXPECT_GT(system->particleCount(), 0u);
    // The extra second bounds the loop, so a node that is never removed fails the check below and
    // does not hang the test.
    while (system->parent() && director.totalTime() - started < longest + 1)
        director.step(kFrame);
    EXPECT_EQ(system->parent(), nullptr);
    EXPECT_LE(director.totalTime() - started, longest + 2 * kFrame);
    // Removal before 1.25 s would mean that the node left while particles of even the shortest
    // life could still be alive.
    EXPECT_GE(director.totalTime() - started, d.duration + d.lifespan - d.lifespanVariance);
}

TEST(ParticleSimulation, RadialModeMovesParticlesOnCircles)
{
    ParticleDescription d = particletest::plainEmitter(1, 2, -1);
    d.emitterType = ParticleDescription::EmitterType::Radial;
    // Equal radii leave rotation as the only movement, so the distance from the centre must stay
    // at 50.
    d.maxRadius = d.minRadius = 50;
    d.rotatePerSecond = 90;
    d.angle = 0;
    const auto system = make(d);
    ASSERT_NO_FATAL_FAILURE(runUntilBorn(*system));
    EXPECT_NEAR(system->particles()[0].position().x, 50, 1e-3);
    EXPECT_NEAR(system->particles()[0].position().y, 0, 1e-3);
    for (int quarter = 1; quarter <= 3; ++quarter) {
        // Half a second at 90 degrees a second turns the particle by 45 degrees. Three such runs
        // take 1.5 s and stay within its 2 s life.
        run(*system, 0.5f);
        const Vec2 p = system->particles()[0].position();
        EXPECT_NEAR(p.length(), 50, 1e-2);
        const float turned = engine::radiansToDegrees(std::atan2(p.y, p.x));
        // atan2 returns negative angles for the lower half circle; adding 360 before fmod brings
        // them into the range from 0 to 360.
        EXPECT_NEAR(std::fmod(turned + 360, 360), 45.0f * quarter, 0.5f) << "counter-clockwise at 90 degrees a second";
    }
}

TEST(ParticleSimulation, RadialModeMovesFromTheMaximumToTheMinimumRadius)
{
    ParticleDescription d = particletest::plainEmitter(1, 1, -1);
    d.emitterType = ParticleDescription::EmitterType::Radial;
    d.maxRadius = 100;
    d.minRadius = 20;
    d.angle = 90;
    const auto system = make(d);
    ASSERT_NO_FATAL_FAILURE(runUntilBorn(*system));
    run(*system, 0.5f);
    // Halfway through its life the radius is halfway from 100 to 20, which is 60. It shrinks by
    // about 1.33 a frame, so the tolerance is roughly one frame's change.
    EXPECT_NEAR(system->particles()[0].position().length(), 60, 1.5f);
    EXPECT_NEAR(system->particles()[0].position().x, 0, 1e-3);
}

TEST(ParticleSimulation, GravityModeFollowsSpeedAndGravity)
{
    struct Case {
        float angle;
        float speed;
        Vec2 gravity;
        bool flipped;
        Vec2 after;  // place after one second of life
    };
    // Speed alone covers speed * t, so 100 upwards ends at (0, 100). Gravity alone covers half of
    // g * t * t, so -100 ends at (0, -50). The flipped cases repeat both with the vertical result
    // negated, which shows that the flip applies to launch direction and gravity alike.
    for (const Case c : {Case{90, 100, {0, 0}, false, {0, 100}}, Case{0, 40, {0, 0}, false, {40, 0}},
                         Case{0, 0, {0, -100}, false, {0, -50}}, Case{90, 100, {0, 0}, true, {0, -100}},
                         Case{0, 0, {0, -100}, true, {0, 50}}}) {
        ParticleDescription d = particletest::plainEmitter(1, 3, -1);
        d.angle = c.angle;
        d.speed = c.speed;
        d.gravity = c.gravity;
        d.yCoordFlipped = c.flipped;
        const auto system = make(d);
        ASSERT_NO_FATAL_FAILURE(runUntilBorn(*system));
        run(*system, 1.0f);
        const Vec2 p = system->particles()[0].position();
        // Stepped integration is within a frame's travel of the exact path.
        EXPECT_NEAR(p.x, c.after.x, 2.0f) << c.angle << " " << c.speed << " flipped " << c.flipped;
        EXPECT_NEAR(p.y, c.after.y, 2.0f) << c.angle << " " << c.speed << " flipped " << c.flipped;
    }
}

TEST(ParticleSimulation, ColourSizeAndSpinGoFromStartToFinishOverTheLife)
{
    ParticleDescription d = particletest::plainEmitter(1, 2, -1);
    d.startColor = {1, 0, 0, 1};
    d.finishColor = {0, 0, 1, 0};
    d.startSize = 10;
    d.finishSize = 30;
    d.rotationStart = 0;
    d.rotationEnd = 180;
    const auto system = make(d);
    ASSERT_NO_FATAL_FAILURE(runUntilBorn(*system));
    // One second is half of the 2 s life, so each value should be midway: red and blue 0.5, size
    // 20 between 10 and 30, rotation 90 between 0 and 180.
    run(*system, 1.0f);
    const ParticleSystem::Particle& p = system->particles()[0];
    EXPECT_NEAR(p.color.r, 0.5f, 0.02f);
    EXPECT_NEAR(p.color.b, 0.5f, 0.02f);
    EXPECT_NEAR(p.color.a, 0.5f, 0.02f);
    EXPECT_NEAR(p.size, 20, 0.3f);
    EXPECT_NEAR(p.rotation, 90, 2);
}

TEST(ParticleSimulation, VariancesStayInsideTheirRangesAndRunsRepeatWithTheSeed)
{
    const long seed = 20240611;
    // The seed is printed so that a failing run can be repeated.
    std::printf("seed %ld\n", seed);
    ParticleDescription d = particletest::plainEmitter(200, 2, -1);
    d.sourcePositionVariance = {7, 3};
    d.startSize = 20;
    d.startSizeVariance = 5;
    d.lifespanVariance = 0.5f;
    d.startColorVariance = {0.5f, 0.5f, 0.5f, 0.5f};

    // Seeding comes before each creation, while the runs follow later and one after the other. The
    // two systems can match only if each takes its randomness from the seed when it is created;
    // drawing from the shared generator during updates would make them diverge.
    srand48(seed);
    const auto first = make(d);
    srand48(seed);
    const auto second = make(d);
    // At 100 births a second this gives about 100 particles. The shortest life is 1.5 s, so none
    // has expired yet.
    run(*first, 1.0f);
    run(*second, 1.0f);
    ASSERT_EQ(first->particleCount(), second->particleCount());
    ASSERT_GT(first->particleCount(), 50u);
    // The range checks alone would also pass if the variance were ignored, so at least one size
    // must differ from the first.
    bool sizesDiffer = false;
    for (std::size_t i = 0; i < first->particleCount(); ++i) {
        const ParticleSystem::Particle& p = first->particles()[i];
        EXPECT_EQ(p.position(), second->particles()[i].position());
        EXPECT_LE(std::abs(p.start.x), 7.0f);
        EXPECT_LE(std::abs(p.start.y), 3.0f);
        EXPECT_GE(p.size, 15.0f);
        EXPECT_LE(p.size, 25.0f);
        EXPECT_LE(p.color.r, 1.0f) << "colours are clamped";
        EXPECT_LE(p.timeLeft, 2.5f);
        sizesDiffer = sizesDiffer || p.size != first->particles()[0].size;
    }
    EXPECT_TRUE(sizesDiffer);
}

} // namespace
