// A particle emitter node from a Particle Designer description: gravity or radial motion,
// colours, sizes and spin over each particle's life, emission rate and duration.
#pragma once

#include "engine/resource/ParticleDescription.h"
#include "engine/resource/Texture.h"
#include "engine/scene/BlendFunc.h"
#include "engine/scene/Node.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

// The emitter sits at the node's origin; the node starts at the description's source
// position. It simulates in update() while running, on the scene's clock. Random values come
// from a generator seeded from lrand48() when the system is made, so srand48() makes runs
// repeatable.
class ParticleSystem : public Node {
public:
    // How particles already emitted follow the node when it moves in its parent.
    enum class PositionType {
        // They stay where they were born in the parent's space (trails behind a moving node).
        Relative,
        // They move with the node.
        Grouped,
    };

    struct Particle {
        Vec2 start;        // birth point in node space
        Vec2 offset;       // travel from the birth point
        Vec2 birthAnchor;  // the node's position in its parent at birth
        Vec2 velocity;     // gravity mode
        float radialAcceleration = 0;
        float tangentialAcceleration = 0;
        float angle = 0;           // radial mode, radians
        float turnPerSecond = 0;   // radial mode, radians
        float radius = 0;          // radial mode
        float radiusPerSecond = 0;
        Color4F color;
        Color4F colorPerSecond;
        float size = 0;
        float sizePerSecond = 0;
        float rotation = 0;  // degrees, clockwise
        float rotationPerSecond = 0;
        float timeLeft = 0;

        [[nodiscard]] Vec2 position() const noexcept { return start + offset; }
    };

    // The plist is a path in the data folder; its texture is found beside it. Null (and a log
    // line) when the file, or its texture, is missing or unreadable.
    static Ref<ParticleSystem> create(std::string_view plistPath);
    // From a description already read and its picture; null when texture is null.
    static Ref<ParticleSystem> createWithDescription(const ParticleDescription& description, Ref<Texture> texture);

    // With auto-removal the node leaves its parent once emission is over and the last particle
    // has died. Off by default.
    void setAutoRemoveOnFinish(bool on) noexcept { m_autoRemove = on; }
    [[nodiscard]] bool isAutoRemoveOnFinish() const noexcept { return m_autoRemove; }
    [[nodiscard]] PositionType positionType() const noexcept { return m_positionType; }
    void setPositionType(PositionType type) noexcept { m_positionType = type; }
    [[nodiscard]] BlendFunc blendFunc() const noexcept { return m_blend; }
    void setBlendFunc(BlendFunc blend) noexcept { m_blend = blend; }

    // True while still emitting (always for an infinite duration).
    [[nodiscard]] bool isActive() const noexcept { return m_active; }
    [[nodiscard]] std::size_t particleCount() const noexcept { return m_particles.size(); }
    [[nodiscard]] const std::vector<Particle>& particles() const noexcept { return m_particles; }
    [[nodiscard]] const ParticleDescription& description() const noexcept { return m_description; }
    [[nodiscard]] const Ref<Texture>& texture() const noexcept { return m_texture; }

    // Ages the particles, emits new ones at the description's rate, ends emission after the
    // duration.
    void update(float dt) override;
    void draw(DrawList& out, const DrawState& state) const override;

protected:
    ParticleSystem(const ParticleDescription& description, Ref<Texture> texture);

private:
    void emit();
    void advance(Particle& p, float dt) const;
    // Uniform in [-1, 1].
    float random11();
    float vary(float value, float variance) { return value + variance * random11(); }
    // Each channel varied in turn: red, green, blue, alpha.
    Color4F vary(Color4F value, Color4F variance)
    {
        return {vary(value.r, variance.r), vary(value.g, variance.g), vary(value.b, variance.b),
                vary(value.a, variance.a)};
    }

    ParticleDescription m_description;
    Ref<Texture> m_texture;
    BlendFunc m_blend;
    PositionType m_positionType = PositionType::Relative;
    bool m_autoRemove = false;
    bool m_active = true;
    float m_elapsed = 0;
    float m_emitCounter = 0;
    float m_ySign = 1;  // -1 mirrors files authored with y growing downwards
    std::uint64_t m_randomState = 0;
    std::vector<Particle> m_particles;
};

} // namespace engine
