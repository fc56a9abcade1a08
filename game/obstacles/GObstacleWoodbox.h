// A wooden box (1203) that breaks at the first blast; its cell stays taken until the broken box
// has faded for a second.
#pragma once

#include "obstacles/GObstacle.h"

namespace DenGame {

class GObstacleWoodbox : public GObstacle {
public:
    // Null when the frame does not exist.
    static engine::Ref<GObstacleWoodbox> create(const std::string& frameName)
    {
        return withFrame(new GObstacleWoodbox, frameName, kAnchorMiddleBottom);
    }

    // 10 points above the cell's bottom vertex.
    void setMapPosition(int row, int col) override;
    // Breaks and throws its planks; a box that is breaking already ignores further blasts.
    void shockwave(GObject* source, int dRow, int dCol, bool big) override;
    // The wood pieces, from `at`.
    void showFragments(engine::Node* layer, engine::Vec2 at);

    [[nodiscard]] bool isBroken() const { return m_broken; }

protected:
    GObstacleWoodbox() = default;

private:
    bool m_broken = false;
};

} // namespace DenGame
