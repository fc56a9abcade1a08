// Particle emitters as Particle Designer plist files describe them (drawing is the scene's job).
#pragma once

#include "engine/core/Math.h"
#include "engine/scene/BlendFunc.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct ParticleDescription {
    enum class EmitterType { Gravity = 0, Radial = 1 };
    // A duration of kInfinite emits until stopped.
    static constexpr float kInfinite = -1.0f;
    // A finish size of kSameAsStart keeps each particle at its start size.
    static constexpr float kSameAsStart = -1.0f;

    EmitterType emitterType = EmitterType::Gravity;
    int maxParticles = 0;
    float duration = kInfinite;
    // Particles per second: maxParticles / lifespan (0 when the lifespan is 0).
    float emissionRate = 0;

    // Emission direction in degrees (counter-clockwise from +x) and speed in points per second.
    float angle = 0, angleVariance = 0;
    float speed = 0, speedVariance = 0;
    // Gravity mode.
    Vec2 gravity;
    float radialAcceleration = 0, radialAccelerationVariance = 0;
    float tangentialAcceleration = 0, tangentialAccelerationVariance = 0;
    // Radial mode: particles move from maxRadius to minRadius while turning.
    float maxRadius = 0, maxRadiusVariance = 0;
    float minRadius = 0, minRadiusVariance = 0;
    float rotatePerSecond = 0, rotatePerSecondVariance = 0;

    Color4F startColor, startColorVariance{0, 0, 0, 0};
    Color4F finishColor, finishColorVariance{0, 0, 0, 0};
    float startSize = 0, startSizeVariance = 0;
    float finishSize = kSameAsStart, finishSizeVariance = 0;
    // Spin of each particle in degrees.
    float rotationStart = 0, rotationStartVariance = 0;
    float rotationEnd = 0, rotationEndVariance = 0;
    float lifespan = 0, lifespanVariance = 0;

    // Emitter position inside the system node, and the spread of birth positions around it.
    Vec2 sourcePosition, sourcePositionVariance;

    BlendFunc blend = BlendFunc::alphaNonPremultiplied();
    // Particle picture, a path in the data folder (beside the plist); may be empty when the
    // file only embeds its picture (hasEmbeddedTexture), which we do not decode.
    std::string textureFile;
    bool hasEmbeddedTexture = false;
    // The file's yCoordFlipped is -1: it was authored with y growing downwards.
    bool yCoordFlipped = false;

    [[nodiscard]] bool isInfinite() const noexcept { return duration < 0; }
};

// Reads a Particle Designer plist; `plistPath` names it in the data folder and locates its
// texture. Empty and one log line for text that is not such a file or holds impossible values.
[[nodiscard]] std::optional<ParticleDescription> parseParticleDescription(std::string_view plistText,
                                                                          std::string_view plistPath);
// Reads the file from the data folder; empty and one log line when it is missing or malformed.
[[nodiscard]] std::optional<ParticleDescription> loadParticleDescription(std::string_view plistPath);

} // namespace engine
