// Particle systems from plist files: the texture beside the file, and what happens when parts are missing.
#include "ParticleTestData.h"
#include "support/SharedFixtures.h"

#include "engine/core/Log.h"
#include "engine/scene/ParticleSystem.h"

#include <gtest/gtest.h>

namespace {

using engine::ParticleSystem;

// Loads particle systems from plist files laid out in a scratch data folder and checks the
// resulting texture, description and emission. Each test copies in or writes just the files it
// wants to exist, so leaving one out is how a failure is set up. The scratch folder also clears
// the texture cache before and after, which keeps a picture loaded by one test from standing in
// for a missing one in the next.
TEST(ParticleFile, SpinningPeasUsesThePictureBesideItsFile)
{
    SHARED_FIXTURES_OR_SKIP(fixtures);
    const particletest::ScratchDataFolder data;
    data.copy(fixtures / "particles/SpinningPeas.plist", "particles/SpinningPeas.plist");
    data.writePng("particles/particle.png", 32, 32);
    const auto system = ParticleSystem::create("particles/SpinningPeas.plist");
    ASSERT_TRUE(system);
    EXPECT_EQ(system->texture()->path(), "particles/particle.png");
    EXPECT_EQ(system->texture()->size(), (engine::Size{32, 32}));
    EXPECT_EQ(system->position(), (engine::Vec2{160, 222})) << "the emitter starts where it was designed";
    EXPECT_EQ(system->blendFunc(), (engine::BlendFunc{0x0302, 0x0303}));
    EXPECT_EQ(system->description().maxParticles, 15);

    // Thirty simulated seconds give the system time to fill up; the count must then sit exactly at
    // maxParticles.
    for (int frame = 0; frame < 60 * 30; ++frame)
        system->update(1.0f / 60);
    EXPECT_TRUE(system->isActive()) << "an infinite system never stops emitting";
    EXPECT_EQ(system->particleCount(), 15u);
}

TEST(ParticleFile, ButterFlyIsReadMirroredAndEmits)
{
    SHARED_FIXTURES_OR_SKIP(fixtures);
    const particletest::ScratchDataFolder data;
    data.copy(fixtures / "particles/ButterFlyYFlipped.plist", "effects/ButterFlyYFlipped.plist");
    // The description is loaded on its own first to learn which picture the plist names. The
    // picture has to be written to that path before create runs, since a system without its
    // picture is refused.
    const auto description = engine::loadParticleDescription("effects/ButterFlyYFlipped.plist");
    ASSERT_TRUE(description);
    data.writePng(description->textureFile, 16, 16);
    const auto system = ParticleSystem::create("effects/ButterFlyYFlipped.plist");
    ASSERT_TRUE(system);
    EXPECT_TRUE(system->description().yCoordFlipped);
    for (int frame = 0; frame < 60; ++frame)
        system->update(1.0f / 60);
    EXPECT_GT(system->particleCount(), 0u);
}

TEST(ParticleFile, AMissingFileOrPictureGivesNoSystem)
{
    SHARED_FIXTURES_OR_SKIP(fixtures);
    const particletest::ScratchDataFolder data;
    data.copy(fixtures / "particles/SpinningPeas.plist", "particles/SpinningPeas.plist");
    // This plist is well formed but carries its picture as textureImageData and names no picture
    // file, which must be refused like a missing file.
    data.write("particles/embedded.plist",
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict>"
               "<key>maxParticles</key><real>5</real><key>particleLifespan</key><real>1</real>"
               "<key>textureImageData</key><string>H4sIAAAAAAAAAwMAAAAAAAAAAAA=</string></dict></plist>");
    struct Case {
        const char* file;
        const char* logged;
    };
    // In turn: a plist that was never put in the folder, one whose picture is absent, and one with
    // only embedded picture data. The log must name the file at fault, so the second case expects
    // the picture's name and not the plist's.
    for (const Case c : {Case{"particles/particle_torch.plist", "particle_torch.plist"},
                         Case{"particles/SpinningPeas.plist", "particle.png"},
                         Case{"particles/embedded.plist", "embedded.plist"}}) {
        // A new capture for each case keeps an earlier message from satisfying a later check.
        engine::log::Capture capture;
        EXPECT_FALSE(ParticleSystem::create(c.file)) << c.file;
        EXPECT_TRUE(capture.contains(c.logged)) << c.file;
    }
    // The same rule holds without any file: a null texture gives no system, even with a usable
    // description.
    EXPECT_FALSE(ParticleSystem::createWithDescription(particletest::plainEmitter(5, 1, -1), nullptr));
}

} // namespace
