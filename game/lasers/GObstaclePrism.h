// A prism obstacle (1209) that passes laser beams on.
#pragma once

#include "lasers/GObstacleLaserLinker.h"

namespace DenGame {

class GObstaclePrism : public GObstacleLaserLinker {
public:
    // Null when the frame does not exist.
    static engine::Ref<GObstaclePrism> create(const std::string& frameName)
    {
        return withFrame(new GObstaclePrism, frameName, kAnchorMiddleBottom);
    }

protected:
    GObstaclePrism() = default;
};

} // namespace DenGame
