// Ear clipping: repeatedly cut off a convex corner whose triangle holds no other corner.
#include "engine/render/Triangulate.h"

#include <algorithm>
#include <numeric>

namespace engine {

namespace {

float signedArea(std::span<const Vec2> p)
{
    float area = 0;
    for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++)
        area += p[j].cross(p[i]);
    return area / 2;
}

// Whether p lies inside or on the counter-clockwise triangle abc.
bool inTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c)
{
    return (b - a).cross(p - a) >= 0 && (c - b).cross(p - b) >= 0 && (a - c).cross(p - c) >= 0;
}

} // namespace

std::vector<std::uint32_t> triangulate(std::span<const Vec2> polygon)
{
    std::vector<std::uint32_t> triangles;
    const std::size_t n = polygon.size();
    if (n < 3)
        return triangles;
    triangles.reserve((n - 2) * 3);
    // Work on a counter-clockwise ring of corner indices.
    std::vector<std::uint32_t> ring(n);
    std::iota(ring.begin(), ring.end(), 0u);
    if (signedArea(polygon) < 0)
        std::reverse(ring.begin(), ring.end());

    std::size_t i = 0;
    std::size_t failures = 0;
    while (ring.size() > 3) {
        const std::size_t m = ring.size();
        const std::uint32_t ia = ring[(i + m - 1) % m], ib = ring[i % m], ic = ring[(i + 1) % m];
        const Vec2 a = polygon[ia], b = polygon[ib], c = polygon[ic];
        bool ear = (b - a).cross(c - b) > 0;
        for (std::size_t k = 0; ear && k < m; ++k) {
            const std::uint32_t ik = ring[k];
            if (ik != ia && ik != ib && ik != ic && polygon[ik] != a && polygon[ik] != b && polygon[ik] != c)
                ear = !inTriangle(polygon[ik], a, b, c);
        }
        // A full lap without an ear (degenerate or self-intersecting outline): cut anyway.
        if (ear || failures >= m) {
            triangles.insert(triangles.end(), { ia, ib, ic });
            const std::size_t at = i % m;
            ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(at));
            failures = 0;
            // The corner before the cut one may have become an ear.
            i = at == 0 ? 0 : at - 1;
        } else {
            ++failures;
            i = (i + 1) % m;
        }
    }
    triangles.insert(triangles.end(), { ring[0], ring[1], ring[2] });
    return triangles;
}

} // namespace engine
