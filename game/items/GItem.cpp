// What every player item shares: where it may stand, how the player drags and taps it, confirm
// and cancel, its watchers, and its arrival on and departure from the field.
#include "items/GItem.h"

#include "app/GGlobals.h"
#include "app/GameEvents.h"
#include "engine/action/Actions.h"
#include "field/GBaseField.h"
#include "fox/GFox.h"
#include "stage/DepthBands.h"
#include "stage/GStageInfoCenter.h"
#include "stage/ObjectCodes.h"
#include "text/GAVCenter.h"
#include "text/GMsgCenter.h"

#include <algorithm>
#include <cstdlib>

namespace DenGame {
namespace {

namespace Code = ObjectCode;

constexpr float kCancelFade = 0.2f;

// The "too close" balloon over the fox.
constexpr engine::Vec2 kBalloonOffset { -40, 150 };
constexpr float kBalloonSeconds = 2.0f;

// How far above its cell's bottom vertex an item stands.
engine::Vec2 liftOf(unsigned int code)
{
    // The lift is added to the cell's map position in setMapPosition. A code without a case here
    // stands unlifted.
    switch (code) {
    case Code::kItemDynamiteSmall:
    case Code::kItemDynamiteBig:
        return { 0, 35 };
    case Code::kItemIcetank:
        return { 0, 30 };
    case Code::kItemAirMattress:
        return { 0, 10 };
    case Code::kItemDrone:
        return { 0, 310 };
    case Code::kItemDigger:
        return { 0, 50 };
    case Code::kItemAirBlocker:
        return { 0, 7 };
    case Code::kItemPrism:
        return { 4, 48 };
    default:
        return {};
    }
}

bool isFloorCode(const GObject* floor, unsigned int code)
{
    return floor->getObjectId() == code;
}

} // namespace

void GItem::setMapPosition(int row, int col)
{
    setPosition(GStageInfoCenter::getInstance()->getMapPosition(row, col, anchorPoint()) + liftOf(getObjectId()));
}

bool GItem::isPassable()
{
    return true;
}

engine::Ref<engine::Sprite> GItem::cloneSprite()
{
    return copyOfPicture();
}

bool GItem::isEnablePlace(int row, int col)
{
    const GStageInfoCenter& center = *GStageInfoCenter::getInstance();
    // The range test comes first, so the laser test and the map lookup see only cells inside the
    // grid.
    if (!center.isVerifyPosition(row, col) || center.isCollisionLaser(row, col))
        return false;
    const MCellData cell = center.getMapData(row, col);
    return isEnablePlace(cell.lowObject, cell.highObject);
}

bool GItem::isEnablePlace(GObject* floor, GObject* upper)
{
    // Any upper object refuses the item, including the pickups that the fox may walk onto.
    if (!floor || upper)
        return false;
    if (isFloorCode(floor, Code::kLowerHole) || isFloorCode(floor, Code::kLowerTeleport)
        || isFloorCode(floor, Code::kLowerFlame))
        return false;
    // A prism would stop a switch from ever being pressed or a linked floor from moving.
    if (getObjectId() == Code::kItemPrism)
        return !isFloorCode(floor, Code::kLowerSwitch) && !isFloorCode(floor, Code::kLowerSwitchLink);
    return true;
}

bool GItem::isPlace()
{
    // The current cell is set when the item is confirmed. Dragging changes only the picture's
    // position and m_dragCell, so an item being dragged does not count as placed.
    return getCurrentRowcol().isValid();
}

engine::Vec2 GItem::getCorrectedMoveBy()
{
    return {};
}

void GItem::passThis(GObject*, float)
{
}

void GItem::passLaser()
{
}

bool GItem::touchTest(const engine::Touch& touch)
{
    const engine::Vec2 local = convertToNodeSpace(touch.location);
    const engine::Size size = contentSize();
    return local.x >= 0 && local.x <= size.width && local.y >= 0 && local.y <= size.height;
}

bool GItem::touchBegan(const engine::Touch& touch)
{
    if (!touchTest(touch))
        return false;
    // The focus change is announced even if the item turns out to be on no field or the finger
    // over no cell.
    sendGameEvent(EVT_CHANGE_FOCUS, this);
    m_touchBegan = true;
    if (const GBaseField* board = field()) {
        const engine::Vec2 at = board->convertToNodeSpace(touch.location);
        int row = 0;
        int col = 0;
        // Remembering the starting cell makes dragTo report no change until the finger enters
        // another one.
        if (GStageInfoCenter::getInstance()->hitTest(at.x, at.y, row, col))
            m_dragCell.setRowcol(row, col);
    }
    return true;
}

bool GItem::touchMoved(const engine::Touch&)
{
    return m_touchBegan && !isPlace();
}

bool GItem::touchEnded(const engine::Touch& touch)
{
    GBaseField* board = field();
    if (!board)
        return false;
    // Neither dragged nor tapped on its picture: an unplaced item then tries to move to the
    // touched cell, while a placed one ignores the touch.
    if (!m_moved && !(m_touchBegan && touchTest(touch))) {
        if (isPlace() || !moveItem(touch))
            return false;
    }
    // Tapping the selected item again puts a placed one out of selection and leaves an unplaced
    // one selected with its buttons. In all other cases the item is selected, and an unplaced one
    // over a refused cell gets its ok button disabled.
    if (board->getSelectedItem() == this && !m_moved) {
        if (isPlace()) {
            hideFunctionButtons();
            board->unselectItem(this);
        }
    } else {
        board->selectItem(this);
        showFunctionButtons(!isPlace() && !isAllowedColor() ? kFunctionConfirm : kFunctionNormal);
    }
    // Both marks last for one touch; left set, they would make the next tap look like the end of a
    // drag.
    m_moved = false;
    m_touchBegan = false;
    return true;
}

bool GItem::dragTo(engine::Vec2 point, const std::function<bool(int row, int col)>& allowed, bool withSound)
{
    GBaseField* board = field();
    const GFox* fox = g_fox;
    if (!board || !fox)
        return false;
    GStageInfoCenter& center = *GStageInfoCenter::getInstance();
    int row = 0;
    int col = 0;
    if (!center.hitTest(point.x, point.y, row, col))
        return false;
    // Staying in the same cell changes nothing, so the sound and the fox's action come once per
    // cell entered. The fox's own cell is never a target.
    if (m_dragCell.isEqual(row, col) || fox->getCurrentRowcol().isEqual(row, col))
        return false;

    hideFunctionButtons();
    board->reorderChild(this, DepthBand::kDraggedItem);
    m_moved = true;
    // Recorded before the floor is checked, so a cell without a floor also counts as visited.
    m_dragCell.setRowcol(row, col);
    if (withSound)
        GAVCenter::getInstance()->playSound("sounds/drop_object.mp3");
    // The touch was used, but the picture and its tint stay with the last cell that had a floor.
    if (!center.getMapData(row, col).lowObject)
        return true;

    const bool ok = allowed(row, col);
    // The item moves to a refused cell too, so the player sees it there in the refused tint; only
    // an allowed cell makes the fox turn and act.
    setMapPosition(row, col);
    if (ok) {
        g_fox->setCurrentDirection(row, col);
        foxAction();
        changeColor(engine::Color3B::white());
    } else {
        changeColor(kRefusedColor);
    }
    return true;
}

void GItem::changeColor(engine::Color3B color)
{
    setColor(color);
}

bool GItem::isAllowedColor() const
{
    // The tint doubles as the record of whether the cell was allowed. Tinting an item for another
    // purpose would change which buttons touchEnded offers.
    return color() == engine::Color3B::white();
}

void GItem::onFunction(engine::Node*, int tag)
{
    GBaseField* board = field();
    if (!board || m_usedUp)
        return;
    // Holds the item for the rest of the call, since taking it off the board may release other
    // references to it.
    const engine::Ref<GItem> keep(this);
    hideFunctionButtons();
    board->unselectItem(this);
    if (tag == kFunctionCancel) {
        // A placed item occupies a map cell that must be freed; an unplaced one has none, but the
        // marked cells around it are still showing.
        if (isPlace())
            clearOwnCell();
        else
            board->hideEnablePlace();
        board->removePlaceItem(this, true, true);
        // Set before the fade starts, so a button released during those 0.2 s is ignored by the
        // check at the top.
        markUsedUp();
        runAction(engine::Sequence::create(engine::FadeOut::create(kCancelFade), engine::RemoveSelf::create()));
    } else if (tag == kFunctionConfirm) {
        GStageInfoCenter& center = *GStageInfoCenter::getInstance();
        const engine::Vec2 at = position();
        int row = 0;
        int col = 0;
        // Placing ties three things together: the item's own cell, which makes isPlace() true, the
        // map's upper object, and the depth, which returns from the dragging band to that of the
        // grid.
        if (center.hitTest(at.x, at.y, row, col)) {
            setCurrentRowcol(row, col);
            center.getMapData()[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)].highObject = this;
            board->reorderChild(this, GStageInfoCenter::getMapZOrder(at) + DepthBand::kGrid);
        }
        board->hideEnablePlace();
        // Sent last, so receivers find the item already entered in the map.
        sendGameEvent(EVT_PLACED_ITEM, this);
    }
}

