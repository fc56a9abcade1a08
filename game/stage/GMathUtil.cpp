// Angle helpers on 2D points.
#include "stage/GMathUtil.h"

#include <cmath>

namespace GMathUtil {

float getAngle(engine::Vec2 from, engine::Vec2 to)
{
    const float dx = to.x - from.x;
    const float dy = to.y - from.y;
    float angle = 180.0f - engine::radiansToDegrees(std::atan2(dx, -dy));
    // atan2 of a negative zero gives -180, which would land on 360.
    if (angle >= 360.0f)
        angle -= 360.0f;
    return angle;
}

engine::Vec2 getPointWithAngle(float angle, float distance)
{
    const float r = engine::degreesToRadians(-angle - 90.0f);
    return { -distance * std::cos(r), -distance * std::sin(r) };
}

} // namespace GMathUtil
