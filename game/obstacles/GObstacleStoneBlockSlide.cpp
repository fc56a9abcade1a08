// The stone block on its way: the fox and the items it meets, the cells it takes, the beams it
// cuts, and its fall into an open hole.
#include "obstacles/GObstacleStoneBlock.h"

#include "app/GGlobals.h"
#include "app/GameEvents.h"
#include "effects/GResourceEffects.h"
#include "engine/action/Actions.h"
#include "engine/scene/ClippingNode.h"
#include "field/GBaseField.h"
#include "floors/GLowerFlame.h"
#include "floors/GLowerHole.h"
#include "fox/GFox.h"
#include "items/GItem.h"
#include "stage/DepthBands.h"
#include "stage/FoxDeathInfo.h"
#include "stage/GMathUtil.h"
#include "stage/GResourceUtil.h"
#include "stage/GStageInfoCenter.h"
#include "stage/ObjectCodes.h"
#include "text/GAVCenter.h"

#include <array>

namespace DenGame {
namespace {

// On each frame of a slide, onMoving finds the cell under the block's middle and deals with the
// fox, the floor left behind, whatever stands there and the laser beams, moving the block's entry
// in the grid from cell to cell. What blocks the way sends the block back to m_occupied, the last
// cell it took. A fall has two halves: drop takes the block out of the grid at once and lets a
// copy sink behind a clipping shape, and onDropDone fills the hole and removes the hidden block
// when the copy is down.
constexpr engine::Vec2 kLift { 0, 10 };
constexpr float kCentreLift = 64;
constexpr float kSinkDepth = 70;
constexpr float kSinkSeconds = 0.5f;
constexpr engine::Color3B kDust { 253, 217, 176 };

struct Puff {
    engine::Vec2 offset;
    engine::Vec2 drift;
    float delay, startScale, endScale, duration, fadeDelay, fadeDuration;
};
constexpr std::array<Puff, 6> kDropDust { {
    { { 0, 0 }, { -15, 45 }, 0, 0.5f, 0.9f, 2.0f, 0.5f, 1.7f },
    { { 35, -20 }, { 5, 45 }, 0, 0.6f, 1.1f, 2.2f, 0.7f, 1.9f },
    { { 65, -40 }, { 0, 35 }, 0, 0.6f, 1.1f, 1.8f, 0.7f, 1.9f },
    { { 90, -35 }, { 10, 55 }, 0, 0.6f, 1.0f, 2.1f, 0.7f, 1.9f },
    { { 130, -22 }, { 30, 35 }, 0, 0.6f, 1.3f, 2.0f, 0.7f, 1.9f },
    { { 170, -10 }, { 45, 45 }, 0, 0.6f, 1.2f, 2.3f, 0.7f, 1.9f },
} };

GStageInfoCenter& center()
{
    return *GStageInfoCenter::getInstance();
}

GObject*& upperOf(const MRowcol& cell)
{
    return center().getMapData()[static_cast<std::size_t>(cell.row)][static_cast<std::size_t>(cell.col)].highObject;
}

} // namespace

void GObstacleStoneBlock::onMoving(float)
{
    setLocalZOrder(GStageInfoCenter::getMapZOrder(position()) + DepthBand::kGrid);
    int row = -1;
    int col = -1;
    // The position is the block's bottom middle, 10 above the cell's map point when at rest, so
    // the tested point lies 74 above that map point.
    const engine::Vec2 middle = position() + engine::Vec2 { 0, kCentreLift };
    if (!center().hitTest(middle.x, middle.y, row, col))
        return stopAndGoBack();
    const MRowcol cell(row, col);
    // The fox can be under the block for many frames; the flag, cleared by moveTo, lets one slide
    // send the event once. The angle runs from the cell where the slide began to the fox.
    if (!m_crushedFox && g_fox && g_fox->isHit(row, col)) {
        m_crushedFox = true;
        const MRowcol& from = getCurrentRowcol();
        FoxDeathInfo death(kFoxDeathStoneBlock,
            GMathUtil::getAngle(center().getMapPosition(from.row, from.col, anchorPoint()) + kLift, g_fox->position()));
        sendGameEvent(EVT_FOX_DIE, &death);
    }
    const MCellData here = center().getMapData(row, col);
    if (m_pressedFloor && m_pressedFloor.get() != here.lowObject)
        releasePressedFloor();
    if (!here.highObject && !here.lowObject)
        return stopAndGoBack();
    // The block's own entry does not stop it, as long as the cell has a floor. Anything else in
    // the upper slot does, apart from the items handled first.
    if (here.highObject && (here.highObject != this || !here.lowObject)) {
        const unsigned int code = here.highObject->getObjectId();
        auto* item = dynamic_cast<GItem*>(here.highObject);
        const float angle = GMathUtil::getAngle(
            center().getMapPosition(m_occupied.row, m_occupied.col, anchorPoint()) + kLift, position());
        // The range test relies on the item codes lying in order from small dynamite to ice tank.
        // The slide goes on, but the cell is not taken in this frame; the next one looks again and
        // takes it once the item is gone.
        if (item && code >= ObjectCode::kItemDynamiteSmall && code <= ObjectCode::kItemIcetank) {
            item->passThis(this, angle);
            return;
        }
        if (item && code == ObjectCode::kItemAirBlocker)
            item->passThis(this, angle);
        return stopAndGoBack();
    }
    // A vent is smothered as soon as the block passes over it, while a switch is pressed only when
    // the block settles. Keeping the vent in m_pressedFloor lets a later frame light it again.
    if (auto* flame = dynamic_cast<GLowerFlame*>(here.lowObject)) {
        flame->enable(false);
        m_pressedFloor = flame;
    }
    // What follows runs once for each cell entered, not on every frame.
    if (cell == m_occupied)
        return;
    upperOf(cell) = this;
    if (m_occupied.isValid() && upperOf(m_occupied) == this)
        upperOf(m_occupied) = nullptr;
    m_occupied = cell;
    LaserMatrix* lasers = center().getLaserMatrix();
    if (!lasers)
        return;
    if ((*lasers)[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] != 0) {
        // The cell as one number, row by row: with 10 columns, (2, 3) becomes 23.
        int index = row * center().getMapSize().col + col;
        sendGameEvent(EVT_CHANGE_LASER, &index);
    } else {
        // A beam stops at the block, so the cell the block held was never lit itself: whichever cell
        // it leaves, a beam it held back (from the stage's start, too) may pass now.
        sendGameEvent(EVT_CHANGE_LASER);
    }
}

void GObstacleStoneBlock::drop(int row, int col)
{
    auto* board = dynamic_cast<GBaseField*>(parent());
    if (!board)
        return;
    // The block itself stays a hidden child of the field until onDropDone; only the copy is seen
    // to sink.
    setVisible(false);
    const engine::Size size = contentSize();
    const float w = size.width;
    const float h = size.height;
    const int tag = GBaseField::sinkingBlockTag(row * center().getMapSize().col + col);
    board->removeChildByTag(tag);
    // A box whose lower edge is a V: for a width of 160 it runs through (0, 40), (80, 0) and (160,
    // 40). What sinks below the V is cut off, so the copy seems to go down into the hole.
    const std::array<engine::Vec2, 5> stencil { engine::Vec2 { 0, w / 4 }, engine::Vec2 { w / 2, 0 },
        engine::Vec2 { w, w / 4 }, engine::Vec2 { w, h }, engine::Vec2 { 0, h } };
    auto clip = GResourceUtil::createClippingNode(position(), anchorPoint(), size, *board, localZOrder(), tag, stencil);
    const engine::Ref<GObstacleStoneBlock> keep(this);
    auto sinking = engine::Sprite::createWithFrameName("obstacle_stoneblock1.png");
    // Without the sprite frame an empty node runs the same action, so onDropDone still comes and
    // the hole is filled. The callback's reference keeps the block alive until then.
    engine::Ref<engine::Node> carrier = sinking ? engine::Ref<engine::Node>(sinking) : engine::Node::create();
    if (sinking) {
        sinking->setAnchorPoint({ 0.5f, 0 });
        sinking->setPosition(w / 2, 0);
    }
    clip->addChild(carrier);
    carrier->runAction(engine::Sequence::create(engine::MoveBy::create(kSinkSeconds, { 0, -kSinkDepth }),
        engine::CallFunc::create([keep] { keep->onDropDone(keep.get()); })));
    const engine::Vec2 base = position() + engine::Vec2 { -w / 2 + 20, 50 };
    for (const Puff& puff : kDropDust)
        GResourceEffects::showSmoke(board, "effect_smoke_type1.png", base + puff.offset, puff.drift, localZOrder() + 1,
            kDust, puff.delay, puff.startScale, puff.endScale, puff.duration, puff.fadeDelay, puff.fadeDuration);
    const MRowcol cell(row, col);
    // The code changes now, not after the half second of sinking, so a second block that arrives
    // meanwhile does not fall in as well.
    if (GObject* hole = center().getMapData(row, col).lowObject)
        hole->setObjectId(ObjectCode::kLowerHoleFilled);
    if (upperOf(cell) == this)
        upperOf(cell) = nullptr;
    m_dropCell = cell;
    GAVCenter::getInstance()->playSound("sounds/block_fall.mp3");
}

void GObstacleStoneBlock::onDropDone(engine::Node*)
{
    auto* board = dynamic_cast<GBaseField*>(parent());
    if (!center().isVerifyPosition(m_dropCell.row, m_dropCell.col))
        return;
    if (auto* hole = dynamic_cast<GLowerHole*>(center().getMapData(m_dropCell.row, m_dropCell.col).lowObject))
        hole->full(getObjectId(), getObjectType());
    if (board)
        board->removeChildByTag(GBaseField::sinkingBlockTag(m_dropCell.row * center().getMapSize().col + m_dropCell.col));
    // The block left the grid in drop, so a beam it held back may pass now.
    if (center().getLaserLinkerCount() > 0)
        sendGameEvent(EVT_CHANGE_LASER);
    removeFromParent(true);
}

} // namespace DenGame