void GItem::clearOwnCell()
{
    const MRowcol cell = getCurrentRowcol();
    GStageInfoCenter& center = *GStageInfoCenter::getInstance();
    if (!center.isVerifyPosition(cell.row, cell.col))
        return;
    // A reference to the map's own pointer, so that the reset below changes the map and not a
    // copy.
    GObject*& upper
        = center.getMapData()[static_cast<std::size_t>(cell.row)][static_cast<std::size_t>(cell.col)].highObject;
    // Something else may have taken the cell since, and that entry must stay. The check also makes
    // a second call harmless, as when a cancelled item later leaves the field.
    if (upper == this)
        upper = nullptr;
}

bool GItem::isFoxBeside() const
{
    if (!g_fox)
        return false;
    const MRowcol fox = g_fox->getCurrentRowcol();
    const MRowcol own = getCurrentRowcol();
    const int dRow = std::abs(fox.row - own.row);
    const int dCol = std::abs(fox.col - own.col);
    // With the item at (3,5), a fox at (3,4) or (2,5) is beside it, while one at (2,4) is diagonal
    // and is not.
    return (dRow == 0 && dCol <= 1) || (dRow == 1 && dCol == 0);
}

bool GItem::isReadyForWork() const
{
    const GBaseField* board = field();
    return board && g_fox && g_fox->isEnableOperation() && board->getActionObjectCount() <= 0;
}

