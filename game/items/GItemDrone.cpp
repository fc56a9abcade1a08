// The drone's parts, its steering tint, the flight to the hover cell and the hover, cancel, and
// the drop-bomb button with its refusal beside the fox.
#include "items/GItemDrone.h"

#include "app/GGlobals.h"
#include "engine/action/Actions.h"
#include "engine/resource/SpriteFrameCache.h"
#include "field/GBaseField.h"
#include "fox/GFox.h"
#include "stage/DepthBands.h"
#include "stage/GStageInfoCenter.h"
#include "text/GAVCenter.h"

namespace DenGame {
namespace {

// One part of the drone: tag, picture, anchor, place from the drone's middle bottom, local depth.
struct Part {
    int tag;
    const char* frame;
    engine::Vec2 anchor;
    engine::Vec2 offset;
    int depth;
};
// Tags 11 to 15 have to stay consecutive and in this order: fly() loops from kFirstPropellerTag to
// kLastPropellerTag, and animaitionPropeller() picks each spin picture by the tag's number.
constexpr Part kParts[] = {
    { GItemDrone::kBodyTag, "item_drone2.png", kAnchorMiddleBottom, { 0, 0 }, 3 },
    { GItemDrone::kBombTag, "item_drone_bomb.png", kAnchorMiddleTop, { 1, 68 }, 2 },
    { GItemDrone::kAimingSpotTag, "item_drone_laserpoint.png", kAnchorMiddleTop, { 0, -55 }, 1 },
    { 11, "item_drone_lt_propeller.png", kAnchorCentre, { -61, 126 }, 10 },
    { 12, "item_drone_rt_propeller.png", kAnchorCentre, { 65, 126 }, 10 },
    { 13, "item_drone_lb_propeller.png", kAnchorCentre, { -85, 31 }, 10 },
    { 14, "item_drone_rb_propeller.png", kAnchorCentre, { 85, 31 }, 10 },
    { 15, "item_drone_center_propeller.png", kAnchorCentre, { 1, 81 }, 10 },
};

constexpr float kPropellerFrameSeconds = 0.05f;
constexpr const char* kPropellerSound = "sounds/drone_propeller.ogg";
constexpr engine::Vec2 kBombFall { 0, -240 };

} // namespace

// Only the first call fixes m_startCell; later calls move the drone and m_steeredCell but leave
// the start alone. fly() relies on this when it puts the drone back on its start cell.
void GItemDrone::setMapPosition(int row, int col)
{
    GItemLongRange::setMapPosition(row, col);
    if (!m_startCell.isValid())
        m_startCell.setRowcol(row, col);
    m_steeredCell.setRowcol(row, col);
}

void GItemDrone::onEnter()
{
    GItemLongRange::onEnter();
    if (isPlace())
        return;
    if (g_fox)
        g_fox->controldrone();
    // onExit() removes the children, so a drone that enters again unplaced gets its parts rebuilt.
    // The test on the body keeps a second set from being added.
    if (!childByTag(kBodyTag))
        addParts();
}

void GItemDrone::addParts()
{
    // Offsets count from the middle of the bottom edge, while children are placed from the left
    // corner. With a width of 170, the propeller at offset -61 lands at x = 24.
    const float middle = contentSize().width / 2;
    for (const Part& part : kParts) {
        auto sprite = engine::Sprite::createWithFrameName(part.frame);
        // A part whose picture is missing is left out, so code that fetches a part by its tag has
        // to cope with null.
        if (!sprite)
            continue;
        sprite->setAnchorPoint(part.anchor);
        sprite->setPosition({ middle + part.offset.x, part.offset.y });
        addChild(sprite, part.depth, part.tag);
    }
}

void GItemDrone::onExit()
{
    GAVCenter::getInstance()->stopSound(m_propellerSound);
    // A stage being left has forgotten its placed items first and counts no actions any more.
    const GBaseField* board = field();
    // Clearing both flags turns the two releases below into no-ops, so the field's action count is
    // left untouched for a drone it no longer lists.
    if (!board || !board->isPlacedItem(this))
        m_holdsFlight = m_holdsBlast = false;
    releaseAction(m_holdsFlight);
    releaseAction(m_holdsBlast);
    removeAllChildren(true);
    GItemLongRange::onExit();
}

// Takes the flag by reference and clears it before counting down, so one held action is released
// at most once, whichever of the flight's end, the blast's end or onExit() comes first. Without a
// field the flag is still cleared.
void GItemDrone::releaseAction(bool& held)
{
    if (!held)
        return;
    held = false;
    if (GBaseField* board = field())
        board->decreaseActionObject();
}

bool GItemDrone::touchTest(const engine::Touch& touch)
{
    const engine::Node* body = childByTag(kBodyTag);
    if (!body)
        return GItemLongRange::touchTest(touch);
    // In the body's own space its rectangle starts at 0, 0, so the drone's position and the body's
    // anchor need no further sums. The edges count as hits.
    const engine::Vec2 local = body->convertToNodeSpace(touch.location);
    const engine::Size size = body->contentSize();
    return local.x >= 0 && local.x <= size.width && local.y >= 0 && local.y <= size.height;
}

void GItemDrone::foxAction()
{
    if (g_fox)
        g_fox->controldrone();
}

void GItemDrone::changeColor(engine::Color3B colour)
{
    // The parts take the tint through the colour cascade; tinting them as well would darken them
    // twice.
    setColor(colour);
}

void GItemDrone::animaitionPropeller(int tag)
{
    auto* propeller = childByTag<engine::Sprite>(tag);
    if (!propeller)
        return;
    // Expects a propeller tag: 15 gives center, 11 and 12 give top, 13 and 14 give bottom. Tag 13
    // therefore loads item_drone_bottom_propeller_ani1.png and then ani2.
    const char* kind = tag == 15 ? "center" : (tag <= 12 ? "top" : "bottom");
    engine::Animation spin;
    spin.delayPerFrame = kPropellerFrameSeconds;
    for (int frame = 1; frame <= 2; ++frame) {
        const std::string name = std::string("item_drone_") + kind + "_propeller_ani" + std::to_string(frame) + ".png";
        if (const engine::SpriteFrame* found = engine::SpriteFrameCache::instance().frame(name))
            spin.frames.push_back(*found);
    }
    // With neither frame found the propeller keeps its still picture.
    if (spin.frames.empty())
        return;
    // Stops an earlier spin first, so that two endless animations never run on the same sprite.
    propeller->stopAllActions();
    propeller->runAction(engine::RepeatForever::create(engine::Animate::create(std::move(spin))));
}

void GItemDrone::onFunction(engine::Node* sender, int tag)
{
    GBaseField* board = field();
    // While the drone flies or once its bomb has gone, every button is refused here, cancel
    // included.
    if (!board || isUsedUp() || m_flying || m_bombDropped)
        return;
    switch (tag) {
    case kFunctionCancel:
        // Before the flight as after it: the drone goes back to the panel.
        return GItemLongRange::onFunction(sender, tag);
    case kFunctionConfirm:
        if (isPlace())
            return;
        if (const MRowcol hover = hoverCellToFly(); hover.isValid())
            fly(hover);
        return;
    case kFunctionTrigger:
        if (!isPlace() || !isReadyForWork())
            return;
        // The buttons go and the drone is unselected before the two refusals below, so a refused
        // press closes them as well. No action is held yet, so a refusal has nothing to release.
        hideFunctionButtons();
        board->unselectItem(this);
        if (isFoxBeside())
            return showTooCloseBalloon("p5", { 400, 100 }, { 370, 135 });
        if (!askDelegatesBeforeWork(kFunctionTrigger))
            return;
        dropBomb();
        return;
    default:
        return;
    }
}

MRowcol GItemDrone::hoverCellToFly()
{
    const MRowcol cell = m_steeredCell;
    // Tested at the moment of confirming, so whatever occupies the cell now counts. The fox's own
    // cell is refused in addition to what isEnablePlace() rules out.
    if (cell.isValid() && isEnablePlace(cell.row, cell.col) && !(g_fox && g_fox->getCurrentRowcol() == cell))
        return cell;
    changeColor(kRefusedColor);
    enableDisplayButton(kFunctionConfirm, false);
    return {};
}

void GItemDrone::fly(const MRowcol& hover)
{
    GBaseField* board = field();
    const GStageInfoCenter& center = *GStageInfoCenter::getInstance();
    // The steered drone already stands over the hover cell, so its position is the flight's
    // target. It has to be read before setMapPosition() below moves the drone back to the start.
    const engine::Vec2 target = position();
    setCurrentRowcol(hover.row, hover.col);
    // This also resets m_steeredCell to the start cell. The hover cell survives because
    // hoverCellToFly() returned a copy.
    setMapPosition(m_startCell.row, m_startCell.col);
    // Measured between the two cells without the hover height, which is the same at both ends and
    // would cancel out.
    const float distance = center.getMapPosition(m_startCell.row, m_startCell.col, anchorPoint())
                               .distance(center.getMapPosition(hover.row, hover.col, anchorPoint()));
    for (int tag = kFirstPropellerTag; tag <= kLastPropellerTag; ++tag)
        animaitionPropeller(tag);

    board->hideEnablePlace();
    hideFunctionButtons();
    // Stopped before the handle is overwritten; afterwards the drone could no longer stop the
    // earlier sound.
    GAVCenter::getInstance()->stopSound(m_propellerSound);
    m_propellerSound = GAVCenter::getInstance()->playSound(kPropellerSound, true);
    // Confirmed without being steered away: there is no flight, so no action is taken and the
    // release in onMoveDone() does nothing.
    if (hover == m_startCell)
        return onMoveDone(this);

    // Nothing may be touched, taken or pressed until the drone hovers.
    m_flying = true;
    // Flag and count change together; onMoveDone() or onExit() undoes them.
    m_holdsFlight = true;
    board->increaseActionObject();
    if (engine::Node* spot = childByTag(kAimingSpotTag))
        spot->setVisible(false);
    // The duration follows from the distance at constant average speed: 512 points at 256 a second
    // take 2 seconds, with the easing spread over that time.
    runAction(engine::Sequence::create(
        engine::Ease::create(engine::MoveTo::create(distance / kFlightSpeed, target), engine::Easing::exponentialInOut()),
        engine::CallFunc::create([this](engine::Node* self) { onMoveDone(self); })));
}

void GItemDrone::onMoveDone(engine::Node*)
{
    GBaseField* board = field();
    m_flying = false;
    if (!board)
        return;
    // The drawing order comes from the ground point below the drone, not from its height: at y =
    // 700 it is sorted as if it stood at y = 390.
    const engine::Vec2 over = position() - engine::Vec2 { 0, kHoverHeight };
    board->reorderChild(this, GStageInfoCenter::getMapZOrder(over.x, over.y) + DepthBand::kGrid);
    board->unselectItem(this);
    if (engine::Node* spot = childByTag(kAimingSpotTag))
        spot->setVisible(true);
    releaseAction(m_holdsFlight);
}

void GItemDrone::dropBomb()
{
    GBaseField* board = field();
    // Set first, so that further button presses are refused while the bomb falls and the blast
    // runs.
    m_bombDropped = true;
    removeChildByTag(kAimingSpotTag, true);
    // Held from here through the fall, the blast and the fade; onActionDone() releases it, or
    // onExit() if the drone leaves the field earlier.
    m_holdsBlast = true;
    board->increaseActionObject();
    g_fox->evacuate();
    engine::Node* bomb = childByTag(kBombTag);
    // Without the bomb's picture there is no fall to wait for, and the blast follows at once.
    if (!bomb)
        return onBombDropDone(nullptr);
    // The bomb is a child of the drone, so it falls 240 points relative to it, at 600 points a
    // second. The callback comes before RemoveSelf because it is handed the bomb while that is
    // still attached.
    bomb->runAction(engine::Sequence::create(engine::MoveBy::create(kBombFallSeconds, kBombFall),
        engine::CallFunc::create([this](engine::Node* fallen) { onBombDropDone(fallen); }), engine::RemoveSelf::create()));
}

void GItemDrone::onActionDone(engine::Node*)
{
    GBaseField* board = field();
    if (!board || isUsedUp())
        return;
    // Marked first, so that a second call stops at the test above and cannot remove the drone
    // twice.
    markUsedUp();
    board->removePlaceItem(this, false, true);
    // Released here instead of being left to onExit(), which drops the flag without counting down
    // once the field no longer lists the drone as placed.
    releaseAction(m_holdsBlast);
}

} // namespace DenGame
