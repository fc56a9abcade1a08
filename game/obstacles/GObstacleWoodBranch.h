// A wood branch (1207) that breaks at the first blast; its cell stays taken until the broken
// branch has faded for one and a half seconds.
#pragma once

#include "obstacles/GObstacle.h"

namespace DenGame {

class GObstacleWoodBranch : public GObstacle {
public:
    // Null when the frame does not exist.
    static engine::Ref<GObstacleWoodBranch> create(const std::string& frameName)
    {
        return withFrame(new GObstacleWoodBranch, frameName, kAnchorMiddleBottom);
    }

    // 10 points above the cell's bottom vertex.
    void setMapPosition(int row, int col) override;
    // Breaks and throws its twigs; a branch that is breaking already ignores further blasts.
    void shockwave(GObject* source, int dRow, int dCol, bool big) override;
    // The twigs, from `at`.
    void showFragments(engine::Node* layer, engine::Vec2 at);

    [[nodiscard]] bool isBroken() const { return m_broken; }

protected:
    GObstacleWoodBranch() = default;

private:
    bool m_broken = false;
};

} // namespace DenGame
