// The four particle effects: how each one moves and looks, written with its texture.
#include "particles/Particles.h"

#include "FileOut.h"
#include "particles/ParticleFile.h"
#include "particles/ParticleTextures.h"

#include <iostream>

namespace assetgen {
namespace {
using namespace particles;

struct Effect {
    const char* name; // "fireworks" makes "fireworks.plist" and "fireworks.png"
    Emitter (*emitter)();
    Picture (*texture)();
};

// A torch by the exit: a steady flame that licks upwards and flickers, warm yellow to red.
Emitter torch()
{
    Emitter e;
    e.maxParticles = 70;
    e.lifespan = 0.65;
    e.lifespanVariance = 0.2;
    e.angle = 90;
    e.angleVariance = 8;
    e.speed = 95;
    e.speedVariance = 25;
    e.gravityY = 50;
    e.sourceVarianceX = 7;
    e.sourceVarianceY = 2;
    e.startSize = 32;
    e.startSizeVariance = 8;
    e.finishSize = 6;
    e.finishSizeVariance = 3;
    e.startColor = Rgba::from(palette::fireMid, 0.55);
    e.startColorVariance = { 0, 0.1, 0.05, 0.1 };
    e.finishColor = Rgba::from(palette::fireEdge, 0);
    return e;
}

// The flame on a powered laser linker or prism: small, hot and red like the beams.
Emitter laserFlame()
{
    Emitter e;
    e.maxParticles = 50;
    e.lifespan = 0.45;
    e.lifespanVariance = 0.15;
    e.angle = 90;
    e.angleVariance = 15;
    e.speed = 45;
    e.speedVariance = 15;
    e.gravityY = 60;
    e.sourceVarianceX = 5;
    e.sourceVarianceY = 2;
    e.startSize = 26;
    e.startSizeVariance = 6;
    e.finishSize = 6;
    e.finishSizeVariance = 3;
    e.startColor = Rgba::from(palette::laserRed.lighter(0.25), 0.6);
    e.startColorVariance = { 0, 0.15, 0.15, 0.1 };
    e.finishColor = Rgba::from(palette::laserRed, 0);
    e.rotationStartVariance = 10;
    return e;
}

// A lit fuse: bright sparks spraying every way and falling as they cool.
Emitter fuseSparks()
{
    Emitter e;
    e.maxParticles = 80;
    e.duration = 1.0;
    e.lifespan = 0.35;
    e.lifespanVariance = 0.15;
    e.angle = 90;
    e.angleVariance = 180;
    e.speed = 120;
    e.speedVariance = 45;
    e.gravityY = -350;
    e.startSize = 13;
    e.startSizeVariance = 5;
    e.finishSize = 3;
    e.startColor = Rgba::from(palette::fireCore.mix(palette::fireMid, 0.4), 1);
    e.startColorVariance = { 0, 0.12, 0.2, 0 };
    e.finishColor = Rgba::from(palette::fireEdge, 0);
    e.rotationStartVariance = 180;
    e.rotationEndVariance = 360;
    return e;
}

// A blast throws debris: one short burst of chunks flung upwards, spinning as they fall.
// The cap on particles is far above the burst so the emission rate (cap / lifespan) is high
// enough to throw about thirty chunks in the tenth of a second the emitter runs.
Emitter explosionFragments()
{
    Emitter e;
    e.maxParticles = 320;
    e.duration = 0.1;
    e.lifespan = 1.0;
    e.lifespanVariance = 0.3;
    e.angle = 90;
    e.angleVariance = 70;
    e.speed = 380;
    e.speedVariance = 120;
    e.gravityY = -900;
    e.sourceVarianceX = 10;
    e.sourceVarianceY = 6;
    e.startSize = 15;
    e.startSizeVariance = 6;
    e.finishSize = 12;
    e.finishSizeVariance = 4;
    e.rotationStartVariance = 180;
    e.rotationEndVariance = 720;
    e.startColor = Rgba::from(palette::wood.mix(palette::rock, 0.5), 1);
    e.startColorVariance = { 0.08, 0.06, 0.05, 0 };
    e.finishColor = Rgba::from(palette::woodDark.mix(palette::rockDark, 0.5), 0.15);
    e.blendSource = kBlendSourceAlpha;
    e.blendDestination = kBlendOneMinusSourceAlpha;
    return e;
}

const Effect kEffects[] = {
    { "fireworks", fuseSparks, spark },
    { "particle_torch", torch, glowDot },
    { "particle_flame", laserFlame, flameTongue },
    { "particle_explosion_fragment", explosionFragments, fragment },
};

} // namespace

bool generateParticles(const std::filesystem::path& dataDir)
{
    bool ok = true;
    for (const auto& effect : kEffects) {
        const std::string name = effect.name;
        Emitter emitter = effect.emitter();
        emitter.textureFile = name + ".png";
        if (!writePng(dataDir / emitter.textureFile, effect.texture())
            || !writeFileAtomically(dataDir / (name + ".plist"), particlePlist(emitter))) {
            std::cerr << "assetgen: cannot make " << name << ".plist\n";
            ok = false;
        }
    }
    return ok;
}

} // namespace assetgen
