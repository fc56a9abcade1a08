// Polygon triangulation: the triangles cover the polygon exactly, for convex, concave and
// clockwise outlines; DrawNode fills with them.
#include "engine/render/Triangulate.h"
#include "engine/render/SceneRenderer.h"
#include "engine/scene/DrawNode.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Tests triangulate() against two independent measures of an outline: its area by the
// cross-product sum, and an even-odd point test. A polygon of n points must give n - 2 triangles
// whose centroids lie inside and whose areas add up to the outline's, so a lone gap or overlap
// shows in the sum. The DrawNode test then renders several shapes into one DrawList and adds up
// triangle areas by colour.
float area(std::span<const Vec2> p)
{
    float a = 0;
    // j trails i and starts at the last point, so the closing edge is counted. The triangle (0,
    // 0), (4, 0), (0, 3) sums to 12, area 6; a clockwise outline sums to a negative value, hence
    // the abs below.
    for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++)
        a += p[j].cross(p[i]);
    return std::abs(a) / 2;
}

bool inside(Vec2 q, std::span<const Vec2> p)
{
    bool in = false;
    for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
        // Counts the edges crossed by a ray going right from q. The first condition skips edges
        // that do not straddle q.y, horizontal ones included, so the division after it never has a
        // zero divisor.
        if ((p[i].y > q.y) != (p[j].y > q.y) && q.x < (p[j].x - p[i].x) * (q.y - p[i].y) / (p[j].y - p[i].y) + p[i].x)
            in = !in;
    }
    return in;
}

struct PolygonCase {
    std::string name;
    std::vector<Vec2> points;

    friend void PrintTo(const PolygonCase& c, std::ostream* os) { *os << c.name; }
};

class Triangulation : public testing::TestWithParam<PolygonCase> { };

TEST_P(Triangulation, TrianglesTileThePolygon)
{
    const auto& poly = GetParam().points;
    const std::vector<std::uint32_t> tri = triangulate(poly);
    ASSERT_EQ(tri.size(), (poly.size() - 2) * 3);
    float sum = 0;
    for (std::size_t t = 0; t < tri.size(); t += 3) {
        const Vec2 a = poly[tri[t]], b = poly[tri[t + 1]], c = poly[tri[t + 2]];
        // The abs accepts triangles of either winding.
        sum += std::abs((b - a).cross(c - a)) / 2;
        // Each triangle lies inside the polygon: its centroid does.
        EXPECT_TRUE(inside((a + b + c) / 3, poly)) << "triangle " << t / 3;
    }
    // The band has area 124960, where neighbouring floats are about 0.008 apart, so for that case
    // the tolerance asks for an exact match.
    EXPECT_NEAR(sum, area(poly), 1e-3f);
}

// Star and comb have inward corners, where a plain fan from the first point would leave the
// outline. In collinear_corner, (5, 0) lies on a straight edge but still counts: 5 points must
// give 3 triangles.
INSTANTIATE_TEST_SUITE_P(Shapes, Triangulation,
    testing::Values(PolygonCase { "triangle", { { 0, 0 }, { 4, 0 }, { 0, 3 } } },
        PolygonCase { "square", { { 0, 0 }, { 10, 0 }, { 10, 10 }, { 0, 10 } } },
        PolygonCase { "clockwise_square", { { 0, 0 }, { 0, 10 }, { 10, 10 }, { 10, 0 } } },
        PolygonCase { "l_shape", { { 0, 0 }, { 6, 0 }, { 6, 2 }, { 2, 2 }, { 2, 6 }, { 0, 6 } } },
        PolygonCase { "star",
            { { 0, 10 }, { 3, 3 }, { 10, 3 }, { 4, -1 }, { 7, -8 }, { 0, -3 }, { -7, -8 }, { -4, -1 }, { -10, 3 },
                { -3, 3 } } },
        PolygonCase { "collinear_corner", { { 0, 0 }, { 5, 0 }, { 10, 0 }, { 10, 10 }, { 0, 10 } } },
        // The lower band of the stage-clear screen: a slanted quadrilateral.
        PolygonCase { "band", { { 0, 0 }, { 1136, 0 }, { 1136, 150 }, { 0, 70 } } },
        PolygonCase { "comb",
            { { 0, 0 }, { 9, 0 }, { 9, 5 }, { 8, 5 }, { 7, 1 }, { 6, 5 }, { 5, 1 }, { 4, 5 }, { 3, 1 }, { 2, 5 },
                { 1, 1 }, { 0, 5 } } }),
    [](const testing::TestParamInfo<PolygonCase>& p) { return p.param.name; });

TEST(DrawNodeDraw, FillsBordersSegmentsAndDotsInTheNodesColours)
{
    Ref<DrawNode> node = DrawNode::create();
    const Vec2 l[] = { { 0, 0 }, { 6, 0 }, { 6, 2 }, { 2, 2 }, { 2, 6 }, { 0, 6 } };
    node->drawPolygon(l, { 1, 0, 0, 1 });
    node->drawRect({ 0, 0 }, { 10, 10 }, { 0, 1, 0, 1 }); // outline only: no fill triangles
    node->drawDot({ 20, 20 }, 3, { 0, 0, 1, 1 });
    node->setOpacity(128);
    DrawList list;
    SceneRenderer::render(*node, list);
    // The three shapes must share one draw call, which also lets the loop below walk the whole
    // index list as one run of triangles.
    ASSERT_EQ(list.drawCallCount(), 1u);
    float red = 0, green = 0, blue = 0;
    const auto& v = list.vertices();
    const auto& idx = list.indices();
    for (std::size_t t = 0; t < idx.size(); t += 3) {
        const Vertex &a = v[idx[t]], &b = v[idx[t + 1]], &c = v[idx[t + 2]];
        // Each shape uses a single colour channel, so the first non-zero channel of one corner
        // tells which sum the triangle belongs to; blue takes what is neither red nor green.
        const float ar = std::abs((b.position - a.position).cross(c.position - a.position)) / 2;
        (a.color.r ? red : a.color.g ? green : blue) += ar;
        EXPECT_EQ(a.color.a, 128);
    }
    EXPECT_NEAR(red, area(l), 1e-3f);
    // Four one-point edges of 10 plus the corner overlaps.
    EXPECT_NEAR(green, 4 * 11.0f, 1e-3f);
    // The 5 % leaves room for a circle drawn with straight sides: an inscribed 12-sided polygon of
    // radius 3 has area 27 against 28.27.
    EXPECT_NEAR(blue, kPi * 9, kPi * 9 * 0.05f);
}

} // namespace
