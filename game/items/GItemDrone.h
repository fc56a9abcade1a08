// The drone (1005) that flies to a cell and drops a bomb.
#pragma once

#include "items/GItemLongRange.h"

namespace DenGame {

class GItemDrone : public GItemLongRange {
public:
    // Null when the frame does not exist.
    static engine::Ref<GItemDrone> create(const std::string& frameName)
    {
        return withFrame(new GItemDrone, frameName, kAnchorMiddleBottom);
    }

protected:
    GItemDrone() = default;
};

} // namespace DenGame
