// The generated particle effects: each file loads with its texture, and run on the engine's
// particle system each behaves as its use needs (flames rise and burn on, sparks outlast the
// fuse, debris bursts once and is gone so its system can remove itself).
#include "support/DataRoot.h"
#include "support/TempFolder.h"

#include "engine/resource/DataFolder.h"
#include "engine/resource/ParticleDescription.h"
#include "engine/resource/PngInfo.h"
#include "engine/scene/ParticleSystem.h"
#include "particles/Particles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

struct ParticleCase {
    const char* file;
    bool additive;
    // Seconds it must keep emitting (the fuse burns 0.5 s before its sparks are removed).
    double emitsFor;
    // Seconds after which it must be over, emitting nothing and empty; negative: burns on.
    double overAfter;
    // Particles alive at the busiest moment.
    std::size_t minAlive;
    // Flames climb: their particles stay above the emitter on average.
    bool rises;
};

const ParticleCase kEffects[] = {
    { "fireworks.plist", true, 0.5, 2.0, 20, false },
    { "particle_torch.plist", true, 10.0, -1, 20, true },
    { "particle_flame.plist", true, 10.0, -1, 20, true },
    { "particle_explosion_fragment.plist", false, 0.05, 2.5, 20, false },
};

constexpr float kStep = 1.0f / 60;

class ParticleEffect : public ::testing::TestWithParam<ParticleCase> {
protected:
    void SetUp() override { srand48(11); }

private:
    support::DataRoot m_root { BRUSHTRAIL_TEST_DATA };
};

TEST_P(ParticleEffect, LoadsWithItsTexture)
{
    const auto description = engine::loadParticleDescription(GetParam().file);
    ASSERT_TRUE(description.has_value());
    EXPECT_FALSE(description->hasEmbeddedTexture);
    const auto header = engine::DataFolder::readPrefix(description->textureFile, engine::kPngHeaderSize);
    ASSERT_TRUE(header.has_value()) << description->textureFile;
    const auto png = engine::readPngInfo(*header);
    ASSERT_TRUE(png.has_value()) << description->textureFile;
    EXPECT_GE(png->width, 16);
    EXPECT_GE(png->height, 16);
    EXPECT_EQ(description->blend.dst == engine::BlendFunc::kOne, GetParam().additive) << "blending";
}

TEST_P(ParticleEffect, RunsAsItsUseNeeds)
{
    const auto& effect = GetParam();
    const auto system = engine::ParticleSystem::create(effect.file);
    ASSERT_NE(system, nullptr);
    const double runFor = effect.overAfter > 0 ? effect.overAfter : effect.emitsFor;
    std::size_t busiest = 0;
    double heightSum = 0;
    std::size_t heightCount = 0;
    for (double t = 0; t < runFor; t += kStep) {
        if (t < effect.emitsFor) {
            EXPECT_TRUE(system->isActive()) << "stopped emitting at " << t << " s";
        }
        system->update(kStep);
        busiest = std::max(busiest, system->particleCount());
        for (const auto& p : system->particles()) {
            heightSum += p.position().y;
            ++heightCount;
        }
    }
    EXPECT_GE(busiest, effect.minAlive);
    if (effect.overAfter > 0) {
        EXPECT_FALSE(system->isActive());
        EXPECT_EQ(system->particleCount(), 0u) << "still alive after " << effect.overAfter << " s";
    }
    if (effect.rises) {
        ASSERT_GT(heightCount, 0u);
        EXPECT_GT(heightSum / double(heightCount), 10.0);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryEffect, ParticleEffect, ::testing::ValuesIn(kEffects),
    [](const ::testing::TestParamInfo<ParticleCase>& param) {
        const std::string file = param.param.file;
        return file.substr(0, file.find('.'));
    });

// Sparks fly out to both sides of the fuse and debris is thrown up before it falls.
TEST(ParticleShapes, SparksSprayAndDebrisFliesUpThenFalls)
{
    const auto previous = engine::DataFolder::root();
    engine::DataFolder::setRoot(BRUSHTRAIL_TEST_DATA);
    srand48(5);
    const auto sparks = engine::ParticleSystem::create("fireworks.plist");
    const auto debris = engine::ParticleSystem::create("particle_explosion_fragment.plist");
    engine::DataFolder::setRoot(previous);
    ASSERT_NE(sparks, nullptr);
    ASSERT_NE(debris, nullptr);
    float left = 0, right = 0, highest = 0, lowest = 0;
    for (int frame = 0; frame < 60; ++frame) {
        sparks->update(kStep);
        debris->update(kStep);
        for (const auto& p : sparks->particles()) {
            left = std::min(left, p.position().x);
            right = std::max(right, p.position().x);
        }
        for (const auto& p : debris->particles()) {
            highest = std::max(highest, p.position().y);
            lowest = std::min(lowest, p.position().y);
        }
    }
    EXPECT_LT(left, -20);
    EXPECT_GT(right, 20);
    EXPECT_GT(highest, 60);
    EXPECT_LT(lowest, 0);
}

TEST(GeneratedParticles, SameBytesOnEveryRun)
{
    const support::TempFolder root("brushtrail_particles");
    ASSERT_TRUE(assetgen::generateParticles(root.path() / "a"));
    ASSERT_TRUE(assetgen::generateParticles(root.path() / "b"));
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(root.path() / "a")) {
        const auto name = entry.path().filename();
        EXPECT_TRUE(support::readFile(entry.path()) == support::readFile(root.path() / "b" / name)) << name;
        ++files;
    }
    EXPECT_EQ(files, 8u) << "four plists, four textures";
}

} // namespace
