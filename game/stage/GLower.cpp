// Default behaviour of floor tiles.
#include "stage/GLower.h"

#include "stage/GStageInfoCenter.h"

namespace DenGame {

void GLower::setMapPosition(int row, int col)
{
    // With an anchor y of 0 the two 64-point shifts cancel, leaving the cell centre; other anchors
    // give the top vertex.
    setPosition(GStageInfoCenter::getInstance()->getMapPosition(row, col, anchorPoint()) + engine::Vec2(0, 64));
}

bool GLower::isPassable()
{
    return true;
}

bool GLower::isEnableFreeze(int&)
{
    return false;
}

} // namespace DenGame
