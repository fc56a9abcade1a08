// Object codes to field objects: each code picks a class and a picture name.
#include "stage/GResourceUtil.h"

#include "engine/scene/ClippingNode.h"
#include "engine/scene/DrawNode.h"
#include "field/GFieldItem.h"
#include "floors/GLowerFlame.h"
#include "floors/GLowerHole.h"
#include "floors/GLowerIce.h"
#include "floors/GLowerNormal.h"
#include "floors/GLowerSwitch.h"
#include "floors/GLowerSwitchLink.h"
#include "floors/GLowerTeleport.h"
#include "items/GItemAirBlocker.h"
#include "items/GItemAirMattress.h"
#include "items/GItemDigger.h"
#include "items/GItemDrone.h"
#include "items/GItemDynamite.h"
#include "items/GItemIcetank.h"
#include "items/GItemPrism.h"
#include "lasers/GObstacleLaserLinker.h"
#include "lasers/GObstaclePrism.h"
#include "lasers/GTrapArrow.h"
#include "lasers/GWallTrapArrowHole.h"
#include "lasers/GWallTrapLaserHole.h"
#include "obstacles/GMulticellHigher.h"
#include "obstacles/GObstacleBomb.h"
#include "obstacles/GObstacleDecoration.h"
#include "obstacles/GObstacleMetalBlock.h"
#include "obstacles/GObstaclePillar.h"
#include "obstacles/GObstacleRocks.h"
#include "obstacles/GObstacleStoneBlock.h"
#include "obstacles/GObstacleWoodBranch.h"
#include "obstacles/GObstacleWoodbox.h"
#include "stage/GDecorationLower.h"
#include "stage/GDecorationWall.h"
#include "stage/ObjectCodes.h"

#include <string>

