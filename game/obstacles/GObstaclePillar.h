// A pillar (1205) that no blast moves and that turns see-through when an item stands behind it.
#pragma once

#include "obstacles/GObstacleDecoration.h"

namespace DenGame {

class GObstaclePillar : public GObstacleDecoration {
public:
    // Null when the frame does not exist.
    static engine::Ref<GObstaclePillar> create(const std::string& frameName)
    {
        return withFrame(new GObstaclePillar, frameName, kAnchorMiddleBottom);
    }

protected:
    GObstaclePillar() = default;
};

} // namespace DenGame
