// Splitting a simple polygon (convex or concave, either winding) into triangles.
#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

// Indices into `polygon`, three per triangle; n - 2 triangles for a simple polygon of n
// corners. Repeated and collinear corners are tolerated; a self-intersecting outline still
// gets triangles, though they may not match its even-odd fill.
[[nodiscard]] std::vector<std::uint32_t> triangulate(std::span<const Vec2> polygon);

} // namespace engine
