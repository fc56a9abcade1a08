// Default behaviour of upper objects.
#include "stage/GHigher.h"

#include "stage/GStageInfoCenter.h"

namespace DenGame {

void GHigher::setMapPosition(int row, int col)
{
    // The anchor picks the height: in a cell centred at y 364, an anchor y of 0 gives 300, and any
    // other anchor gives 364.
    setPosition(GStageInfoCenter::getInstance()->getMapPosition(row, col, anchorPoint()));
}

bool GHigher::isEnableEntry(int row, int col)
{
    GStageInfoCenter* center = GStageInfoCenter::getInstance();
    // Must come before getMapData, which indexes the cells without a range check.
    if (!center->isVerifyPosition(row, col))
        return false;
    const MCellData cell = center->getMapData(row, col);
    if (!cell.lowObject)
        return false;
    if (!cell.highObject)
        return true;
    // An upper object that is not a GHigher fails the cast and blocks the cell like an impassable
    // one.
    auto* higher = dynamic_cast<GHigher*>(cell.highObject);
    return higher && higher->isPassable();
}

bool GHigher::isPassable()
{
    return false;
}

bool GHigher::isContainPoint(float, float)
{
    return false;
}

engine::Ref<engine::Sprite> GHigher::cloneSprite()
{
    return nullptr;
}

engine::Ref<engine::Sprite> GHigher::copyOfPicture() const
{
    // Only frame, anchor and position are carried over, and the copy has no parent yet; it covers
    // the original once it is added to the same layer.
    auto copy = engine::Sprite::createWithFrame(spriteFrame());
    copy->setAnchorPoint(anchorPoint());
    copy->setPosition(position());
    return copy;
}

engine::Vec2 GHigher::getCenterPosition()
{
    return position() + engine::Vec2(0, 64);
}

bool GHigher::getCenterRowcol(MRowcol& out)
{
    const engine::Vec2 centre = getCenterPosition();
    int row = 0;
    int col = 0;
    // The hit test writes to locals, so a miss cannot disturb out.
    if (!GStageInfoCenter::getInstance()->hitTest(centre.x, centre.y, row, col))
        return false;
    out.setRowcol(row, col);
    return true;
}

void GHigher::shockwave(GObject*, int, int, bool)
{
}

} // namespace DenGame
