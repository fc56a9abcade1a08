// The frame's draw list: batching of consecutive triangles and the stencil clip commands.
#include "engine/render/DrawList.h"

#include <algorithm>
#include <cassert>

namespace engine {

// Collects a frame's vertices, indices and commands, and merges neighbouring draws that share
// their state. addQuad() and addTriangles() append geometry, then appendBatch() extends the last
// command or starts another. Between beginStencil() and endStencil() the same calls record a clip
// shape, whose command range goes on m_openStencils so that popStencil() can undo it. Each clip
// therefore needs begin, end and pop in that order, innermost popped first. Blends are normalised
// before they are compared, so equivalent ones can merge.
BlendFunc DrawList::normalized(BlendFunc blend) noexcept
{
    if (blend.src == BlendFunc::kSrcAlpha)
        blend.src = BlendFunc::kOne;
    return blend;
}

void DrawList::addQuad(const Texture* texture, BlendFunc blend, const QuadVertices& corners)
{
    // Taken before the insert, as the offset for the new indices: with 8 vertices present, the
    // quad uses 8, 9, 10 and 8, 10, 11.
    const auto base = static_cast<std::uint32_t>(m_vertices.size());
    const auto first = static_cast<std::uint32_t>(m_indices.size());
    m_vertices.insert(m_vertices.end(), corners.begin(), corners.end());
    for (std::uint32_t i : { 0u, 1u, 2u, 0u, 2u, 3u })
        m_indices.push_back(base + i);
    appendBatch(texture, blend, first, 6);
}

void DrawList::addTriangles(
    const Texture* texture, BlendFunc blend, std::span<const Vertex> vertices, std::span<const std::uint32_t> indices)
{
    assert(indices.size() % 3 == 0);
    if (indices.empty())
        return;
    const auto base = static_cast<std::uint32_t>(m_vertices.size());
    const auto first = static_cast<std::uint32_t>(m_indices.size());
    m_vertices.insert(m_vertices.end(), vertices.begin(), vertices.end());
    for (std::uint32_t i : indices) {
        assert(i < vertices.size());
        m_indices.push_back(base + i);
    }
    appendBatch(texture, blend, first, static_cast<std::uint32_t>(indices.size()));
}

void DrawList::appendBatch(const Texture* texture, BlendFunc blend, std::uint32_t firstIndex, std::uint32_t count)
{
    blend = normalized(blend);
    const bool recording = m_recordingFrom >= 0;
    // Inside two open clips a normal draw tests for level 2, while a shape being recorded raises
    // pixels to level 3.
    const auto level = static_cast<std::uint8_t>(m_openStencils.size() + (recording ? 1 : 0));
    const auto kind = recording ? DrawCommand::Kind::StencilPush : DrawCommand::Kind::Triangles;
    // A recorded shape never merges with what came before it.
    const bool canMerge
        = !m_commands.empty() && (!recording || static_cast<std::ptrdiff_t>(m_commands.size()) > m_recordingFrom);
    if (canMerge) {
        DrawCommand& last = m_commands.back();
        // A command covers one unbroken index range: 0 to 6 can grow by a batch starting at 6. The
        // threshold needs no test, since it is fixed during a recording and 1 for normal draws.
        if (last.kind == kind && last.texture == texture && last.blend == blend && last.stencilLevel == level
            && last.firstIndex + last.indexCount == firstIndex) {
            last.indexCount += count;
            return;
        }
    }
    const float threshold = recording ? m_recordingThreshold : 1.0f;
    m_commands.push_back({ kind, texture, blend, firstIndex, count, level, threshold });
}

void DrawList::beginStencil(float alphaThreshold, bool inverted)
{
    assert(m_recordingFrom < 0 && "stencil shapes do not nest while recorded");
    assert(stencilDepth() < kMaxStencilDepth);
    m_recordingFrom = static_cast<std::ptrdiff_t>(m_commands.size());
    m_recordingThreshold = alphaThreshold;
    m_recordingInverted = inverted;
}

void DrawList::endStencil()
{
    assert(m_recordingFrom >= 0);
    const auto from = static_cast<std::size_t>(m_recordingFrom);
    // The recorded commands are already StencilPush. An empty shape still opens a level, which no
    // pixel reaches, so nothing drawn inside it shows.
    if (!m_recordingInverted) {
        m_openStencils.push_back({ from, m_commands.size() });
        m_recordingFrom = -1;
        return;
    }
    // Inverted: raise the whole world to the new level, then take the shape back down.
    for (std::size_t i = from; i < m_commands.size(); ++i)
        m_commands[i].kind = DrawCommand::Kind::StencilPop;
    const float e = kWorldExtent;
    const Color4B white { 255, 255, 255, 255 };
    const std::uint32_t first = static_cast<std::uint32_t>(m_indices.size());
    const auto base = static_cast<std::uint32_t>(m_vertices.size());
    for (Vec2 p : { Vec2 { -e, -e }, Vec2 { e, -e }, Vec2 { e, e }, Vec2 { -e, e } })
        m_vertices.push_back({ p, {}, white });
    for (std::uint32_t i : { 0u, 1u, 2u, 0u, 2u, 3u })
        m_indices.push_back(base + i);
    // The clip being closed is not yet in m_openStencils, hence the + 1.
    const auto level = static_cast<std::uint8_t>(m_openStencils.size() + 1);
    const DrawCommand world { DrawCommand::Kind::StencilPush, nullptr, BlendFunc::alphaPremultiplied(), first, 6, level,
        1 };
    // The square must run before the shape, so its command goes in front although its indices come
    // last. Outer clips keep their ranges, which end at or before this position.
    m_commands.insert(m_commands.begin() + m_recordingFrom, world);
    // Only the square is kept for popping. From depth 0 it raises pixels to 1, the shape returns
    // its own to 0, and the pop lowers the rest.
    m_openStencils.push_back({ from, from + 1 });
    m_recordingFrom = -1;
}

void DrawList::popStencil()
{
    assert(!m_openStencils.empty());
    const Range range = m_openStencils.back();
    m_openStencils.pop_back();
    for (std::size_t i = range.first; i < range.end; ++i) {
        // A copy, because push_back may reallocate m_commands and leave a reference dangling.
        DrawCommand pop = m_commands[i];
        pop.kind = DrawCommand::Kind::StencilPop;
        m_commands.push_back(pop);
    }
}

void DrawList::clear()
{
    m_vertices.clear();
    m_indices.clear();
    m_commands.clear();
    // Drops an unfinished recording too; its threshold and inversion are set again by
    // beginStencil().
    m_recordingFrom = -1;
    m_openStencils.clear();
}

std::size_t DrawList::drawCallCount() const noexcept
{
    return static_cast<std::size_t>(std::count_if(m_commands.begin(), m_commands.end(),
        [](const DrawCommand& c) { return c.kind == DrawCommand::Kind::Triangles; }));
}

Color4B DrawState::vertexColor(Color3B tint, std::uint8_t alpha) const noexcept
{
    // The combined alpha comes first because each colour channel is then multiplied by it.
    const std::uint8_t a = multiplyChannel(opacity, alpha);
    const Color3B tinted = multiplyColor(color, tint);
    return { multiplyChannel(tinted.r, a), multiplyChannel(tinted.g, a), multiplyChannel(tinted.b, a), a };
}

} // namespace engine