void GItem::showTooCloseBalloon(const char* key, engine::Size korean, engine::Size other) const
{
    if (!g_fox)
        return;
    GMsgCenter::getInstance()->showBalloonMessage(field(), g_language == 2 ? korean : other,
        g_fox->position() + kBalloonOffset, true, "play_msg", key, 25, engine::Color3B::black(), 0, kBalloonSeconds);
}

void GItem::putAwayButtons()
{
    GBaseField* board = field();
    // hideFunctionButtons clears every action button on the field, so without this check an
    // unselected item would take away another item's buttons.
    if (!board || board->getSelectedItem() != this)
        return;
    hideFunctionButtons();
    board->unselectItem(this);
}

// The list holds bare pointers and owns nothing, so a watcher has to be removed before it is
// destroyed.
void GItem::addDelegate(GItemDelegate* delegate)
{
    if (delegate && std::find(m_delegates.begin(), m_delegates.end(), delegate) == m_delegates.end())
        m_delegates.push_back(delegate);
}

void GItem::removeDelegate(GItemDelegate* delegate)
{
    std::erase(m_delegates, delegate);
}

bool GItem::askDelegatesBeforeWork(unsigned int tag)
{
    // A watcher may leave while it is asked; the ones still watching are asked in order.
    const std::vector<GItemDelegate*> watchers = m_delegates;
    for (GItemDelegate* delegate : watchers)
        if (std::find(m_delegates.begin(), m_delegates.end(), delegate) != m_delegates.end()
            && !delegate->onBeforeWorkFunction(tag, this))
            return false;
    return true;
}

void GItem::notifyExit()
{
    // The list is emptied before anyone is told, so a watcher that calls removeDelegate from its
    // callback cannot disturb the loop.
    const std::vector<GItemDelegate*> watchers = std::move(m_delegates);
    m_delegates.clear();
    for (GItemDelegate* delegate : watchers)
        delegate->onExitItem();
}

void GItem::remove()
{
    // Goes through the virtual onFunction, so a subclass's own handling of cancel runs as well.
    onFunction(this, kFunctionCancel);
}

engine::Vec2 GItem::getDragTouchOffset()
{
    return -getCorrectedMoveBy();
}

bool GItem::isInFlight() const
{
    // Any running action counts, including the fade after a cancel.
    return runningActionCount() > 0;
}

GBaseField* GItem::field() const
{
    return dynamic_cast<GBaseField*>(parent());
}

void GItem::onEnter()
{
    GHigher::onEnter();
    GBaseField* board = field();
    // An item the board already holds skips the set-up, so entering again neither registers it
    // twice nor replays the sound.
    if (!board || board->isPlacedItem(this))
        return;
    board->setPlaceItem(this);
    showFunctionButtons(kFunctionNormal);
    GAVCenter::getInstance()->playSound("sounds/drop_object.mp3");
}

void GItem::onExit()
{
    // The field is looked up through the parent, so this comes before the base class's exit. The
    // laser event is sent only for a placed item on a stage with laser linkers.
    if (GBaseField* board = field()) {
        if (isPlace() && GStageInfoCenter::getInstance()->getLaserLinkerCount() > 0)
            sendGameEvent(EVT_CHANGE_LASER);
        board->removePlaceItem(this, false, true);
    }
    // No cell keeps pointing at an item that has gone.
    clearOwnCell();
    // The watchers are told after the cell is cleared, so one that reads the map in its callback
    // no longer finds the item there.
    notifyExit();
    GHigher::onExit();
}

} // namespace DenGame
