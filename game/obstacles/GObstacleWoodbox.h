// A wooden box (1203) that breaks under a blast.
#pragma once

#include "obstacles/GObstacle.h"

namespace DenGame {

class GObstacleWoodbox : public GObstacle {
public:
    // Null when the frame does not exist.
    static engine::Ref<GObstacleWoodbox> create(const std::string& frameName)
    {
        return withFrame(new GObstacleWoodbox, frameName, kAnchorMiddleBottom);
    }

protected:
    GObstacleWoodbox() = default;
};

} // namespace DenGame
