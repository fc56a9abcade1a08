// Placing the item picked from the item panel on a free cell beside the fox, and the tutorial
// fox that lets the lesson veto it.
#include "fox/GFox.h"

#include "app/GGlobals.h"
#include "items/GItem.h"
#include "stage/DepthBands.h"
#include "stage/GResourceUtil.h"
#include "stage/GStageInfoCenter.h"
#include "text/GMsgCenter.h"

namespace DenGame {

// Turns a touched item id into an item on the field: it is created, matched against the four cells
// around the fox and added to the fox's parent, with the fox turned towards the chosen cell. Only
// an idle fox does this, and a lack of room ends in a balloon message. The tutorial fox asks its
// delegate first and then takes the same path.
void GFox::itemTouched(engine::Node*, int itemId)
{
    placePlayerItem(static_cast<unsigned int>(itemId));
}

// Returns 0 when nothing was tried: fox not idle, no parent or no such item. 1 means the request
// was dealt with, even if only by the no-room balloon.
int GFox::placePlayerItem(unsigned int itemId)
{
    if (m_state != kStateIdle || !parent())
        return 0;
    auto item = GResourceUtil::createPlayerItem(itemId);
    if (!item)
        return 0;
    MRowcol place;
    if (!findItemPlace(*item, place)) {
        showNoRoomBalloon();
        return 1;
    }
    setCurrentDirection(place.row, place.col);
    item->setMapPosition(place.row, place.col);
    parent()->addChild(item, DepthBand::kDraggedItem);
    m_state = kStateIdle;
    return 1;
}

// Writes `place` only when it returns true. With all four cells free and the fox facing
// kDirectionColDown, row + 1 is noted first, then the third entry replaces it and ends the search.
bool GFox::findItemPlace(GItem& item, MRowcol& place) const
{
    auto* center = GStageInfoCenter::getInstance();
    static constexpr int kNeighbours[4][3] = { { 1, 0, kDirectionRowUp }, { 0, 1, kDirectionColUp },
        { 0, -1, kDirectionColDown }, { -1, 0, kDirectionRowDown } };
    bool found = false;
    for (const auto& n : kNeighbours) {
        const int row = m_cell.row + n[0], col = m_cell.col + n[1];
        if (!center->isVerifyPosition(row, col) || !item.isEnablePlace(row, col))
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

void GFox::showNoRoomBalloon() const
{
    const engine::Size size { g_language == 2 ? 270.0f : 370.0f, 100 };
    GMsgCenter::getInstance()->showBalloonMessage(parent(), size, position() + engine::Vec2 { 40, 150 }, false,
        "play_msg", "p2", 25, engine::Color3B::black(), 0, 2.0f);
}

// --- The tutorial fox ------------------------------------------------------------------------

engine::Ref<GFoxTutorial> GFoxTutorial::create()
{
    engine::Ref<GFoxTutorial> fox(new GFoxTutorial);
    return fox->init() ? fox : nullptr;
}

int GFoxTutorial::placePlayerItem(unsigned int itemId)
{
    // A veto returns before any item is created; without a delegate nothing is vetoed.
    if (m_delegate && !m_delegate->onBeforePlaceItem(static_cast<int>(itemId)))
        return 0;
    return GFox::placePlayerItem(itemId);
}

} // namespace DenGame
