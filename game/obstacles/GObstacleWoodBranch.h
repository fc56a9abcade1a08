// A wood branch (1207) that breaks under a blast.
#pragma once

#include "obstacles/GObstacle.h"

namespace DenGame {

class GObstacleWoodBranch : public GObstacle {
public:
    // Null when the frame does not exist.
    static engine::Ref<GObstacleWoodBranch> create(const std::string& frameName)
    {
        return withFrame(new GObstacleWoodBranch, frameName, kAnchorMiddleBottom);
    }

protected:
    GObstacleWoodBranch() = default;
};

} // namespace DenGame
