// A gunpowder keg (1202) that explodes when a blast reaches it.
#pragma once

#include "obstacles/GObstacle.h"

namespace DenGame {

class GObstacleBomb : public GObstacle {
public:
    // Null when the frame does not exist.
    static engine::Ref<GObstacleBomb> create(const std::string& frameName)
    {
        return withFrame(new GObstacleBomb, frameName, kAnchorMiddleBottom);
    }

protected:
    GObstacleBomb() = default;
};

} // namespace DenGame
