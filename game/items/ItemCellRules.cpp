// The cells that the air mattress, the jackhammer and the drone may stand on or act over, and
// the drone's buttons and steering.
#include "field/GBaseField.h"
#include "items/GItemAirMattress.h"
#include "items/GItemDigger.h"
#include "items/GItemDrone.h"
#include "stage/GLower.h"
#include "stage/GStageInfoCenter.h"
#include "stage/ObjectCodes.h"

namespace DenGame {
namespace {

namespace Code = ObjectCode;

// The cell's floor and upper object through the item's own rule; false outside the grid.
template <class Rule> bool cellAccepts(int row, int col, Rule rule)
{
    const GStageInfoCenter& center = *GStageInfoCenter::getInstance();
    if (!center.isVerifyPosition(row, col))
        return false;
    const MCellData cell = center.getMapData(row, col);
    return rule(cell.lowObject, cell.highObject);
}

// A floor the fox could walk onto, with nothing on it.
bool isFreeWalkableFloor(GObject* floor, GObject* upper)
{
    auto* lower = dynamic_cast<GLower*>(floor);
    return lower && lower->isPassable() && !upper;
}

} // namespace

bool GItemAirMattress::isEnablePlace(int row, int col)
{
    return cellAccepts(row, col, [this](GObject* floor, GObject* upper) { return isEnablePlace(floor, upper); });
}

bool GItemAirMattress::isEnablePlace(GObject* floor, GObject* upper)
{
    // A confirmed mattress holds its hole while it drops in.
    return floor && floor->getObjectId() == Code::kLowerHole && !dynamic_cast<GItem*>(upper);
}

bool GItemDigger::isEnablePlace(int row, int col)
{
    if (GStageInfoCenter::getInstance()->isCollisionLaser(row, col))
        return false;
    return cellAccepts(row, col, [this](GObject* floor, GObject* upper) { return isEnablePlace(floor, upper); });
}

bool GItemDigger::isEnablePlace(GObject* floor, GObject* upper)
{
    return floor && floor->getObjectId() == Code::kLowerNormal && !upper;
}

bool GItemDrone::isEnablePlace(int row, int col)
{
    return cellAccepts(row, col, isFreeWalkableFloor);
}

bool GItemDrone::isEnablePlace(GObject* floor, GObject* upper)
{
    return isFreeWalkableFloor(floor, upper);
}

bool GItemDrone::isEnableActionPlace(GObject* floor, GObject* upper)
{
    return isFreeWalkableFloor(floor, upper);
}

void GItemDrone::showFunctionButtons(ItemFunctionTag tag)
{
    if (!isPlace())
        return showUnplacedButtons(tag);
    const MRowcol cell = getCurrentRowcol();
    const MCellData under = GStageInfoCenter::getInstance()->getMapData(cell.row, cell.col);
    auto cancel = createFunctionButton(ItemButton::Cancel);
    auto drop = createFunctionButton(ItemButton::DropBomb, under.highObject || !under.lowObject);
    showButtons(position(), { cancel.get(), drop.get() });
}

bool GItemDrone::touchMoved(const engine::Touch& touch)
{
    const bool taken = GItem::touchMoved(touch);
    if (taken)
        moveItem(touch);
    return taken;
}

bool GItemDrone::moveItem(const engine::Touch& touch)
{
    const GBaseField* board = field();
    if (!board)
        return false;
    engine::Vec2 point = board->convertToNodeSpace(touch.location);
    if (hasTouchBegun())
        point.y -= kHoverHeight;
    return dragTo(
        point, [this](int row, int col) { return isEnablePlace(row, col); }, false);
}

} // namespace DenGame
