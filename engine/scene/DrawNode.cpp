// Draw nodes: the shapes they keep for the renderer.
#include "engine/scene/DrawNode.h"

namespace engine {

// Records shapes for later drawing: each accepted call appends one Shape to m_shapes, and both
// rectangle calls go through drawPolygon(). Points are copied, so the caller's array need only
// last for the call.
Ref<DrawNode> DrawNode::create() { return Ref<DrawNode>(new DrawNode()); }

void DrawNode::drawPolygon(std::span<const Vec2> points, Color4F fill, float borderWidth, Color4F border)
{
    // Fewer than three points enclose no area; such a call adds nothing and reports nothing.
    if (points.size() < 3)
        return;
    Shape shape;
    shape.points.assign(points.begin(), points.end());
    shape.fill = fill;
    shape.borderWidth = borderWidth;
    shape.border = border;
    m_shapes.push_back(std::move(shape));
}

void DrawNode::drawSolidRect(Vec2 corner, Vec2 opposite, Color4F fill)
{
    // Corners run round the edge: (0,0) and (4,2) give (0,0), (4,0), (4,2), (0,2). Another order
    // could make the sides cross.
    const Vec2 points[] = {corner, {opposite.x, corner.y}, opposite, {corner.x, opposite.y}};
    drawPolygon(points, fill);
}

void DrawNode::drawRect(Vec2 corner, Vec2 opposite, Color4F color)
{
    const Vec2 points[] = {corner, {opposite.x, corner.y}, opposite, {corner.x, opposite.y}};
    drawPolygon(points, Color4F{0, 0, 0, 0}, 1, color);
}

void DrawNode::drawSegment(Vec2 from, Vec2 to, float radius, Color4F color)
{
    Shape shape;
    shape.kind = Shape::Kind::Segment;
    shape.points = {from, to};
    shape.fill = color;
    shape.radius = radius;
    m_shapes.push_back(std::move(shape));
}

void DrawNode::drawDot(Vec2 center, float radius, Color4F color)
{
    Shape shape;
    shape.kind = Shape::Kind::Dot;
    shape.points = {center};
    shape.fill = color;
    shape.radius = radius;
    m_shapes.push_back(std::move(shape));
}

} // namespace engine
