// A decorative wood obstacle (1206) that no blast moves.
#pragma once

#include "obstacles/GObstacle.h"

namespace DenGame {

class GObstacleDecoration : public GObstacle {
public:
    // Null when the frame does not exist.
    static engine::Ref<GObstacleDecoration> create(const std::string& frameName)
    {
        return withFrame(new GObstacleDecoration, frameName, kAnchorMiddleBottom);
    }

protected:
    GObstacleDecoration() = default;
};

} // namespace DenGame
