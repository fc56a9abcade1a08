// The stone block's push: how far a blast sends it, how long the slide takes, and the block that
// shakes in place when it cannot move; the settling at rest with the floor under it.
#include "obstacles/GObstacleStoneBlock.h"

#include "effects/GResourceEffects.h"
#include "engine/action/Actions.h"
#include "field/GBaseField.h"
#include "floors/GLowerFlame.h"
#include "floors/GLowerHole.h"
#include "floors/GLowerSwitch.h"
#include "floors/GLowerTeleport.h"
#include "stage/DepthBands.h"
#include "stage/GStageInfoCenter.h"
#include "stage/ObjectCodes.h"

#include <algorithm>
#include <cstdlib>

namespace DenGame {
namespace {

// A blast sets the block going: shockwave picks the target cell, moveTo starts the tween towards
// it, and onMoving follows the cells crossed on each frame. A slide that arrives ends in
// onMovingDone, which settles the block and then lets the floor drop it, teleport it or send it on
// over ice. A slide that is stopped goes through stopAndGoBack, which settles too but skips the
// floor's reaction. From moveTo to settle, m_moving shuts out new pushes, m_occupied names the
// cell the block holds, and the field counts the block as an action in progress.
constexpr engine::Vec2 kLift { 0, 10 };
constexpr engine::Vec2 kStuckShake { 8, 8 };
constexpr int kStuckShakeTimes = 4;
constexpr float kFirstCellSeconds = 0.4f;
constexpr float kMoreCellSeconds = 0.19f;
constexpr float kMinEaseRate = 0.5f;
// One cell over ice, at an even pace.
constexpr float kIceCellSeconds = 0.55f;

GStageInfoCenter& center()
{
    return *GStageInfoCenter::getInstance();
}

} // namespace

void GObstacleStoneBlock::setMapPosition(int row, int col)
{
    GObstacle::setMapPosition(row, col);
    setPosition(position() + kLift);
}

void GObstacleStoneBlock::shockwave(GObject*, int dRow, int dCol, bool big)
{
    if (m_moving || isInTransit())
        return;
    const MRowcol here = getCurrentRowcol();
    // The row wins over the column, so the block moves along one axis only: a blast from (1, 1)
    // pushes it by (1, 0).
    const int stepRow = dRow != 0 ? dRow : 0;
    const int stepCol = dRow != 0 ? 0 : dCol;
    if (stepRow == 0 && stepCol == 0)
        return;
    MRowcol target(-1, -1);
    MRowcol next(here.row + stepRow, here.col + stepCol);
    if (!big) {
        if (isEnableEntry(next.row, next.col))
            target = next;
    } else {
        while (isEnableEntry(next.row, next.col)) {
            // The cell becomes the target before its floor is looked at, so a floor that is not
            // passable ends the search but is still where the block stops, not the cell before it.
            target = next;
            auto* floor = dynamic_cast<GLower*>(center().getMapData(next.row, next.col).lowObject);
            if (!floor || !floor->isPassable())
                break;
            next = MRowcol(next.row + stepRow, next.col + stepCol);
        }
    }
    if (!target.isValid()) {
        GResourceEffects::vibration(this, kStuckShake, kStuckShakeTimes);
        showExplosionMark(dRow, dCol);
        return;
    }
    // One of the two differences is zero, so the sum is the number of cells, at least 1. Three
    // cells take 0.4 + 2 * 0.19 = 0.78 s; a third of that is below 0.5, so the ease rate stays 0.5
    // until a slide of seven cells (1.54 s).
    const int cells = std::abs(target.row - here.row) + std::abs(target.col - here.col);
    const float seconds = kFirstCellSeconds + kMoreCellSeconds * static_cast<float>(cells - 1);
    moveTo(target, seconds, std::max(seconds / 3, kMinEaseRate));
    showExplosionMark(dRow, dCol);
}

void GObstacleStoneBlock::moveTo(const MRowcol& target, float seconds, float easeRate)
{
    const engine::Vec2 to = center().getMapPosition(target.row, target.col, anchorPoint()) + kLift;
    engine::Ref<engine::ActionInterval> move = engine::MoveTo::create(seconds, to);
    if (easeRate > 0)
        move = engine::Ease::create(move, engine::Easing::in(easeRate));
    runAction(engine::Sequence::create(move, engine::CallFunc::create([this] { onMovingDone(this); })));
    schedule(&GObstacleStoneBlock::onMoving);
    // Remembers a switch or flame vent the block starts from, so that onMoving can release it once
    // the block is over another floor. The current cell stays the start cell for the whole slide;
    // m_occupied is what advances.
    const MRowcol& here = getCurrentRowcol();
    if (center().isVerifyPosition(here.row, here.col)) {
        auto* floor = center().getMapData(here.row, here.col).lowObject;
        if (dynamic_cast<GLowerSwitch*>(floor) || dynamic_cast<GLowerFlame*>(floor))
            m_pressedFloor = dynamic_cast<GLower*>(floor);
    }
    m_occupied = here;
    m_moving = true;
    m_crushedFox = false;
    holdAction();
}

void GObstacleStoneBlock::stopAndGoBack()
{
    // onMoving has to stop first, or it would meet the same obstacle on the way back and turn the
    // block round again. Stopping the actions also drops the callback to onMovingDone. m_moving
    // stays true until settle, so blasts are still ignored during the return.
    unschedule(&GObstacleStoneBlock::onMoving);
    stopAllActions();
    const engine::Vec2 back = center().getMapPosition(m_occupied.row, m_occupied.col, anchorPoint()) + kLift;
    runAction(engine::Sequence::create(
        engine::Ease::create(engine::MoveTo::create(kFirstCellSeconds, back), engine::Easing::in(kFirstCellSeconds)),
        engine::CallFunc::create([this] { settle(); })));
}

void GObstacleStoneBlock::settle()
{
    unschedule(&GObstacleStoneBlock::onMoving);
    m_moving = false;
    MRowcol under;
    const bool onGrid = getCenterRowcol(under);
    if (onGrid)
        setCurrentRowcol(under);
    MapData& cells = center().getMapData();
    // Clears the last held cell when the block rests in another one or off the grid, and only if
    // the slot still points to this block, so that another object put there is kept.
    if (m_occupied.isValid() && !(onGrid && m_occupied == under)) {
        GObject*& upper = cells[static_cast<std::size_t>(m_occupied.row)][static_cast<std::size_t>(m_occupied.col)].highObject;
        if (upper == this)
            upper = nullptr;
    }
    setLocalZOrder(GStageInfoCenter::getMapZOrder(position()) + DepthBand::kGrid);
    releaseAction();
    if (onGrid) {
        cells[static_cast<std::size_t>(under.row)][static_cast<std::size_t>(under.col)].highObject = this;
        pressFloorAt(under);
    }
}

void GObstacleStoneBlock::pressFloorAt(const MRowcol& cell)
{
    auto* floor = center().getMapData(cell.row, cell.col).lowObject;
    if (auto* lever = dynamic_cast<GLowerSwitch*>(floor)) {
        m_pressedFloor = lever;
        lever->onoff(true);
    } else if (auto* flame = dynamic_cast<GLowerFlame*>(floor)) {
        m_pressedFloor = flame;
        flame->enable(false);
    }
}

void GObstacleStoneBlock::releasePressedFloor()
{
    // The member is emptied before the floor is called, so a call that led back here would find
    // nothing to release, while the local reference keeps the floor alive. With no floor pressed,
    // both casts fail and nothing happens.
    const engine::Ref<GLower> floor = std::move(m_pressedFloor);
    m_pressedFloor = nullptr;
    if (auto* lever = dynamic_cast<GLowerSwitch*>(floor.get()))
        lever->onoff(false);
    else if (auto* flame = dynamic_cast<GLowerFlame*>(floor.get()))
        flame->enable(true);
}

void GObstacleStoneBlock::onMovingDone(engine::Node*)
{
    // Read before settle, which overwrites the current cell: slippery needs the start to tell the
    // direction. settle must also come before the switch, because slippery does nothing while
    // m_moving is set.
    const MRowcol start = getCurrentRowcol();
    settle();
    const MRowcol& cell = getCurrentRowcol();
    if (!center().isVerifyPosition(cell.row, cell.col))
        return;
    GObject* floor = center().getMapData(cell.row, cell.col).lowObject;
    if (!floor)
        return;
    switch (floor->getObjectId()) {
    case ObjectCode::kLowerHole:
        drop(cell.row, cell.col);
        break;
    case ObjectCode::kLowerTeleport:
        // The floor checks that its partner is there, inside the grid and free.
        if (auto* teleport = dynamic_cast<GLowerTeleport*>(floor))
            teleport->teleport1(false, this);
        break;
    case ObjectCode::kLowerIce:
        slippery(cell.row, cell.col, start.row, start.col);
        break;
    default:
        break;
    }
}

// Each call moves the block one cell; onMovingDone calls it again if that cell is ice too, so a
// long slide is a chain of single steps. Coming from (2, 3) to (2, 4) gives the step (0, 1) and
// the next cell (2, 5).
void GObstacleStoneBlock::slippery(int row, int col, int fromRow, int fromCol)
{
    if (!center().isVerifyPosition(row, col) || m_moving)
        return;
    GObject* floor = center().getMapData(row, col).lowObject;
    if (!floor || floor->getObjectId() != ObjectCode::kLowerIce)
        return;
    int stepRow = 0;
    int stepCol = 0;
    if (row != fromRow)
        stepRow = row > fromRow ? 1 : -1;
    else
        stepCol = col >= fromCol ? 1 : -1;
    const MRowcol next(row + stepRow, col + stepCol);
    if (isEnableEntry(next.row, next.col)) {
        setCurrentRowcol(row, col);
        moveTo(next, kIceCellSeconds, 0);
        return;
    }
    if (!center().isVerifyPosition(next.row, next.col))
        return;
    const MCellData ahead = center().getMapData(next.row, next.col);
    // This block stays put and the one ahead gets the push, with this cell as its origin, so the
    // direction is kept. It moves only if it is at rest on ice, and may pass the push on in the
    // same way.
    if (auto* block = dynamic_cast<GObstacleStoneBlock*>(ahead.highObject); block && ahead.lowObject && block != this)
        block->slippery(next.row, next.col, row, col);
}

void GObstacleStoneBlock::holdAction()
{
    auto* board = dynamic_cast<GBaseField*>(parent());
    if (!board)
        return;
    // The field is kept so that the release reaches the one that was counted up, even when the
    // block no longer has it as parent.
    m_heldField = board;
    ++m_heldActions;
    board->increaseActionObject();
}

void GObstacleStoneBlock::releaseAction()
{
    if (m_heldActions <= 0 || !m_heldField)
        return;
    --m_heldActions;
    const engine::Ref<engine::Node> board = m_heldField;
    if (m_heldActions == 0)
        m_heldField = nullptr;
    static_cast<GBaseField*>(board.get())->decreaseActionObject();
}

void GObstacleStoneBlock::onExit()
{
    GObstacle::onExit();
    // A block removed in mid-slide never reaches settle, so its holds are given back here;
    // otherwise the field would go on counting an action that has ended.
    while (m_heldActions > 0)
        releaseAction();
}

} // namespace DenGame
