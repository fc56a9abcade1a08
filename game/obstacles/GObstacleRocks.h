// Rocks (1201): they crack under blasts and break.
#pragma once

#include "obstacles/GObstacle.h"

namespace DenGame {

class GObstacleRocks : public GObstacle {
public:
    // Null when the frame does not exist.
    static engine::Ref<GObstacleRocks> create(const std::string& frameName)
    {
        return withFrame(new GObstacleRocks, frameName, kAnchorMiddleBottom);
    }

protected:
    GObstacleRocks() = default;
};

} // namespace DenGame
