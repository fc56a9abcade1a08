// The air mattress (1004) that fills a hole.
#pragma once

#include "items/GItemShortRange.h"

namespace DenGame {

class GItemAirMattress : public GItemShortRange {
public:
    // Null when the frame does not exist.
    static engine::Ref<GItemAirMattress> create(const std::string& frameName)
    {
        return withFrame(new GItemAirMattress, frameName, kAnchorMiddleBottom);
    }

protected:
    GItemAirMattress() = default;
};

} // namespace DenGame
