// Rocks (1201): the first small blast cracks them, a second one or a big blast breaks them
// (rocks of variant 4 break at the first). Broken rocks free their cell at once and fade away.
#pragma once

#include "obstacles/GObstacle.h"

#include <cstdint>

namespace DenGame {

class GObstacleRocks : public GObstacle {
public:
    // Null when the frame does not exist.
    static engine::Ref<GObstacleRocks> create(const std::string& frameName)
    {
        return withFrame(new GObstacleRocks, frameName, kAnchorMiddleBottom);
    }

    // 15 points above the cell's bottom vertex (25 for variant 4).
    void setMapPosition(int row, int col) override;
    // Fragments fly; the rocks lose one hit point (all on a big blast): at 1 they show cracks, at
    // 0 they are rubble that leaves the cell.
    void shockwave(GObject* source, int dRow, int dCol, bool big) override;
    // The stone fragments (the first a splinter of wood while the rocks are whole) from `at`.
    void showFragments(engine::Node* layer, engine::Vec2 at);

    // Blasts still needed to break them: 2 when whole, 1 when cracked (or of variant 4).
    [[nodiscard]] std::int16_t getHitPoints() const { return m_hitPoints; }

    void onEnter() override;

protected:
    GObstacleRocks() = default;

private:
    void breakApart();

    std::int16_t m_hitPoints = 2;
};

} // namespace DenGame
