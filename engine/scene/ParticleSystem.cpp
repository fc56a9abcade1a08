// Particle simulation: emission at a steady rate, gravity and radial motion, life-long tweens.
#include "engine/scene/ParticleSystem.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace engine {
namespace {

// Simulates particles one step per update call: live particles are advanced, expired ones dropped,
// and new ones born while the system is active. A birth draws the particle's values and turns
// start and end values into per-second rates, which later steps simply add up. Two motion modes
// share the particle record: one integrates velocity and accelerations, the other circles at a
// changing radius. A finite system turns inactive after its duration, lets the live particles run
// out and, if set to, leaves its parent.
Color4F clamped(Color4F c)
{
    return {std::clamp(c.r, 0.0f, 1.0f), std::clamp(c.g, 0.0f, 1.0f), std::clamp(c.b, 0.0f, 1.0f),
            std::clamp(c.a, 0.0f, 1.0f)};
}

// life must be above 0, which emit makes sure of by returning early. A channel going from 0.2 to
// 1.0 over 4 seconds gives 0.2 per second.
Color4F perSecond(Color4F from, Color4F to, float life)
{
    return {(to.r - from.r) / life, (to.g - from.g) / life, (to.b - from.b) / life, (to.a - from.a) / life};
}

} // namespace

Ref<ParticleSystem> ParticleSystem::create(std::string_view plistPath)
{
    const auto description = loadParticleDescription(plistPath);
    if (!description)
        return nullptr;
    if (description->textureFile.empty()) {
        log::error("particles", "'" + std::string(plistPath) + "' names no texture file");
        return nullptr;
    }
    return createWithDescription(*description, TextureCache::instance().get(description->textureFile));
}

Ref<ParticleSystem> ParticleSystem::createWithDescription(const ParticleDescription& description, Ref<Texture> texture)
{
    if (!texture)
        return nullptr;
    Ref<ParticleSystem> system(new ParticleSystem(description, std::move(texture)));
    system->scheduleUpdate();
    return system;
}

ParticleSystem::ParticleSystem(const ParticleDescription& description, Ref<Texture> texture)
    : m_description(description), m_texture(std::move(texture)), m_blend(description.blend),
      m_ySign(description.yCoordFlipped ? -1.0f : 1.0f),
      m_randomState(static_cast<std::uint64_t>(lrand48()))
{
    m_particles.reserve(std::size_t(std::max(0, description.maxParticles)));
    setPosition(description.sourcePosition);
}

