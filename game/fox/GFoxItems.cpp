// Placing the item picked from the item panel on a free cell beside the fox, and the tutorial
// fox that lets the lesson veto it.
#include "fox/GFox.h"

#include "items/GItem.h"
#include "stage/DepthBands.h"
#include "stage/GLower.h"
#include "stage/GResourceUtil.h"
#include "stage/GStageInfoCenter.h"
#include "stage/ObjectCodes.h"

#include <initializer_list>

namespace DenGame {
namespace {

namespace Code = ObjectCode;

bool hasFloorOtherThan(const GObject* floor, std::initializer_list<unsigned int> refused)
{
    if (!floor)
        return false;
    for (const unsigned int code : refused) {
        if (floor->getObjectId() == code)
            return false;
    }
    return true;
}

} // namespace

void GFox::itemTouched(engine::Node*, int itemId)
{
    placePlayerItem(static_cast<unsigned int>(itemId));
}

int GFox::placePlayerItem(unsigned int itemId)
{
    if (m_state != kStateIdle || !parent())
        return 0;
    auto item = GResourceUtil::createPlayerItem(itemId);
    if (!item)
        return 0;
    MRowcol place;
    // Without a free neighbour nothing is placed; the player is told so by a balloon once the
    // message centre is on the stage.
    if (findItemPlace(*item, place)) {
        setCurrentDirection(place.row, place.col);
        item->setMapPosition(place.row, place.col);
        parent()->addChild(item, DepthBand::kDraggedItem);
        m_state = kStateIdle;
    }
    return 1;
}

bool GFox::findItemPlace(const GItem& item, MRowcol& place) const
{
    auto* center = GStageInfoCenter::getInstance();
    static constexpr int kNeighbours[4][3] = { { 1, 0, kDirectionRowUp }, { 0, 1, kDirectionColUp },
        { 0, -1, kDirectionColDown }, { -1, 0, kDirectionRowDown } };
    bool found = false;
    for (const auto& n : kNeighbours) {
        const int row = m_cell.row + n[0], col = m_cell.col + n[1];
        if (!center->isVerifyPosition(row, col) || !itemAcceptsCell(item, row, col))
            continue;
        // The cell the fox faces wins; otherwise the first that takes the item.
        if (n[2] == m_direction || !found)
            place.setRowcol(row, col);
        if (n[2] == m_direction)
            return true;
        found = true;
    }
    return found;
}

bool GFox::itemAcceptsCell(const GItem& item, int row, int col)
{
    // Each item's own placement rule, by its code, until the items carry it themselves.
    auto* center = GStageInfoCenter::getInstance();
    const MCellData cell = center->getMapData(row, col);
    const GObject* floor = cell.lowObject;
    switch (item.getObjectId()) {
    case Code::kItemAirMattress:
        return floor && floor->getObjectId() == Code::kLowerHole;
    case Code::kItemDigger:
        return floor && floor->getObjectId() == Code::kLowerNormal && !cell.highObject;
    case Code::kItemDrone: {
        auto* lower = dynamic_cast<GLower*>(cell.lowObject);
        return lower && lower->isPassable() && !cell.highObject;
    }
    case Code::kItemPrism:
        return !center->isCollisionLaser(row, col) && !cell.highObject
            && hasFloorOtherThan(floor,
                { Code::kLowerHole, Code::kLowerTeleport, Code::kLowerFlame, Code::kLowerSwitch,
                    Code::kLowerSwitchLink });
    default:
        return !center->isCollisionLaser(row, col) && !cell.highObject
            && hasFloorOtherThan(floor, { Code::kLowerHole, Code::kLowerTeleport, Code::kLowerFlame });
    }
}

// --- The tutorial fox ------------------------------------------------------------------------

engine::Ref<GFoxTutorial> GFoxTutorial::create()
{
    engine::Ref<GFoxTutorial> fox(new GFoxTutorial);
    return fox->init() ? fox : nullptr;
}

int GFoxTutorial::placePlayerItem(unsigned int itemId)
{
    if (m_delegate && !m_delegate->onBeforePlaceItem(static_cast<int>(itemId)))
        return 0;
    return GFox::placePlayerItem(itemId);
}

} // namespace DenGame
