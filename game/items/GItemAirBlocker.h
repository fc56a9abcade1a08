// The air blocker (1007) that stops arrows and beams.
#pragma once

#include "items/GItemShortRange.h"

namespace DenGame {

class GItemAirBlocker : public GItemShortRange {
public:
    // Null when the frame does not exist.
    static engine::Ref<GItemAirBlocker> create(const std::string& frameName)
    {
        return withFrame(new GItemAirBlocker, frameName, kAnchorMiddleBottom);
    }

protected:
    GItemAirBlocker() = default;
};

} // namespace DenGame
