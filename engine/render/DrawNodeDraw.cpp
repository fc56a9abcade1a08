// DrawNode::draw: filled polygons with borders, segments with round ends, and dots, as
// untextured triangles.
#include "engine/render/DrawList.h"
#include "engine/render/Triangulate.h"
#include "engine/scene/DrawNode.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

std::uint8_t byte(float v)
{
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

Color4B shade(const DrawState& state, Color4F c)
{
    return state.vertexColor({ byte(c.r), byte(c.g), byte(c.b) }, byte(c.a));
}

// Collects the triangles of one node so that they go to the list in a single call.
struct Mesh {
    const DrawState& state;
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;

    std::uint32_t add(Vec2 local, Color4B color)
    {
        vertices.push_back({ state.transform.apply(local), {}, color });
        return static_cast<std::uint32_t>(vertices.size() - 1);
    }
    void quad(Vec2 a, Vec2 b, Vec2 c, Vec2 d, Color4B color)
    {
        const std::uint32_t i = add(a, color);
        add(b, color);
        add(c, color);
        add(d, color);
        indices.insert(indices.end(), { i, i + 1, i + 2, i, i + 2, i + 3 });
    }
    // A band of `width` centred on the line a-b, reaching past both ends by `overhang`.
    void band(Vec2 a, Vec2 b, float width, float overhang, Color4B color)
    {
        const Vec2 along = (b - a).normalized();
        const Vec2 side = Vec2 { -along.y, along.x } * (width / 2);
        const Vec2 p = a - along * overhang, q = b + along * overhang;
        quad(p - side, q - side, q + side, p + side, color);
    }
    void disc(Vec2 centre, float radius, Color4B color)
    {
        // Enough segments that the outline stays within a tenth of a point of the circle.
        const int segments = std::clamp(
            static_cast<int>(std::ceil(kPi / std::acos(std::max(0.0f, 1 - 0.1f / std::max(radius, 0.1f))))), 8, 64);
        const std::uint32_t c = add(centre, color);
        for (int k = 0; k < segments; ++k) {
            const float angle = 2 * kPi * k / segments;
            add(centre + Vec2 { std::cos(angle), std::sin(angle) } * radius, color);
        }
        for (int k = 0; k < segments; ++k)
            indices.insert(indices.end(), { c, c + 1 + k, c + 1 + (k + 1) % segments });
    }
    void polygon(const DrawNode::Shape& shape)
    {
        if (shape.fill.a > 0) {
            const Color4B fill = shade(state, shape.fill);
            const auto base = static_cast<std::uint32_t>(vertices.size());
            for (Vec2 p : shape.points)
                add(p, fill);
            for (std::uint32_t i : triangulate(shape.points))
                indices.push_back(base + i);
        }
        if (shape.borderWidth > 0 && shape.border.a > 0) {
            // Each edge is a band that overlaps its neighbours at the corners.
            const Color4B border = shade(state, shape.border);
            const std::size_t n = shape.points.size();
            for (std::size_t i = 0; i < n; ++i)
                band(shape.points[i], shape.points[(i + 1) % n], shape.borderWidth, shape.borderWidth / 2, border);
        }
    }
};

} // namespace

void DrawNode::draw(DrawList& out, const DrawState& state) const
{
    Mesh mesh { state, {}, {} };
    for (const Shape& shape : m_shapes) {
        switch (shape.kind) {
        case Shape::Kind::Polygon:
            mesh.polygon(shape);
            break;
        case Shape::Kind::Segment:
            if (shape.points.size() == 2 && shape.radius > 0 && shape.fill.a > 0) {
                const Color4B color = shade(state, shape.fill);
                mesh.band(shape.points[0], shape.points[1], shape.radius * 2, 0, color);
                mesh.disc(shape.points[0], shape.radius, color);
                mesh.disc(shape.points[1], shape.radius, color);
            }
            break;
        case Shape::Kind::Dot:
            if (!shape.points.empty() && shape.radius > 0 && shape.fill.a > 0)
                mesh.disc(shape.points[0], shape.radius, shade(state, shape.fill));
            break;
        }
    }
    out.addTriangles(nullptr, m_blend, mesh.vertices, mesh.indices);
}

} // namespace engine
