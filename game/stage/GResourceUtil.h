// The factory that turns object codes into field objects with their pictures.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "effects/GResourceEffects.h"

#include <span>
#include <vector>

namespace engine {
class ClippingNode;
class Node;
} // namespace engine

namespace DenGame {

class GDecorationLower;
class GDecorationWall;
class GHigher;
class GItem;
class GLower;
class GTrapArrow;
class GWallTrap;

// Each creator returns null for a code it does not list or a picture that no loaded atlas has;
// otherwise a new object whose object id is the code and whose object type is the variant.
// The effect operations are inherited, so callers reach the whole resource toolbox in one place.
class GResourceUtil : public GResourceEffects {
public:
    GResourceUtil() = delete;

    // Floors 901-908 (903 makes nothing).
    [[nodiscard]] static engine::Ref<GLower> createLowObject(unsigned int code, unsigned int variant);
    // Upper objects 1100, 1170-1172, 1201-1209 and 1351.
    [[nodiscard]] static engine::Ref<GHigher> createHighObject(unsigned int code, unsigned int variant);
    // Player items 1001-1008; their object type is always 1.
    [[nodiscard]] static engine::Ref<GItem> createPlayerItem(unsigned int code);
    // Wall traps 751 and 752.
    [[nodiscard]] static engine::Ref<GWallTrap> createWallTrap(unsigned int code, unsigned int variant);
    // The arrow of an arrow hole (751).
    [[nodiscard]] static engine::Ref<GTrapArrow> createTrapProjectile(unsigned int code, unsigned int variant);
    // Back-wall segments 551-554.
    [[nodiscard]] static engine::Ref<GDecorationWall> createWall(unsigned int code, unsigned int variant);
    // Floor decorations 601-604, with their frozen picture when `frozen`.
    [[nodiscard]] static engine::Ref<GDecorationLower> createDecoration(
        unsigned int code, unsigned int variant, bool frozen);

    // A clipping node of that position, anchor and content size, added to `parent` at depth `z`
    // with `tag`, that shows its children only inside the filled polygon `points`.
    static engine::Ref<engine::ClippingNode> createClippingNode(engine::Vec2 position, engine::Vec2 anchor,
        engine::Size size, engine::Node& parent, int z, int tag, std::span<const engine::Vec2> points);
    // The same, showing its children inside any of the filled polygons, each drawn with a
    // border of `borderWidth` points.
    static engine::Ref<engine::ClippingNode> createClippingNode(engine::Vec2 position, engine::Vec2 anchor,
        engine::Size size, engine::Node& parent, int z, int tag, std::span<const std::vector<engine::Vec2>> polygons,
        float borderWidth);
};

} // namespace DenGame
