// The drone (1005) that flies to a cell and drops a bomb.
#pragma once

#include "items/GItemLongRange.h"

namespace DenGame {

class GItemDrone : public GItemLongRange {
public:
    // How high the drone flies over its cell.
    static constexpr float kHoverHeight = 310;

    // Null when the frame does not exist.
    static engine::Ref<GItemDrone> create(const std::string& frameName)
    {
        return withFrame(new GItemDrone, frameName, kAnchorMiddleBottom);
    }

    // Cancel and ok while steered; after the flight cancel and drop bomb, drop bomb disabled over
    // a cell with an upper object or no floor.
    void showFunctionButtons(ItemFunctionTag tag) override;
    // A floor the fox could walk and nothing on it; no beam test, no neighbourhood.
    [[nodiscard]] bool isEnablePlace(int row, int col) override;
    [[nodiscard]] bool isEnablePlace(GObject* floor, GObject* upper) override;
    [[nodiscard]] bool isEnableActionPlace(GObject* floor, GObject* upper) override;
    // Steered while the touch that began on it lasts and it has not flown.
    bool touchMoved(const engine::Touch& touch) override;
    // To any cell of the grid: the point is taken 310 below a finger that began on the drone
    // (it flies that high over its cell); no sound.
    bool moveItem(const engine::Touch& touch) override;
    // The finger steers 310 above the cell.
    [[nodiscard]] engine::Vec2 getDragTouchOffset() override { return { 0, kHoverHeight }; }

protected:
    GItemDrone() = default;
};

} // namespace DenGame
