// Particle Designer plist reading: every emitter setting, with the defaults of a key left out.
#include "engine/resource/ParticleDescription.h"

#include "engine/core/Log.h"
#include "engine/resource/DataFolder.h"
#include "engine/resource/Plist.h"

namespace engine {
namespace {
// Parses a particle effect's plist into a ParticleDescription, or returns nothing.
// parseParticleDescription wraps the root dictionary in a Reader, and readMotion and readLooks
// pull their keys through it. Reader remembers the first malformed number instead of stopping, so
// a single check after the last numeric read covers them all. Range checks and derived values come
// after that check, since before it a field may hold a fallback in place of a bad value.
constexpr std::string_view kTag = "particles";
// More would be a broken file rather than an effect; the limit also bounds what a system allocates.
constexpr double kMaxParticles = 100000;

class Reader {
public:
    explicit Reader(pugi::xml_node dict) : m_dict(dict) {}

    float number(const char* key, float fallback = 0)
    {
        const auto node = plist::find(m_dict, key);
        if (!node)
            return fallback;
        // An absent key simply gets the fallback. A malformed one gets it too, but its name is
        // kept so that the parse fails; later bad keys do not replace the first.
        const auto value = plist::number(node);
        if (!value && m_bad.empty())
            m_bad = key;
        return value ? float(*value) : fallback;
    }
    Vec2 pair(const char* x, const char* y) { return {number(x), number(y)}; }
    // The prefix `startColor` reads startColorRed, startColorGreen, startColorBlue and
    // startColorAlpha, each with the fallback on its own.
    Color4F color(const std::string& prefix, float fallback)
    {
        return {number((prefix + "Red").c_str(), fallback), number((prefix + "Green").c_str(), fallback),
                number((prefix + "Blue").c_str(), fallback), number((prefix + "Alpha").c_str(), fallback)};
    }
    // The first key whose value is not a number, or empty.
    [[nodiscard]] const std::string& badKey() const noexcept { return m_bad; }

private:
    pugi::xml_node m_dict;
    std::string m_bad;
};

// Returns the empty optional, so a caller can log and leave with one `return fail(...)`.
std::optional<ParticleDescription> fail(std::string_view plistPath, std::string_view why)
{
    log::warning(kTag, "no particle description from '" + std::string(plistPath) + "': " + std::string(why));
    return std::nullopt;
}

// Reads the gravity and the radial settings alike, whatever emitterType says; an absent key gives
// 0.
void readMotion(Reader& in, ParticleDescription& d)
{
    d.angle = in.number("angle");
    d.angleVariance = in.number("angleVariance");
    d.speed = in.number("speed");
    d.speedVariance = in.number("speedVariance");
    d.gravity = in.pair("gravityx", "gravityy");
    d.radialAcceleration = in.number("radialAcceleration");
    d.radialAccelerationVariance = in.number("radialAccelVariance");
    d.tangentialAcceleration = in.number("tangentialAcceleration");
    d.tangentialAccelerationVariance = in.number("tangentialAccelVariance");
    d.maxRadius = in.number("maxRadius");
    d.maxRadiusVariance = in.number("maxRadiusVariance");
    d.minRadius = in.number("minRadius");
    d.minRadiusVariance = in.number("minRadiusVariance");
    d.rotatePerSecond = in.number("rotatePerSecond");
    d.rotatePerSecondVariance = in.number("rotatePerSecondVariance");
    d.sourcePosition = in.pair("sourcePositionx", "sourcePositiony");
    d.sourcePositionVariance = in.pair("sourcePositionVariancex", "sourcePositionVariancey");
}

void readLooks(Reader& in, ParticleDescription& d)
{
    d.startColor = in.color("startColor", 1);
    d.startColorVariance = in.color("startColorVariance", 0);
    d.finishColor = in.color("finishColor", 1);
    d.finishColorVariance = in.color("finishColorVariance", 0);
    d.startSize = in.number("startParticleSize");
    d.startSizeVariance = in.number("startParticleSizeVariance");
    // Absence gets a marker of its own because 0 is a size the file may ask for.
    d.finishSize = in.number("finishParticleSize", ParticleDescription::kSameAsStart);
    d.finishSizeVariance = in.number("finishParticleSizeVariance");
    d.rotationStart = in.number("rotationStart");
    d.rotationStartVariance = in.number("rotationStartVariance");
    d.rotationEnd = in.number("rotationEnd");
    d.rotationEndVariance = in.number("rotationEndVariance");
    d.lifespan = in.number("particleLifespan");
    d.lifespanVariance = in.number("particleLifespanVariance");
}

// A blend factor must be one of the GL factor numbers.
bool validFactor(float value)
{
    // Small whole numbers are exact in float, so == is enough: 770 is 0x0302 and passes, 777 is
    // 0x0309 and fails.
    constexpr float kFactors[] = {0, 1, 0x0300, 0x0301, 0x0302, 0x0303, 0x0304, 0x0305, 0x0306, 0x0307, 0x0308};
    for (float factor : kFactors)
        if (value == factor)
            return true;
    return false;
}
} // namespace

std::optional<ParticleDescription> parseParticleDescription(std::string_view plistText, std::string_view plistPath)
{
    // Must outlive `root` and the Reader, which hold only handles into it.
    pugi::xml_document document;
    std::string error;
    const auto root = plist::parse(document, plistText, error);
    if (!root)
        return fail(plistPath, error);

    Reader in(root);
    ParticleDescription d;
    // Without the key this is 0, the gravity type; an absent maxParticles also gives 0 but is
    // refused below.
    const float type = in.number("emitterType");
    const float maxParticles = in.number("maxParticles");
    d.duration = in.number("duration", ParticleDescription::kInfinite);
    readMotion(in, d);
    readLooks(in, d);
    const float src = in.number("blendFuncSource", float(d.blend.src));
    const float dst = in.number("blendFuncDestination", float(d.blend.dst));
    d.yCoordFlipped = in.number("yCoordFlipped", 1) == -1;
    if (!in.badKey().empty())
        return fail(plistPath, "\"" + in.badKey() + "\" is not a number");
    if (type != 0 && type != 1)
        return fail(plistPath, "unknown emitterType");
    // The negated range also refuses NaN, for which both comparisons are false.
    if (!(maxParticles >= 1 && maxParticles <= kMaxParticles))
        return fail(plistPath, "maxParticles must be 1 to 100000");
    if (d.lifespan < 0)
        return fail(plistPath, "negative particleLifespan");
    if (!validFactor(src) || !validFactor(dst))
        return fail(plistPath, "unknown blend factor");

    d.emitterType = type == 0 ? ParticleDescription::EmitterType::Gravity : ParticleDescription::EmitterType::Radial;
    d.maxParticles = int(maxParticles);
    // 200 particles with a lifespan of 4 give a rate of 50, which replaces them as fast as they
    // expire. A lifespan of 0 is accepted and gives rate 0, avoiding a division by zero.
    d.emissionRate = d.lifespan > 0 ? float(d.maxParticles) / d.lifespan : 0.0f;
    d.blend = {std::uint32_t(src), std::uint32_t(dst)};
    // The name is taken as relative to the plist: `fx/fire.plist` naming `fire.png` gives
    // `fx/fire.png`.
    if (const auto name = plist::string(plist::find(root, "textureFileName")); name && !name->empty())
        d.textureFile = DataFolder::sibling(plistPath, *name);
    // Only the presence of embedded picture data is recorded, not the data. Either source
    // satisfies the check below.
    const auto embedded = plist::string(plist::find(root, "textureImageData"));
    d.hasEmbeddedTexture = embedded && !embedded->empty();
    if (d.textureFile.empty() && !d.hasEmbeddedTexture)
        return fail(plistPath, "no textureFileName");
    return d;
}

// A missing file is logged here because exists is silent; readText logs its own failures.
std::optional<ParticleDescription> loadParticleDescription(std::string_view plistPath)
{
    if (!DataFolder::exists(plistPath)) {
        log::warning(kTag, "no particle description: '" + std::string(plistPath) + "' is not in the data folder");
        return std::nullopt;
    }
    const auto text = DataFolder::readText(plistPath);
    if (!text)
        return std::nullopt;
    return parseParticleDescription(*text, plistPath);
}

} // namespace engine
