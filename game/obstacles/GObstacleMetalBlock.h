// A metal block (1204) that no blast moves.
#pragma once

#include "obstacles/GObstacle.h"

namespace DenGame {

class GObstacleMetalBlock : public GObstacle {
public:
    // Null when the frame does not exist.
    static engine::Ref<GObstacleMetalBlock> create(const std::string& frameName)
    {
        return withFrame(new GObstacleMetalBlock, frameName, kAnchorMiddleBottom);
    }

protected:
    GObstacleMetalBlock() = default;
};

} // namespace DenGame
