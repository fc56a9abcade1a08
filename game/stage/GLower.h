// A floor tile: the lower object of a cell.
#pragma once

#include "stage/GCellObject.h"

namespace DenGame {

class GLower : public GCellObject {
public:
    // The cell's map position for the floor's anchor, raised by 64 points.
    void setMapPosition(int row, int col) override;
    // Whether a sliding stone block may travel over this floor. Yes by default.
    [[nodiscard]] virtual bool isPassable();
    // Whether the ice tank may freeze this floor, and with which ice picture. No by default.
    [[nodiscard]] virtual bool isEnableFreeze(int& iceType);

protected:
    GLower() = default;
};

} // namespace DenGame
