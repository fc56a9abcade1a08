// Base of the items that the player steers to any cell of the grid.
#pragma once

#include "items/GItem.h"

namespace DenGame {

class GItemLongRange : public GItem {
public:
    // The fox stands.
    void foxAction() override;
    // Shows every cell where the item may act once it is on the field.
    void onEnter() override;
    // Whether the item may act over a cell with that floor and upper object; no by default.
    [[nodiscard]] virtual bool isEnableActionPlace(GObject* floor, GObject* upper);

protected:
    GItemLongRange() = default;
};

} // namespace DenGame
