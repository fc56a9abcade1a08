// Where the field puts a small stage: floors, upper objects, walls, columns, wall traps,
// decorations with their floor lists, the exit door with its torches and sign, and the fox.
// The expected numbers are worked out by hand for a 1136 x 640 window.
#include "FieldTestSupport.h"

#include "engine/scene/SpriteBatchNode.h"
#include "floors/GLowerNormal.h"
#include "stage/GDecorationWall.h"
#include "stage/GHigher.h"
#include "stage/GWallTrap.h"

#include <algorithm>
#include <functional>

using namespace DenGame;
using fieldtest::FieldTest;

namespace {

engine::Node* batchOf(int tag)
{
    return DenGame::g_stage->getFieldLayer()->childByTag(tag);
}

// The first child of the node that passes the test.
engine::Node* findChild(const engine::Node* parent, const std::function<bool(const engine::Node&)>& test)
{
    if (!parent)
        return nullptr;
    for (const auto& child : parent->children())
        if (test(*child))
            return child.get();
    return nullptr;
}

engine::Node* wallSegment(unsigned int code, int index)
{
    return findChild(batchOf(GBaseField::kWallBatchTag), [=](const engine::Node& node) {
        const auto* wall = dynamic_cast<const GDecorationWall*>(&node);
        return wall && wall->getObjectId() == code && wall->getIndex() == index;
    });
}

// Columns are the plain sprites among the walls, told apart by their anchor.
engine::Node* column(bool left)
{
    return findChild(batchOf(GBaseField::kWallBatchTag), [=](const engine::Node& node) {
        return node.localZOrder() == 0 && !dynamic_cast<const GDecorationWall*>(&node)
            && node.anchorPoint().x == (left ? 1.0f : 0.0f);
    });
}

engine::Node* exitDoor()
{
    return findChild(batchOf(GBaseField::kWallBatchTag), [](const engine::Node& n) { return n.localZOrder() == 1; });
}

engine::Node* exitSign()
{
    return findChild(batchOf(GBaseField::kEffectBatchTag), [](const engine::Node&) { return true; });
}

engine::Node* wallTrap()
{
    return findChild(batchOf(GBaseField::kWallBatchTag),
        [](const engine::Node& n) { return dynamic_cast<const GWallTrap*>(&n) != nullptr; });
}

engine::Node* floorOf(int row, int col)
{
    return GStageInfoCenter::getInstance()->getMapData(row, col).lowObject;
}
engine::Node* upperOf(int row, int col)
{
    return GStageInfoCenter::getInstance()->getMapData(row, col).highObject;
}

struct Placement {
    const char* what;
    std::function<engine::Node*()> find;
    engine::Vec2 position;
    engine::Vec2 anchor;
    int depth;
};

} // namespace

TEST_F(FieldTest, LaysEveryObjectOutWhereTheGridPutsIt)
{
    openStage("field_layout.json");
    // 3 x 4 grid: the top corner (sx, sy) is (504, 176); cell centres are
    // (504 + 128 (col - row), 400 - 64 (row + col)).
    ASSERT_EQ(center().getLowerStartingPosition(), (engine::Vec2 { 504, 176 }));
    const engine::Vec2 top { 0.5f, 1.0f };
    const engine::Vec2 bottom { 0.5f, 0.0f };
    const engine::Vec2 bottomLeft { 0, 0 };
    const engine::Vec2 bottomRight { 1, 0 };
    const std::vector<Placement> placements = {
        // Floors at the top vertex of their cell, in the floor batch at col * rows + row.
        { "floor 0,0", [] { return floorOf(0, 0); }, { 504, 464 }, top, 0 },
        { "hole 0,1", [] { return floorOf(0, 1); }, { 632, 400 }, top, 3 },
        { "floor 0,3", [] { return floorOf(0, 3); }, { 888, 272 }, top, 9 },
        { "floor 1,2", [] { return floorOf(1, 2); }, { 632, 272 }, top, 7 },
        { "floor 2,0", [] { return floorOf(2, 0); }, { 248, 336 }, top, 2 },
        { "floor 2,3", [] { return floorOf(2, 3); }, { 632, 144 }, top, 11 },
        // Upper objects on the field at their depth order + 1000; rocks stand 15 points above the
        // cell's bottom vertex.
        { "rocks 1,1", [] { return upperOf(1, 1); }, { 504, 223 }, bottom, (2000 - 223) * 50 + 504 + 1000 },
        // The altar's top stands 64 points above its anchor cell's centre.
        { "altar 2,2", [] { return upperOf(2, 2); }, { 504, 208 }, top, (2000 - 208) * 50 + 504 + 1000 },
        // Walls: left ones hang bottom-right from the left edge, right ones bottom-left; small
        // segments stand 4 points higher.
        { "left big 0", [] { return wallSegment(551, 0); }, { 507, 333 }, bottomRight, 0 },
        { "left small 2", [] { return wallSegment(552, 2); }, { 251, 273 }, bottomRight, 0 },
        { "right big 0", [] { return wallSegment(553, 0); }, { 501, 333 }, bottomLeft, 0 },
        { "right big 2", [] { return wallSegment(553, 2); }, { 757, 205 }, bottomLeft, 0 },
        // Columns: variant 1 at the far end of the left wall, variant 3 after three right segments.
        { "left column", [] { return column(true); }, { 145, 192 }, bottomRight, 0 },
        { "right column", [] { return column(false); }, { 878, 192 }, bottomLeft, 0 },
        // The exit in the right wall at (0, 3) and its sign.
        { "exit door", exitDoor, { 1002, 210 }, bottomRight, 1 },
        { "exit sign", exitSign, { 972, 200 }, bottomRight, 10000000 },
        // The arrow hole at its file position from the top corner.
        { "wall trap", wallTrap, { 804, 484 }, { 0.5f, 0.5f }, 2 },
    };
    for (const Placement& expected : placements) {
        SCOPED_TRACE(expected.what);
        const engine::Node* node = expected.find();
        ASSERT_NE(node, nullptr);
        EXPECT_NEAR(node->position().x, expected.position.x, 1e-3);
        EXPECT_NEAR(node->position().y, expected.position.y, 1e-3);
        EXPECT_EQ(node->anchorPoint(), expected.anchor);
        EXPECT_EQ(node->localZOrder(), expected.depth);
    }

    int trapX = 0;
    int trapY = 0;
    static_cast<const GWallTrap*>(wallTrap())->getFieldPosition(trapX, trapY);
    EXPECT_EQ(trapX, 804);
    EXPECT_EQ(trapY, 484);
    EXPECT_EQ(static_cast<GHigher*>(upperOf(1, 1))->getCurrentRowcol(), MRowcol(1, 1));
}

