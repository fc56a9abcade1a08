// Drawing particles: one tinted, spun square per particle; relative particles stay behind a moving node.
#include "ParticleTestData.h"

#include "engine/render/DrawList.h"
#include "engine/scene/ParticleSystem.h"

#include <gtest/gtest.h>

namespace {

using engine::ParticleDescription;
using engine::ParticleSystem;
using engine::Vec2;

// Checks what a particle system records into an engine::DrawList, comparing vertices and commands
// instead of rendered pixels. The tests that need a particle get it from oneParticle, which steps
// a system until its first birth; they then call draw with a DrawState whose transform places the
// node. Each particle takes four consecutive vertices, with corner 0 at the bottom left, 2 at the
// top right and 3 at the top left before any spin.
constexpr float kFrame = 1.0f / 60;

// A system with one particle, 8 points wide, born at the node's origin and standing still.
engine::Ref<ParticleSystem> oneParticle(const ParticleDescription& d = particletest::plainEmitter(1, 10, -1))
{
    auto system = ParticleSystem::createWithDescription(d, particletest::whiteTexture());
    // The default emitter gives 1 particle per 10 s, so the birth can take many frames. The limit
    // of 1200 frames (20 s) turns a system that never emits into a failed check, not an endless
    // loop.
    for (int frame = 0; frame < 60 * 20 && system->particleCount() == 0; ++frame)
        system->update(kFrame);
    EXPECT_EQ(system->particleCount(), 1u);
    return system;
}

// Corners 0 and 2 lie diagonally opposite, so their midpoint is the centre however the square is
// spun or scaled.
Vec2 centreOf(const engine::DrawList& list, std::size_t quad)
{
    const auto& v = list.vertices();
    return (v[quad * 4].position + v[quad * 4 + 2].position) * 0.5f;
}

TEST(ParticleDraw, EachParticleIsASquareOfItsSizeInItsColour)
{
    ParticleDescription d = particletest::plainEmitter(1, 10, -1);
    // Equal start and finish colours keep the tint independent of the particle's age.
    d.startColor = d.finishColor = {1, 0.5f, 0, 0.5f};
    d.blend = engine::BlendFunc{engine::BlendFunc::kSrcAlpha, engine::BlendFunc::kOne};
    const auto system = oneParticle(d);
    engine::DrawList list;
    engine::DrawState state;
    state.transform = engine::AffineTransform::translation(300, 200);
    system->draw(list, state);
    ASSERT_EQ(list.commands().size(), 1u);
    EXPECT_EQ(list.commands()[0].texture, system->texture().get());
    EXPECT_EQ(list.commands()[0].blend, engine::BlendFunc::additive()) << "premultiplied colours make it one, one";
    ASSERT_EQ(list.vertices().size(), 4u);
    // Half of the 8 point size lies on each side of the centre: 300 - 4 = 296 and 200 - 4 = 196.
    EXPECT_EQ(list.vertices()[0].position, (Vec2{296, 196}));
    EXPECT_EQ(list.vertices()[2].position, (Vec2{304, 204}));
    EXPECT_EQ(list.vertices()[3].uv, (Vec2{0, 0}));
    // Red, green and blue are multiplied by the alpha of 0.5 before conversion to bytes: red 1 *
    // 0.5 gives 128, green 0.5 * 0.5 = 0.25 gives 64, and alpha itself stays at 128.
    EXPECT_EQ(list.vertices()[0].color, (engine::Color4B{128, 64, 0, 128}));
}

TEST(ParticleDraw, ASpunParticleTurnsClockwise)
{
    ParticleDescription d = particletest::plainEmitter(1, 10, -1);
    d.rotationStart = d.rotationEnd = 45;
    const auto system = oneParticle(d);
    engine::DrawList list;
    system->draw(list, {});
    const Vec2 topLeft = list.vertices()[3].position;
    EXPECT_NEAR(topLeft.x, 0, 1e-4) << "the top-left corner turns up to the top";
    // The unspun corner is at (-4, 4), which is 4 * sqrt(2), about 5.66, from the centre. A
    // clockwise eighth turn puts it at (0, 5.66); the other direction would give (-5.66, 0).
    EXPECT_NEAR(topLeft.y, 4 * std::sqrt(2.0f), 1e-4);
}

TEST(ParticleDraw, RelativeParticlesStayWhereTheyWereBornWhenTheNodeMoves)
{
    struct Case {
        ParticleSystem::PositionType type;
        Vec2 drawnAt;  // in the parent, after the node moved from (0, 0) to (100, 40)
    };
    for (const Case c : {Case{ParticleSystem::PositionType::Relative, {0, 0}},
                         Case{ParticleSystem::PositionType::Grouped, {100, 40}}}) {
        const auto system = oneParticle();  // born with the node at (0, 0)
        system->setPositionType(c.type);
        system->setScale(2);
        system->setPosition(100, 40);
        engine::DrawList list;
        engine::DrawState state;
        // With this transform the recorded positions are in the parent's space, which is why
        // drawnAt is given there too.
        state.transform = system->nodeToParentTransform();
        system->draw(list, state);
        ASSERT_EQ(list.vertices().size(), 4u);
        EXPECT_EQ(centreOf(list, 0), c.drawnAt);
        // The 8 point particle doubles to 16 in both modes, so a relative particle ignores the
        // node's movement but not its scale.
        EXPECT_EQ(list.vertices()[2].position - list.vertices()[0].position, (Vec2{16, 16})) << "the node's scale applies";
    }
}

TEST(ParticleDraw, NothingIsDrawnWithoutParticles)
{
    // The system is never updated, so nothing has been born yet. Drawing must then add no command
    // at all, not one with zero vertices.
    const auto system = ParticleSystem::createWithDescription(particletest::plainEmitter(5, 1, -1), particletest::whiteTexture());
    engine::DrawList list;
    system->draw(list, {});
    EXPECT_TRUE(list.commands().empty());
}

} // namespace
