// ParticleSystem::draw: each live particle as a square of its size, spun and tinted.
#include "engine/render/DrawList.h"
#include "engine/scene/ParticleSystem.h"

#include <cmath>

namespace engine {
namespace {

std::uint8_t toByte(float v) { return static_cast<std::uint8_t>(std::lround(v * 255)); }

} // namespace

void ParticleSystem::draw(DrawList& out, const DrawState& state) const
{
    if (m_particles.empty())
        return;
    // Relative particles keep their place in the parent's space: undo the node's travel since
    // each was born, in node space.
    AffineTransform toNode = nodeToParentTransform();
    toNode.tx = toNode.ty = 0;
    toNode = toNode.inverted();
    const bool relative = m_positionType == PositionType::Relative;
    const AffineTransform& t = state.transform;

    for (const Particle& p : m_particles) {
        if (p.size <= 0)
            continue;
        const Vec2 centre = relative ? p.position() + toNode.apply(p.birthAnchor - position()) : p.position();
        const float half = p.size / 2;
        const float radians = degreesToRadians(p.rotation);
        const float c = std::cos(radians) * half, s = std::sin(radians) * half;
        // Half-diagonals of the square turned clockwise by the particle's rotation.
        const Vec2 right{c, -s}, up{s, c};
        const Color4B color =
            state.vertexColor(Color3B{toByte(p.color.r), toByte(p.color.g), toByte(p.color.b)}, toByte(p.color.a));
        out.addQuad(m_texture.get(), m_blend,
                    {Vertex{t.apply(centre - right - up), {0, 1}, color},
                     Vertex{t.apply(centre + right - up), {1, 1}, color},
                     Vertex{t.apply(centre + right + up), {1, 0}, color},
                     Vertex{t.apply(centre - right + up), {0, 0}, color}});
    }
}

} // namespace engine
