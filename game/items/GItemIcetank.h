// The ice tank (1003) that freezes floors.
#pragma once

#include "items/GItemShortRange.h"

namespace DenGame {

class GItemIcetank : public GItemShortRange {
public:
    // Null when the frame does not exist.
    static engine::Ref<GItemIcetank> create(const std::string& frameName)
    {
        return withFrame(new GItemIcetank, frameName, kAnchorMiddleBottom);
    }

protected:
    GItemIcetank() = default;
};

} // namespace DenGame
