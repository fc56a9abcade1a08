// A floor decoration (codes 601-604): weeds, a crack, a pothole or pebbles.
#pragma once

#include "stage/GDecoration.h"

namespace DenGame {

class GDecorationLower : public GDecoration {
public:
    // Anchored at its centre; null when the frame does not exist.
    static engine::Ref<GDecorationLower> create(const std::string& frameName)
    {
        return withFrame(new GDecorationLower, frameName, kAnchorCentre);
    }

private:
    GDecorationLower() = default;
};

} // namespace DenGame
