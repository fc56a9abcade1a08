// Shapes in the node's own space: filled polygons with borders, rectangles, segments and dots.
// It stores them in order; the renderer draws them.
#pragma once

#include "engine/scene/BlendFunc.h"
#include "engine/scene/Node.h"

#include <span>
#include <vector>

namespace engine {

class DrawNode : public Node {
public:
    struct Shape {
        enum class Kind { Polygon, Segment, Dot };
        Kind kind = Kind::Polygon;
        // Polygon: the corners in order (closed); segment: its two ends; dot: its centre.
        std::vector<Vec2> points;
        // Polygon fill, segment and dot colour.
        Color4F fill;
        // Polygon border; 0 draws none.
        float borderWidth = 0;
        Color4F border;
        // Half the thickness of a segment, or the radius of a dot.
        float radius = 0;
    };

    static Ref<DrawNode> create();

    // A convex or concave simple polygon, filled, with an optional border of borderWidth points.
    void drawPolygon(std::span<const Vec2> points, Color4F fill, float borderWidth = 0, Color4F border = {});
    // Axis-aligned rectangle between two opposite corners, filled.
    void drawSolidRect(Vec2 corner, Vec2 oppositeCorner, Color4F fill);
    // Its outline only, one point wide.
    void drawRect(Vec2 corner, Vec2 oppositeCorner, Color4F color);
    void drawSegment(Vec2 from, Vec2 to, float radius, Color4F color);
    void drawDot(Vec2 center, float radius, Color4F color);
    void clear() noexcept { m_shapes.clear(); }

    [[nodiscard]] const std::vector<Shape>& shapes() const noexcept { return m_shapes; }
    [[nodiscard]] BlendFunc blendFunc() const noexcept { return m_blend; }
    void setBlendFunc(BlendFunc blend) noexcept { m_blend = blend; }

    void draw(DrawList& out, const DrawState& state) const override;

protected:
    DrawNode() = default;

private:
    std::vector<Shape> m_shapes;
    BlendFunc m_blend = BlendFunc::alphaNonPremultiplied();
};

} // namespace engine
