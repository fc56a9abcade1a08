// A decorative wood obstacle (1206) that no blast moves.
#pragma once

#include "obstacles/GObstacle.h"

namespace DenGame {

class GObstacleDecoration : public GObstacle {
public:
    // Null when the frame does not exist.
    static engine::Ref<GObstacleDecoration> create(const std::string& frameName)
    {
        return withFrame(new GObstacleDecoration, frameName, kAnchorMiddleBottom);
    }

    // A blast leaves a scorch mark and shakes it; it never leaves its cell.
    void shockwave(GObject*, int dRow, int dCol, bool) override { scorchAndShake(dRow, dCol); }

protected:
    GObstacleDecoration() = default;
};

} // namespace DenGame