namespace DenGame {
namespace {

namespace Code = ObjectCode;

// "prefix<variant>suffix", the picture-name pattern of variant pictures.
std::string variantName(const char* prefix, unsigned int variant, const char* suffix = ".png")
{
    // The number follows the prefix with no separator or padding: "lower_ice" with variant 2 gives
    // "lower_ice2.png".
    return prefix + std::to_string(variant) + suffix;
}

// Sets the code and variant on a made object.
template <class T> engine::Ref<T> stamped(engine::Ref<T> object, unsigned int code, unsigned int variant)
{
    // A null from an unlisted code or a missing picture passes through untouched, so the public
    // creators can stamp whatever the makers return without testing it first.
    if (object) {
        object->setObjectId(code);
        object->setObjectType(variant);
    }
    return object;
}

// The code picks the class and the variant only picks the picture. The object comes back without
// its code and variant; createLowObject stamps them, so a new floor needs just a case here.
engine::Ref<GLower> makeLowObject(unsigned int code, unsigned int variant)
{
    switch (code) {
    case Code::kLowerNormal:
        return GLowerNormal::create(variantName("lower_normal", variant));
    case Code::kLowerHole:
        return GLowerHole::create(variantName("lower_hole", variant));
    case Code::kLowerTeleport:
        return GLowerTeleport::create(variantName("lower_teleport", variant));
    case Code::kLowerIce:
        return GLowerIce::create(variantName("lower_ice", variant));
    case Code::kLowerFlame:
        return GLowerFlame::create(variantName("lower_flame", variant));
    case Code::kLowerSwitch:
        // A switch starts with its "off" picture, so its name pattern carries the state as well as
        // the variant.
        return GLowerSwitch::create(variantName("lower_switch_off", variant));
    case Code::kLowerSwitchLink:
        return GLowerSwitchLink::create(variantName("lower_switch_link", variant));
    default:
        // Codes without a case end here; buildCell then leaves the cell without a floor object but
        // goes on to its upper object.
        return nullptr;
    }
}

engine::Ref<GHigher> makeHighObject(unsigned int code, unsigned int variant)
{
    // The altar has a single picture, so the variant does not enter the name, though
    // createHighObject still records it as the object type.
    if (code == Code::kTreasureAltar)
        return GMulticellHigher::create("treasure_altar.png");
    // Field items share one chest picture whatever they hold. Only the code stamped on afterwards
    // tells them apart, so it must not be lost between here and the caller.
    if (Code::isFieldItem(code))
        return GFieldItem::create("fielditem_chest.png");
    switch (code) {
    case Code::kObstacleRocks:
        return GObstacleRocks::create(variantName("obstacle_rocks", variant));
    case Code::kObstacleBomb:
        return GObstacleBomb::create(variantName("obstacle_gunpowder", variant));
    case Code::kObstacleWoodbox:
        return GObstacleWoodbox::create(variantName("obstacle_woodbox", variant));
    case Code::kObstacleMetalBlock:
        return GObstacleMetalBlock::create(variantName("obstacle_metalblock", variant));
    case Code::kObstaclePillar:
        return GObstaclePillar::create(variantName("obstacle_pillar", variant));
    case Code::kObstacleDecoration:
        return GObstacleDecoration::create(variantName("obstacle_wood", variant));
    case Code::kObstacleWoodBranch:
        return GObstacleWoodBranch::create(variantName("obstacle_wood_branch", variant));
    case Code::kObstacleLaserLinker:
        return GObstacleLaserLinker::create(variantName("obstacle_laser_linker", variant));
    case Code::kObstaclePrism:
        return GObstaclePrism::create(variantName("obstacle_prism", variant));
    case Code::kObstacleStoneBlock:
        return GObstacleStoneBlock::create(variantName("obstacle_stoneblock", variant));
    default:
        return nullptr;
    }
}

// Player items have one fixed picture each, so no variant is taken; createPlayerItem stamps type 1
// instead.
engine::Ref<GItem> makePlayerItem(unsigned int code)
{
    switch (code) {
    case Code::kItemDynamiteSmall:
        // Both dynamite sizes share one class; the flag is true for the small one and has to agree
        // with the picture named beside it.
        return GItemDynamite::create("item_dynamite_small.png", true);
    case Code::kItemDynamiteBig:
        return GItemDynamite::create("item_dynamite_big.png", false);
    case Code::kItemIcetank:
        return GItemIcetank::create("item_icetank.png");
    case Code::kItemAirMattress:
        return GItemAirMattress::create("item_super_airmattress.png");
    case Code::kItemDrone:
        return GItemDrone::create("item_drone.png");
    case Code::kItemDigger:
        return GItemDigger::create("item_digger.png");
    case Code::kItemAirBlocker:
        return GItemAirBlocker::create("item_air_blocker1.png");
    case Code::kItemPrism:
        return GItemPrism::create("item_prism.png");
    default:
        return nullptr;
    }
}

// Side and size of a wall segment affect only the picture here, as the four codes make the same
// class. Its place along the wall is set later by the stage loader through setIndex.
engine::Ref<GDecorationWall> makeWall(unsigned int code, unsigned int variant)
{
    switch (code) {
    case Code::kWallLeftBig:
        return GDecorationWall::create(variantName("stage_wall_left_big", variant));
    case Code::kWallLeftSmall:
        return GDecorationWall::create(variantName("stage_wall_left_small", variant));
    case Code::kWallRightBig:
        return GDecorationWall::create(variantName("stage_wall_right_big", variant));
    case Code::kWallRightSmall:
        return GDecorationWall::create(variantName("stage_wall_right_small", variant));
    default:
        return nullptr;
    }
}

// Returns a name prefix and not an object, because the ending of the name depends on whether the
// decoration is frozen, which only createDecoration knows. Null marks a code that is no
// decoration.
const char* decorationPrefix(unsigned int code)
{
    switch (code) {
    case Code::kDecoWeed:
        return "stage_deco_weed";
    case Code::kDecoCrack:
        return "stage_deco_crack";
    case Code::kDecoPothole:
        return "stage_deco_pothole";
    case Code::kDecoPebbles:
        return "stage_deco_rock";
    default:
        return nullptr;
    }
}

} // namespace

engine::Ref<GLower> GResourceUtil::createLowObject(unsigned int code, unsigned int variant)
{
    return stamped(makeLowObject(code, variant), code, variant);
}

engine::Ref<GHigher> GResourceUtil::createHighObject(unsigned int code, unsigned int variant)
{
    return stamped(makeHighObject(code, variant), code, variant);
}

engine::Ref<GItem> GResourceUtil::createPlayerItem(unsigned int code)
{
    // The literal 1 keeps the rule that an item's object type is always 1.
    return stamped(makePlayerItem(code), code, 1);
}

engine::Ref<GWallTrap> GResourceUtil::createWallTrap(unsigned int code, unsigned int variant)
{
    // Stays null when the code matches neither hole, and stamped hands that null on to the caller.
    engine::Ref<GWallTrap> trap;
    if (code == Code::kTrapArrowHole)
        trap = GWallTrapArrowHole::create(variantName("stage_walltrap_arrow_hole", variant));
    else if (code == Code::kTrapLaserHole)
        trap = GWallTrapLaserHole::create(variantName("stage_walltrap_laser_hole", variant));
    return stamped(std::move(trap), code, variant);
}

engine::Ref<GTrapArrow> GResourceUtil::createTrapProjectile(unsigned int code, unsigned int variant)
{
    // The arrow is asked for with the code of the hole that shoots it, not a code of its own; a
    // laser hole therefore gets null.
    if (code != Code::kTrapArrowHole)
        return nullptr;
    // The arrow looks the same for every variant, yet it carries the code and variant it was asked
    // for, so its object id equals that of an arrow hole.
    return stamped(GTrapArrow::create("trap_arrow.png"), code, variant);
}

engine::Ref<GDecorationWall> GResourceUtil::createWall(unsigned int code, unsigned int variant)
{
    return stamped(makeWall(code, variant), code, variant);
}

engine::Ref<GDecorationLower> GResourceUtil::createDecoration(unsigned int code, unsigned int variant, bool frozen)
{
    const char* prefix = decorationPrefix(code);
    // Has to be tested before the name is built: joining a null prefix to a string is undefined
    // behaviour.
    if (!prefix)
        return nullptr;
    // The frozen picture has its own file: the weed prefix with variant 3 gives
    // "stage_deco_weed3_freeze.png" when frozen and "stage_deco_weed3.png" otherwise. A variant
    // without a frozen picture yields null.
    auto decoration = stamped(
        GDecorationLower::create(variantName(prefix, variant, frozen ? "_freeze.png" : ".png")), code, variant);
    // The picture is already chosen by name; this tells the object its state so that the two
    // agree. The test is needed because a missing picture leaves nothing to set it on.
    if (decoration)
        decoration->setFrozen(frozen);
    return decoration;
}

engine::Ref<engine::ClippingNode> GResourceUtil::createClippingNode(engine::Vec2 position, engine::Vec2 anchor,
    engine::Size size, engine::Node& parent, int z, int tag, std::span<const engine::Vec2> points)
{
    // The points are copied into a vector so that a span of one polygon can be formed for the
    // general overload. The span refers to this local, which lives until the call returns. The
    // border width of 0 adds nothing around the shape.
    const std::vector<engine::Vec2> polygon(points.begin(), points.end());
    return createClippingNode(position, anchor, size, parent, z, tag, std::span(&polygon, 1), 0);
}

engine::Ref<engine::ClippingNode> GResourceUtil::createClippingNode(engine::Vec2 position, engine::Vec2 anchor,
    engine::Size size, engine::Node& parent, int z, int tag, std::span<const std::vector<engine::Vec2>> polygons,
    float borderWidth)
{
    // One draw node collects all the polygons, so the visible area is their union: a child shows
    // where at least one polygon covers it. With no polygons the stencil stays blank.
    auto stencil = engine::DrawNode::create();
    for (const std::vector<engine::Vec2>& polygon : polygons)
        stencil->drawPolygon(polygon, engine::Color4F {}, borderWidth, engine::Color4F {});
    auto clip = engine::ClippingNode::create(stencil);
    // Size, anchor and position are set before the node joins the parent, so it is never in the
    // tree with default placement. The anchor works on the content size, so changing either moves
    // the clipped area relative to the given position.
    clip->setContentSize(size);
    clip->setAnchorPoint(anchor);
    clip->setPosition(position);
    parent.addChild(clip, z, tag);
    return clip;
}

} // namespace DenGame
