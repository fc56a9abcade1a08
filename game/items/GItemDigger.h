// The jackhammer (1006) that digs a hole.
#pragma once

#include "items/GItemShortRange.h"

namespace DenGame {

class GItemDigger : public GItemShortRange {
public:
    // Null when the frame does not exist.
    static engine::Ref<GItemDigger> create(const std::string& frameName)
    {
        return withFrame(new GItemDigger, frameName, kAnchorMiddleBottom);
    }

protected:
    GItemDigger() = default;
};

} // namespace DenGame
