// Angle helpers on 2D points (y up): bearings clockwise from straight up, and offsets along them.
#pragma once

#include "engine/core/Math.h"

namespace GMathUtil {

// Bearing in degrees from `from` to `to`: 0 straight up, 90 right, 180 down, 270 left; in [0, 360).
[[nodiscard]] float getAngle(engine::Vec2 from, engine::Vec2 to);

// The offset of length `distance` along the bearing `angle` (as getAngle measures it).
[[nodiscard]] engine::Vec2 getPointWithAngle(float angle, float distance);

} // namespace GMathUtil
