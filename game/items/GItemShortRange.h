// Base of the items set down on one of the four cells beside the fox.
#pragma once

#include "items/GItem.h"

#include <vector>

namespace DenGame {

class GItemShortRange : public GItem {
public:
    // Dragged only while the touch that began on it lasts and it is not yet placed.
    bool touchMoved(const engine::Touch& touch) override;
    // Follows the finger (with the item's corrected offset) to a cell; allowed only beside the fox.
    bool moveItem(const engine::Touch& touch) override;
    // The fox stands.
    void foxAction() override;
    // Shows where the item may go once it is on the field.
    void onEnter() override;

    // Whether the item may go to the cell: one of the fox's four neighbours, no beam across it and
    // the cell rule accepts it.
    [[nodiscard]] bool isAllowedBesideFox(int row, int col);
    // The indices (row * cols + col) of the fox's neighbours where the item may go.
    [[nodiscard]] std::vector<unsigned int> allowedCells();

protected:
    GItemShortRange() = default;

    // The cell under the item when it is confirmed in its own way. When that cell no longer
    // takes it (taken meanwhile, no longer beside the fox) the item stays, tinted, its ok
    // disabled, and the cell is invalid.
    [[nodiscard]] MRowcol confirmableCell();
};

} // namespace DenGame
