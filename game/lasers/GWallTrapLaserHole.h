// A laser hole (752) in a back wall: the source of the laser network.
#pragma once

#include "stage/GWallTrap.h"

namespace DenGame {

class GWallTrapLaserHole : public GWallTrap {
public:
    // Null when the frame does not exist.
    static engine::Ref<GWallTrapLaserHole> create(const std::string& frameName)
    {
        return withFrame(new GWallTrapLaserHole, frameName, kAnchorCentre);
    }

protected:
    GWallTrapLaserHole() = default;
};

} // namespace DenGame