TEST_F(FieldTest, MultiCellObjectIsLaidOutOnceAtItsAnchor)
{
    openStage("field_layout.json");
    const engine::Node* altar = upperOf(2, 2);
    ASSERT_EQ(altar, upperOf(2, 3));
    EXPECT_EQ(altar->parent(), &field());
    const auto& children = field().children();
    EXPECT_EQ(std::count_if(children.begin(), children.end(), [&](const auto& c) { return c.get() == altar; }), 1);
}

TEST_F(FieldTest, DecorationsJoinTheNormalFloorsUnderThem)
{
    openStage("field_layout.json");
    const auto* weed = batchOf(GBaseField::kFloorDecoBatchTag)->children().at(0).get();
    const auto* pebbles = batchOf(GBaseField::kFloorDecoBatchTag)->children().at(1).get();
    EXPECT_EQ(weed->position(), (engine::Vec2 { 632, 188 }));
    EXPECT_EQ(pebbles->position(), (engine::Vec2 { 504, 272 }));

    auto listed = [](int row, int col, const engine::Node* decoration) {
        const auto& list = static_cast<GLowerNormal*>(floorOf(row, col))->getDecorations();
        return std::count(list.begin(), list.end(), decoration);
    };
    // The weed lies wholly on (1, 2): all three of its probe points are there.
    EXPECT_EQ(listed(1, 2, weed), 3);
    // The pebbles sit on the centre of (1, 1); their upper corners reach (1, 0) and the hole
    // at (0, 1), which keeps no list.
    EXPECT_EQ(listed(1, 1, pebbles), 1);
    EXPECT_EQ(listed(1, 0, pebbles), 1);
    EXPECT_EQ(listed(0, 0, pebbles), 0);
}

TEST_F(FieldTest, TorchesBurnBesideTheDoor)
{
    openStage("field_layout.json");
    std::vector<engine::Vec2> torches;
    for (const auto& child : field().children())
        if (child->localZOrder() == 20)
            torches.push_back(child->position());
    EXPECT_EQ(torches, (std::vector<engine::Vec2> { { 982, 314 }, { 900, 355 } }));
}

TEST_F(FieldTest, LeftWallDoorOpensTheOtherWay)
{
    openStage("field_left_door.json");
    // 4 x 3 grid: the top corner is (632, 176); the exit (2, 0) is in the left wall.
    const engine::Node* door = exitDoor();
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->position(), (engine::Vec2 { 262, 274 }));
    EXPECT_EQ(door->anchorPoint(), (engine::Vec2 { 0, 0 }));
    const engine::Node* sign = exitSign();
    ASSERT_NE(sign, nullptr);
    EXPECT_EQ(sign->position(), (engine::Vec2 { 292, 264 }));
}

TEST_F(FieldTest, FoxDropsOntoTheEntranceAfterTheExitSign)
{
    openStage("field_layout.json");
    ASSERT_EQ(field().childByTag(GBaseField::kFoxTag), fox());
    // The fox waits out the sign (3 s) before it falls, then stands at the entrance (2, 0).
    driver.runSeconds(2.9);
    EXPECT_EQ(fox()->getState(), GFox::kStateNotPlaced);
    ASSERT_TRUE(driver.runUntil([] { return fox()->isEnableOperation(); }, 3.0));
    EXPECT_NEAR(fox()->position().x, 248, 1e-3);
    EXPECT_NEAR(fox()->position().y, 252, 1e-3);
    EXPECT_EQ(fox()->localZOrder(), (2000 - 252) * 50 + 248 + 1000);
}

TEST_F(FieldTest, ReloadedStageShowsNoExitSign)
{
    openStageReady("field_layout.json");
    ASSERT_TRUE(field().reloadStage());
    EXPECT_TRUE(batchOf(GBaseField::kEffectBatchTag)->children().empty());
    // Without the sign the fox drops in at once.
    EXPECT_TRUE(driver.runUntil([] { return fox() && fox()->isEnableOperation(); }, 1.5));
}
