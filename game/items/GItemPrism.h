// The prism item (1008) that becomes a prism obstacle.
#pragma once

#include "items/GItemShortRange.h"

namespace DenGame {

class GItemPrism : public GItemShortRange {
public:
    // Null when the frame does not exist.
    static engine::Ref<GItemPrism> create(const std::string& frameName)
    {
        return withFrame(new GItemPrism, frameName, kAnchorMiddleBottom);
    }

protected:
    GItemPrism() = default;
};

} // namespace DenGame
