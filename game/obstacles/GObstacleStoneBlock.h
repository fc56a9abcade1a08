// A stone block (1351) that slides away from a blast.
#pragma once

#include "obstacles/GObstacle.h"

namespace DenGame {

class GObstacleStoneBlock : public GObstacle {
public:
    // Null when the frame does not exist.
    static engine::Ref<GObstacleStoneBlock> create(const std::string& frameName)
    {
        return withFrame(new GObstacleStoneBlock, frameName, kAnchorMiddleBottom);
    }

protected:
    GObstacleStoneBlock() = default;
};

} // namespace DenGame
