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

    // Cancel and ok before it is placed; a confirmed prism becomes a prism obstacle.
    void showFunctionButtons(ItemFunctionTag tag) override
    {
        if (!isPlace())
            showUnplacedButtons(tag);
    }

protected:
    GItemPrism() = default;
};

} // namespace DenGame
