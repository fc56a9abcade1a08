// A metal block (1204) that no blast moves.
#pragma once

#include "obstacles/GObstacle.h"

namespace DenGame {

class GObstacleMetalBlock : public GObstacle {
public:
    // Null when the frame does not exist.
    static engine::Ref<GObstacleMetalBlock> create(const std::string& frameName)
    {
        return withFrame(new GObstacleMetalBlock, frameName, kAnchorMiddleBottom);
    }

    // A blast leaves a scorch mark and shakes it; it never leaves its cell.
    void shockwave(GObject*, int dRow, int dCol, bool) override { scorchAndShake(dRow, dCol); }

protected:
    GObstacleMetalBlock() = default;
};

} // namespace DenGame
