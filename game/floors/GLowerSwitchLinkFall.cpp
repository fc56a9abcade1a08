// What falls with a sinking switch-link floor: a copy of the fox or of the object standing on it
// sinks out of sight behind the floors in front, the fox dies and an object is lost.
#include "floors/GLowerSwitchLink.h"

#include "app/GGlobals.h"
#include "app/GameEvents.h"
#include "engine/action/Actions.h"
#include "engine/scene/ClippingNode.h"
#include "floors/FloorParts.h"
#include "fox/GFox.h"
#include "stage/FoxDeathInfo.h"
#include "stage/GHigher.h"
#include "stage/GResourceUtil.h"
#include "stage/GStageInfoCenter.h"
#include "stage/ObjectCodes.h"

#include <vector>

namespace DenGame {
namespace {

constexpr float kClipExtraHeight = 100;
constexpr float kClipRaise = 140;
constexpr float kCopyDrop = 100;
constexpr float kCopyMoveSeconds = 0.8f;
constexpr float kCopyFadeSeconds = 1.0f;

// The fox falls with the floor when it is on it and can still be reached.
bool foxStandsOn(const MRowcol& cell)
{
    if (!g_fox || !(g_fox->getPassingRowcol() == cell))
        return false;
    const unsigned int state = g_fox->getState();
    return state != GFox::kStateNotPlaced && state != GFox::kStateFadedOut && state != GFox::kStateDying
        && state != GFox::kStateCheering;
}

} // namespace

bool GLowerSwitchLink::hasFloorAt(int row, int col) const
{
    const GStageInfoCenter& center = *GStageInfoCenter::getInstance();
    return center.isVerifyPosition(row, col) && center.getMapData(row, col).lowObject;
}

void GLowerSwitchLink::dropVictim()
{
    GStageInfoCenter& center = *GStageInfoCenter::getInstance();
    const MRowcol cell = getCurrentRowcol();
    if (!center.isVerifyPosition(cell.row, cell.col))
        return;
    MCellData& data = center.getMapData()[static_cast<std::size_t>(cell.row)][static_cast<std::size_t>(cell.col)];

    if (auto* upper = dynamic_cast<GHigher*>(data.highObject)) {
        engine::Ref<engine::Sprite> copy = upper->cloneSprite();
        if (!copy) {
            copy = engine::Sprite::createWithFrame(upper->spriteFrame());
            copy->setFlippedX(upper->isFlippedX());
        }
        copy->setPosition(upper->position());
        showFallingCopy(copy, upper->localZOrder());
        const unsigned int code = upper->getObjectId();
        data.highObject = nullptr;
        // Taken off the field with cleanup: what the object holds, it lets go as it leaves (a
        // placed item leaves the placed items).
        const engine::Ref<engine::Node> keep(upper);
        upper->removeFromParent(true);
        if (code == ObjectCode::kObstacleStoneBlock && center.getLaserLinkerCount() > 0)
            sendGameEvent(EVT_CHANGE_LASER);
    } else if (foxStandsOn(cell)) {
        if (engine::Ref<engine::Sprite> copy = g_fox->cloneSprite()) {
            copy->setFlippedX(g_fox->isFlippedX());
            showFallingCopy(copy, g_fox->localZOrder());
        }
        FoxDeathInfo death(kFoxDeathFall, 0);
        sendGameEvent(EVT_FOX_DIE, &death);
    }
    if (data.lowObject == this)
        data.lowObject = nullptr;
}

void GLowerSwitchLink::showFallingCopy(engine::Ref<engine::Sprite> copy, int depth)
{
    GBaseField* field = floors::fieldLayer();
    if (!field || !copy)
        return;
    const MRowcol cell = getCurrentRowcol();
    const float W = contentSize().width;
    const float H = contentSize().height + kClipExtraHeight;

    // The cell's two lower edges always cut the copy off; past them it stays visible where no
    // floor stands in front of it.
    std::vector<std::vector<engine::Vec2>> pieces { { { 0, H }, { W, H }, { W, W / 4 }, { W / 2, 0 }, { 0, W / 4 } } };
    const bool right = hasFloorAt(cell.row, cell.col + 1);
    const bool below = hasFloorAt(cell.row + 1, cell.col);
    if (!right)
        pieces.push_back({ { W, W / 4 }, { 1.5f * W, 0 }, { W, -W / 4 }, { W / 2, 0 } });
    if (!below)
        pieces.push_back({ { 0, W / 4 }, { W / 2, 0 }, { 0, -W / 4 }, { -W / 2, 0 } });
    if (!hasFloorAt(cell.row + 1, cell.col + 1)) {
        if (below && right)
            pieces.push_back({ { W / 2, -41 }, { W - 40, -W / 4 - 19 }, { W / 2, -W / 2 }, { 40, -W / 4 - 19 } });
        else if (below)
            pieces.push_back({ { W / 2, -41 }, { W / 2, 0 }, { W, -W / 4 }, { W / 2, -W / 2 }, { 40, -W / 4 - 19 } });
        else if (right)
            pieces.push_back(
                { { W / 2, -41 }, { W / 2, 0 }, { 0, -W / 4 }, { W / 2, -W / 2 }, { W - 40, -W / 4 - 19 } });
        else
            pieces.push_back({ { W / 2, 0 }, { W, -W / 4 }, { W / 2, -W / 2 }, { 0, -W / 4 } });
    }

    const engine::Vec2 at = position() + engine::Vec2 { 0, kClipRaise };
    auto clip
        = GResourceUtil::createClippingNode(at, anchorPoint(), { W, H }, *field, depth, engine::kNoTag, pieces, 1.0f);
    const engine::Vec2 origin = at - engine::Vec2 { anchorPoint().x * W, anchorPoint().y * H };
    copy->setAnchorPoint({ 0.5f, 0.0f });
    copy->setPosition(copy->position() - origin);
    clip->addChild(copy);
    copy->runAction(engine::Spawn::create(
        engine::MoveBy::create(kCopyMoveSeconds, { 0, -kCopyDrop }), engine::FadeOut::create(kCopyFadeSeconds)));
    clip->runAction(
        engine::Sequence::create(engine::DelayTime::create(kCopyFadeSeconds), engine::RemoveSelf::create()));
}

} // namespace DenGame
