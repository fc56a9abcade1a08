// Writing an emitter as a Particle Designer property list.
#include "particles/ParticleFile.h"

#include <charconv>
#include <cmath>
#include <map>
#include <variant>

namespace assetgen::particles {
namespace {

using Value = std::variant<int, double, std::string>;

// Four decimals are finer than any effect can show; the shortest form keeps files tidy.
std::string number(double value)
{
    // The shortest text for a double fits in 32 characters. to_chars writes no terminating zero,
    // so the string is built from the start pointer and result.ptr.
    char text[32];
    // Scaling by 1e4 before rounding keeps four decimals: 0.123456 becomes 1234.56, then 1235,
    // then 0.1235. A whole number such as -1 comes out without a decimal point.
    const auto result = std::to_chars(text, text + sizeof text, std::round(value * 1e4) / 1e4);
    return std::string(text, result.ptr);
}

// Spreads one colour over four real-valued entries, so the prefix "startColor" yields
// "startColorRed" through "startColorAlpha".
void addColor(std::map<std::string, Value>& keys, const std::string& prefix, const Rgba& c)
{
    keys[prefix + "Red"] = c.r;
    keys[prefix + "Green"] = c.g;
    keys[prefix + "Blue"] = c.b;
    keys[prefix + "Alpha"] = c.a;
}

// The C++ type of each initializer picks the variant alternative, and particlePlist picks the XML
// tag from that. Writing 0 gives an integer element and 0.0 a real one, so keep the decimal point
// on real keys even when the value is zero.
std::map<std::string, Value> keysOf(const Emitter& e)
{
    std::map<std::string, Value> keys = {
        { "emitterType", 0 },
        { "maxParticles", e.maxParticles },
        { "duration", e.duration },
        { "angle", e.angle },
        { "angleVariance", e.angleVariance },
        { "speed", e.speed },
        { "speedVariance", e.speedVariance },
        { "gravityx", e.gravityX },
        { "gravityy", e.gravityY },
        { "radialAcceleration", e.radialAcceleration },
        { "radialAccelVariance", e.radialAccelerationVariance },
        { "tangentialAcceleration", e.tangentialAcceleration },
        { "tangentialAccelVariance", e.tangentialAccelerationVariance },
        { "startParticleSize", e.startSize },
        { "startParticleSizeVariance", e.startSizeVariance },
        { "finishParticleSize", e.finishSize },
        { "finishParticleSizeVariance", e.finishSizeVariance },
        { "rotationStart", e.rotationStart },
        { "rotationStartVariance", e.rotationStartVariance },
        { "rotationEnd", e.rotationEnd },
        { "rotationEndVariance", e.rotationEndVariance },
        { "particleLifespan", e.lifespan },
        { "particleLifespanVariance", e.lifespanVariance },
        { "sourcePositionx", 0.0 },
        { "sourcePositiony", 0.0 },
        { "sourcePositionVariancex", e.sourceVarianceX },
        { "sourcePositionVariancey", e.sourceVarianceY },
        // Radial mode is unused, but the keys are part of the format.
        { "maxRadius", 0.0 },
        { "maxRadiusVariance", 0.0 },
        { "minRadius", 0.0 },
        { "minRadiusVariance", 0.0 },
        { "rotatePerSecond", 0.0 },
        { "rotatePerSecondVariance", 0.0 },
        { "blendFuncSource", e.blendSource },
        { "blendFuncDestination", e.blendDestination },
        { "textureFileName", e.textureFile },
    };
    // These can be added last because the map sorts by key, so insertion order does not affect the
    // file.
    addColor(keys, "startColor", e.startColor);
    addColor(keys, "startColorVariance", e.startColorVariance);
    addColor(keys, "finishColor", e.finishColor);
    addColor(keys, "finishColorVariance", e.finishColorVariance);
    return keys;
}

} // namespace

std::string particlePlist(const Emitter& emitter)
{
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                      "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
                      "<plist version=\"1.0\">\n<dict>\n";
    // The map is a temporary that the range-for keeps alive for the whole loop. Its sorted order
    // makes the same emitter always give the same text.
    for (const auto& [key, value] : keysOf(emitter)) {
        out += "\t<key>" + key + "</key>\n";
        // An Emitter's maxParticles of 70 is held as an int and written as an integer element,
        // while its duration of -1 is a double and becomes a real one.
        if (const int* i = std::get_if<int>(&value))
            out += "\t<integer>" + std::to_string(*i) + "</integer>\n";
        else if (const double* d = std::get_if<double>(&value))
            out += "\t<real>" + number(*d) + "</real>\n";
        else
            out += "\t<string>" + std::get<std::string>(value) + "</string>\n";
    }
    return out + "</dict>\n</plist>\n";
}

} // namespace assetgen::particles