float ParticleSystem::random11()
{
    // splitmix64: small state, good spread, and the same sequence for the same seed.
    std::uint64_t z = (m_randomState += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // The top 24 bits span 0 to 16777215, so dividing by 2^23 and taking 1 away gives -1 up to,
    // but not including, 1.
    return float(z >> 40) / float(1 << 23) - 1.0f;
}

void ParticleSystem::update(float dt)
{
    for (std::size_t i = 0; i < m_particles.size();) {
        advance(m_particles[i], dt);
        if (m_particles[i].timeLeft > 0) {
            ++i;
            continue;
        }
        // The last particle fills the gap, so nothing is shifted but the order is lost; i stays
        // put because the one moved in has not been advanced yet.
        m_particles[i] = m_particles.back();
        m_particles.pop_back();
    }

    if (m_active) {
        const auto capacity = std::size_t(std::max(0, m_description.maxParticles));
        if (m_description.emissionRate > 0) {
            const float interval = 1.0f / m_description.emissionRate;
            m_emitCounter += dt;
            // At a rate of 50 the interval is 0.02: a dt of 0.05 from an empty counter gives two
            // births and carries 0.01 over, so the rate holds at uneven frame times.
            while (m_particles.size() < capacity && m_emitCounter >= interval) {
                emit();
                m_emitCounter -= interval;
            }
            // A full system does not save up births for a burst later.
            m_emitCounter = std::min(m_emitCounter, interval);
        }
        m_elapsed += dt;
        if (!m_description.isInfinite() && m_elapsed >= m_description.duration)
            m_active = false;
    }

    if (!m_active && m_particles.empty() && m_autoRemove && parent()) {
        const Ref<Node> keepAlive(this);  // the parent may hold the last reference
        removeFromParent();
    }
}

void ParticleSystem::emit()
{
    const ParticleDescription& d = m_description;
    Particle p;
    p.timeLeft = std::max(0.0f, vary(d.lifespan, d.lifespanVariance));
    // A birth with no life adds nothing, yet its interval is still used up. Returning here also
    // keeps the divisions by life below from dividing by 0.
    if (p.timeLeft <= 0)
        return;
    const float life = p.timeLeft;
    p.start = {d.sourcePositionVariance.x * random11(), d.sourcePositionVariance.y * random11()};
    p.birthAnchor = position();

    p.color = clamped(vary(d.startColor, d.startColorVariance));
    const Color4F finish = clamped(vary(d.finishColor, d.finishColorVariance));
    p.colorPerSecond = perSecond(p.color, finish, life);

    p.size = std::max(0.0f, vary(d.startSize, d.startSizeVariance));
    const float finishSize = d.finishSize == ParticleDescription::kSameAsStart
                                 ? p.size
                                 : std::max(0.0f, vary(d.finishSize, d.finishSizeVariance));
    // Size 40 shrinking to 10 over 2 seconds gives -15 per second; kSameAsStart gives 0.
    p.sizePerSecond = (finishSize - p.size) / life;
    p.rotation = vary(d.rotationStart, d.rotationStartVariance);
    p.rotationPerSecond = (vary(d.rotationEnd, d.rotationEndVariance) - p.rotation) / life;

    const float direction = degreesToRadians(vary(d.angle, d.angleVariance));
    if (d.emitterType == ParticleDescription::EmitterType::Gravity) {
        const float speed = vary(d.speed, d.speedVariance);
        p.velocity = Vec2{std::cos(direction), m_ySign * std::sin(direction)} * speed;
        p.radialAcceleration = vary(d.radialAcceleration, d.radialAccelerationVariance);
        p.tangentialAcceleration = vary(d.tangentialAcceleration, d.tangentialAccelerationVariance);
    } else {
        p.angle = direction;
        p.radius = vary(d.maxRadius, d.maxRadiusVariance);
        // The circle starts at the maximum radius and moves toward the minimum: 100 to 20 over 4
        // seconds is -20 per second.
        p.radiusPerSecond = (vary(d.minRadius, d.minRadiusVariance) - p.radius) / life;
        p.turnPerSecond = degreesToRadians(vary(d.rotatePerSecond, d.rotatePerSecondVariance));
        p.offset = Vec2{std::cos(p.angle), m_ySign * std::sin(p.angle)} * p.radius;
    }
    m_particles.push_back(p);
}

void ParticleSystem::advance(Particle& p, float dt) const
{
    p.timeLeft -= dt;
    if (p.timeLeft <= 0)
        return;
    if (m_description.emitterType == ParticleDescription::EmitterType::Gravity) {
        // Radial acceleration points away from the birth point, tangential a quarter turn
        // counter-clockwise from it.
        const Vec2 radial = p.offset.normalized();
        const Vec2 tangent{-radial.y, radial.x};
        // Gravity alone needs the sign here; velocity got it at birth, and the radial direction
        // comes from the offset.
        const Vec2 gravity{m_description.gravity.x, m_ySign * m_description.gravity.y};
        const Vec2 acceleration = gravity + radial * p.radialAcceleration + tangent * p.tangentialAcceleration;
        // Velocity first, then the offset with the new velocity: from rest, an acceleration of 100
        // and a dt of 0.1 give velocity 10 and a move of 1.
        p.velocity += acceleration * dt;
        p.offset += p.velocity * dt;
    } else {
        p.angle += p.turnPerSecond * dt;
        // Held at 0 so that the particle stops at the centre and does not come out on the far
        // side.
        p.radius = std::max(0.0f, p.radius + p.radiusPerSecond * dt);
        p.offset = Vec2{std::cos(p.angle), m_ySign * std::sin(p.angle)} * p.radius;
    }
    p.color = clamped({p.color.r + p.colorPerSecond.r * dt, p.color.g + p.colorPerSecond.g * dt,
                       p.color.b + p.colorPerSecond.b * dt, p.color.a + p.colorPerSecond.a * dt});
    p.size = std::max(0.0f, p.size + p.sizePerSecond * dt);
    p.rotation += p.rotationPerSecond * dt;
}

} // namespace engine
