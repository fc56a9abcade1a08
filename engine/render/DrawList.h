// One frame's drawing as plain data: triangles with texture and blend mode, merged into batches,
// plus stencil push/pop for clipping. Built headless by the scene walk, executed by a renderer.
#pragma once

#include "engine/core/Math.h"
#include "engine/scene/BlendFunc.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace engine {

class Texture;

// One corner of a triangle. Positions are world space (design points, (0, 0) bottom-left).
// uv (0, 0) is the top-left pixel corner of the texture, (1, 1) the bottom-right. The colour
// is premultiplied (r, g, b already times a) and multiplies the texel.
struct Vertex {
    Vec2 position;
    Vec2 uv;
    Color4B color;
};

// Corners of a quad: bottom-left, bottom-right, top-right, top-left.
using QuadVertices = std::array<Vertex, 4>;

// Every command covers indices [firstIndex, firstIndex + indexCount), three per triangle.
// The stencil holds the clip depth of each pixel: 0 outside every clip.
struct DrawCommand {
    enum class Kind : std::uint8_t {
        // Draws the triangles where the stencil equals stencilLevel (everywhere when 0).
        Triangles,
        // Pixels at stencilLevel - 1 that the triangles cover go to stencilLevel; nothing is
        // drawn to the colour buffer.
        StencilPush,
        // Pixels at stencilLevel that the triangles cover go back to stencilLevel - 1.
        StencilPop,
    };
    Kind kind = Kind::Triangles;
    // Null draws the vertex colour alone (a white texel). A texture is owned by some Ref (a
    // node or a cache) for as long as the list is drawn; a renderer may keep its own Ref.
    const Texture* texture = nullptr;
    BlendFunc blend;
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
    std::uint8_t stencilLevel = 0;
    // Stencil commands: below 1, only fragments whose alpha (texel times vertex) is above it
    // count; at 1 every covered pixel counts.
    float alphaThreshold = 1;
};

class DrawList {
public:
    // Appends a quad. It joins the previous batch when texture and blend are the same.
    void addQuad(const Texture* texture, BlendFunc blend, const QuadVertices& corners);
    // Appends triangles; `indices` index into `vertices` (three per triangle).
    void addTriangles(const Texture* texture, BlendFunc blend, std::span<const Vertex> vertices,
        std::span<const std::uint32_t> indices);

    // Clipping. Everything added between beginStencil() and endStencil() becomes the clip
    // shape instead of being drawn; popStencil() ends the innermost clip. Clips nest up to
    // kMaxStencilDepth deep. An inverted clip lets drawing through only outside its shape.
    static constexpr int kMaxStencilDepth = 255;
    // Half the side of the square an inverted clip starts from, in world points.
    static constexpr float kWorldExtent = 1e5f;
    void beginStencil(float alphaThreshold = 1, bool inverted = false);
    void endStencil();
    void popStencil();
    [[nodiscard]] int stencilDepth() const noexcept { return static_cast<int>(m_openStencils.size()); }

    void clear();

    [[nodiscard]] const std::vector<Vertex>& vertices() const noexcept { return m_vertices; }
    [[nodiscard]] const std::vector<std::uint32_t>& indices() const noexcept { return m_indices; }
    [[nodiscard]] const std::vector<DrawCommand>& commands() const noexcept { return m_commands; }
    // Number of Triangles commands: the draw calls a renderer issues for the colour buffer.
    [[nodiscard]] std::size_t drawCallCount() const noexcept;

    // Every colour in a list is premultiplied, so a source factor of source-alpha means the
    // same as one; blend modes are stored in that normal form so that both forms batch together.
    [[nodiscard]] static BlendFunc normalized(BlendFunc blend) noexcept;

private:
    void appendBatch(const Texture* texture, BlendFunc blend, std::uint32_t firstIndex, std::uint32_t count);

    std::vector<Vertex> m_vertices;
    std::vector<std::uint32_t> m_indices;
    std::vector<DrawCommand> m_commands;
    // Command index where the shape being recorded starts (-1: not recording).
    std::ptrdiff_t m_recordingFrom = -1;
    float m_recordingThreshold = 1;
    bool m_recordingInverted = false;
    // Command ranges [first, end) of the pushed shapes, innermost last.
    struct Range {
        std::size_t first;
        std::size_t end;
    };
    std::vector<Range> m_openStencils;
};

// What a node draws with: its world transform and its displayed (cascaded) colour and opacity.
struct DrawState {
    AffineTransform transform;
    Color3B color = Color3B::white();
    std::uint8_t opacity = 255;

    // The premultiplied vertex colour for a part of the node: the displayed colour times
    // `tint`, at the displayed opacity times `alpha`.
    [[nodiscard]] Color4B vertexColor(Color3B tint = Color3B::white(), std::uint8_t alpha = 255) const noexcept;
};

} // namespace engine
