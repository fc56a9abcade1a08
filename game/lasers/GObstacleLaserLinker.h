// A laser linker (1208): the stage's exit opens when every linker is joined into the laser network.
#pragma once

#include "obstacles/GObstacle.h"

namespace DenGame {

class GObstacleLaserLinker : public GObstacle {
public:
    // Null when the frame does not exist.
    static engine::Ref<GObstacleLaserLinker> create(const std::string& frameName)
    {
        return withFrame(new GObstacleLaserLinker, frameName, kAnchorMiddleBottom);
    }

protected:
    GObstacleLaserLinker() = default;
};

} // namespace DenGame
