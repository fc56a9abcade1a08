// Particle descriptions: the two real Particle Designer files in the shared fixtures, and the
// keys those files do not use.
#include "support/DataRoot.h"
#include "support/SharedFixtures.h"

#include "engine/core/Log.h"
#include "engine/resource/ParticleDescription.h"

#include <gtest/gtest.h>

using engine::ParticleDescription;

namespace {

// Checks what the particle loader makes of property lists by comparing parsed fields with values
// typed in by hand. A table row holds a fixture's path and the values that differ between the two
// files; values common to both stand directly in the assertions. The first test loads each path
// through the data root, so the root is set up before the loop. The second test needs no file: a
// small helper wraps a few keys into a complete list and the text is parsed directly, which covers
// the radial emitter, an embedded picture and defaults.
struct ParticleCase {
    const char* path;
    int maxParticles;
    float lifespan;
    float emissionRate;
    float angle, angleVariance;
    engine::Vec2 gravity;
    float radialAcceleration, tangentialAcceleration;
    float rotationEndVariance, rotatePerSecondVariance;
    float startSizeVariance;
    engine::Color4F startColorVariance;
    engine::Vec2 sourcePosition, sourcePositionVariance;
    bool yCoordFlipped;
};

TEST(ParticleDescription, ReadsTheFixtureFilesAsWritten)
{
    // Rows are filled by position, so moving a member of the struct means moving its value in both
    // rows.
    const ParticleCase cases[] = {
        {"particles/SpinningPeas.plist", 15, 10, 1.5f, 90, 360, {0, 0}, 0, 0, 3600, 68.68f, 0, {0, 0, 0, 0}, {160, 222}, {7, 7}, false},
        {"particles/ButterFlyYFlipped.plist", 197, 10, 19.7f, 0, -360, {0, -434.21f}, 144.74f, 92.11f, 0, 0, 11.37f, {1, 1, 1, 0},
         {160, 240}, {167, 7}, true},
    };
    SHARED_FIXTURES_OR_SKIP(fixtures);
    const support::DataRoot data(fixtures);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // Made anew for each file and before its load, so the check for an empty log concerns this
        // file alone.
        engine::log::Capture capture;
        const auto d = engine::loadParticleDescription(c.path);
        ASSERT_TRUE(d);
        EXPECT_TRUE(capture.lines().empty());
        EXPECT_EQ(d->emitterType, ParticleDescription::EmitterType::Gravity);
        EXPECT_TRUE(d->isInfinite());
        EXPECT_EQ(d->maxParticles, c.maxParticles);
        EXPECT_FLOAT_EQ(d->lifespan, c.lifespan);
        // The expected rate equals maxParticles over lifespan: 15 / 10 = 1.5 and 197 / 10 = 19.7.
        EXPECT_FLOAT_EQ(d->emissionRate, c.emissionRate);
        EXPECT_FLOAT_EQ(d->angle, c.angle);
        EXPECT_FLOAT_EQ(d->angleVariance, c.angleVariance);
        EXPECT_FLOAT_EQ(d->gravity.x, c.gravity.x);
        EXPECT_FLOAT_EQ(d->gravity.y, c.gravity.y);
        EXPECT_FLOAT_EQ(d->radialAcceleration, c.radialAcceleration);
        EXPECT_FLOAT_EQ(d->tangentialAcceleration, c.tangentialAcceleration);
        EXPECT_FLOAT_EQ(d->rotationEndVariance, c.rotationEndVariance);
        EXPECT_FLOAT_EQ(d->rotatePerSecondVariance, c.rotatePerSecondVariance);
        EXPECT_FLOAT_EQ(d->startSize, 64);
        EXPECT_FLOAT_EQ(d->finishSize, 64);
        EXPECT_FLOAT_EQ(d->startSizeVariance, c.startSizeVariance);
        EXPECT_EQ(d->startColorVariance, c.startColorVariance);
        EXPECT_EQ(d->sourcePosition, c.sourcePosition);
        EXPECT_EQ(d->sourcePositionVariance, c.sourcePositionVariance);
        // Stored as <integer> in one file and <real> in the other.
        EXPECT_EQ(d->blend, engine::BlendFunc::alphaNonPremultiplied());
        EXPECT_EQ(d->textureFile, "particles/particle.png");
        EXPECT_FALSE(d->hasEmbeddedTexture);
        EXPECT_EQ(d->yCoordFlipped, c.yCoordFlipped);
    }
}

// The keys are pasted in unescaped, so callers must pass well-formed key and value pairs.
std::string particleFile(const std::string& keys)
{
    return "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>" + keys + "</dict></plist>";
}

TEST(ParticleDescription, RadialEmitterEmbeddedPictureAndDefaults)
{
    const auto d = engine::parseParticleDescription(
        particleFile("<key>emitterType</key><integer>1</integer><key>maxParticles</key><integer>40</integer>"
                     "<key>duration</key><real>0.5</real><key>particleLifespan</key><real>0</real>"
                     "<key>maxRadius</key><real>80</real><key>minRadius</key><real>5</real>"
                     "<key>rotatePerSecond</key><real>-90</real><key>finishParticleSize</key><real>-1</real>"
                     "<key>blendFuncSource</key><integer>1</integer><key>blendFuncDestination</key><integer>1</integer>"
                     "<key>textureImageData</key><string>H4sIAAAAAAAAA+3BAQ0AAADCoPdPbQ8HFAAAAAAAAAAAAAAAAAAAAAA=</string>"),
        "effects/ring.plist");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->emitterType, ParticleDescription::EmitterType::Radial);
    EXPECT_FALSE(d->isInfinite());
    EXPECT_FLOAT_EQ(d->duration, 0.5f);
    // 40 particles over a lifespan of 0 has no finite quotient; the rate must come out as 0.
    EXPECT_FLOAT_EQ(d->emissionRate, 0);
    EXPECT_FLOAT_EQ(d->maxRadius, 80);
    EXPECT_FLOAT_EQ(d->minRadius, 5);
    EXPECT_FLOAT_EQ(d->rotatePerSecond, -90);
    // The text gives -1 for the finish size, which has to arrive as the marker and not as a
    // length.
    EXPECT_EQ(d->finishSize, ParticleDescription::kSameAsStart);
    EXPECT_EQ(d->blend, engine::BlendFunc::additive());
    EXPECT_TRUE(d->hasEmbeddedTexture);
    // The picture came inside the text and no file name was given, so there is no path to load
    // from.
    EXPECT_TRUE(d->textureFile.empty());
    EXPECT_FALSE(d->yCoordFlipped);
    // No colour key was given, so this is the default. The parentheses keep the commas in the
    // braces from splitting the macro's arguments.
    EXPECT_EQ(d->startColor, (engine::Color4F{1, 1, 1, 1}));
}

} // namespace
