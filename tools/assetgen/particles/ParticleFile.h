// One particle emitter's settings and their Particle Designer plist text.
#pragma once

#include "Palette.h"

#include <string>

namespace assetgen::particles {

struct Rgba {
    double r = 0, g = 0, b = 0, a = 0;
    [[nodiscard]] static Rgba from(const Rgb& c, double alpha) { return { c.r, c.g, c.b, alpha }; }
};

// The blend factors as their GL numbers.
constexpr int kBlendOne = 1;
constexpr int kBlendSourceAlpha = 0x0302;
constexpr int kBlendOneMinusSourceAlpha = 0x0303;

// Gravity-mode emitter (the only mode our effects use). Angles in degrees counter-clockwise
// from +x, y up; distances in points; times in seconds. A duration of -1 emits until stopped.
struct Emitter {
    int maxParticles = 1;
    double duration = -1;
    double angle = 90, angleVariance = 0;
    double speed = 0, speedVariance = 0;
    double gravityX = 0, gravityY = 0;
    double radialAcceleration = 0, radialAccelerationVariance = 0;
    double tangentialAcceleration = 0, tangentialAccelerationVariance = 0;
    Rgba startColor { 1, 1, 1, 1 }, startColorVariance;
    Rgba finishColor { 1, 1, 1, 0 }, finishColorVariance;
    double startSize = 8, startSizeVariance = 0;
    double finishSize = 8, finishSizeVariance = 0;
    double rotationStart = 0, rotationStartVariance = 0;
    double rotationEnd = 0, rotationEndVariance = 0;
    double lifespan = 1, lifespanVariance = 0;
    double sourceVarianceX = 0, sourceVarianceY = 0;
    // Additive glow by default; fragments use source-alpha / one-minus-source-alpha.
    int blendSource = kBlendSourceAlpha;
    int blendDestination = kBlendOne;
    // The texture's file name, beside the plist.
    std::string textureFile;
};

// The plist text: an XML property list with every key in alphabetical order.
[[nodiscard]] std::string particlePlist(const Emitter& emitter);

} // namespace assetgen::particles
