// Object codes become the right field objects, with their code, variant, picture and anchor.
#include "StageTestSupport.h"

#include "engine/director/Director.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Scene.h"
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
#include "stage/GResourceUtil.h"

#include <functional>

namespace {

using DenGame::GObject;
using DenGame::GResourceUtil;
using engine::Ref;

// One row of the factory table. The rows below fill it by position, so moving a field here changes
// what the values in the table mean. The object is held as a callable, which puts its creation
// inside the test loop, where a failure is reported under the row's own trace.
struct CodeCase {
    const char* what;
    std::function<Ref<GObject>()> make;
    // Filled with an instance of is<T>, so rows that expect different classes can share one field
    // type.
    std::function<bool(GObject*)> isClass;
    // Key into SpriteFrameCache. The object is matched to this picture by rectangle, not by name.
    const char* frame;
    engine::Vec2 anchor;
    unsigned int id, type;
};

// A pointer dynamic_cast gives null for a null object as well as for an unrelated class, so both
// answer false. A class derived from T would pass too: this checks the kind of object, not its
// exact type.
template <class T> bool is(GObject* object)
{
    return dynamic_cast<T*>(object) != nullptr;
}

// Like the helpers after it, this returns the general Ref<GObject> even where the factory gives a
// more specific one, so lambdas for different kinds of object fit the single signature of
// CodeCase::make.
Ref<GObject> low(unsigned int code, unsigned int variant)
{
    return GResourceUtil::createLowObject(code, variant);
}
Ref<GObject> high(unsigned int code, unsigned int variant)
{
    return GResourceUtil::createHighObject(code, variant);
}
// Items are created from the code alone; the table expects them to report variant 1.
Ref<GObject> item(unsigned int code)
{
    return GResourceUtil::createPlayerItem(code);
}
Ref<GObject> wall(unsigned int code, unsigned int variant)
{
    return GResourceUtil::createWall(code, variant);
}
// The frozen flag changes the picture but not the identity: deco(602, 2, true) shows
// stage_deco_crack2_freeze.png and still reports code 602 and variant 2.
Ref<GObject> deco(unsigned int code, unsigned int variant, bool frozen)
{
    return GResourceUtil::createDecoration(code, variant, frozen);
}
// Makes the hole in the wall. What a hole shoots comes from createTrapProjectile(), which the
// table and the negative cases call directly.
Ref<GObject> trap(unsigned int code, unsigned int variant)
{
    return GResourceUtil::createWallTrap(code, variant);
}

// Floors and the 1100 altar hang from their top edge, items and the other upper objects stand on
// their bottom edge, and wall pieces, decorations, traps and the arrow are placed by their centre.
constexpr engine::Vec2 kTop { 0.5f, 1.0f }, kBottom { 0.5f, 0.0f }, kCentre { 0.5f, 0.5f };

// Builds the table of valid codes. Mostly the variant ends the picture's name, as in wall 551 with
// variant 2 and stage_wall_left_big2.png. Chests are an exception: code 1171 with variant 2 uses
// the same fielditem_chest.png as variant 1, yet must still report type 2. A new code needs a row
// here, and its neighbours in the negative test may need to change.
std::vector<CodeCase> codeCases()
{
    using namespace DenGame;
    return {
        { "wall 551", [] { return wall(551, 2); }, is<GDecorationWall>, "stage_wall_left_big2.png", kCentre, 551, 2 },
        { "wall 552", [] { return wall(552, 3); }, is<GDecorationWall>, "stage_wall_left_small3.png", kCentre, 552, 3 },
        { "wall 553", [] { return wall(553, 1); }, is<GDecorationWall>, "stage_wall_right_big1.png", kCentre, 553, 1 },
        { "wall 554", [] { return wall(554, 1); }, is<GDecorationWall>, "stage_wall_right_small1.png", kCentre, 554,
            1 },
        { "deco 601", [] { return deco(601, 1, false); }, is<GDecorationLower>, "stage_deco_weed1.png", kCentre, 601,
            1 },
        { "deco 602 frozen", [] { return deco(602, 2, true); }, is<GDecorationLower>, "stage_deco_crack2_freeze.png",
            kCentre, 602, 2 },
        { "deco 603", [] { return deco(603, 3, false); }, is<GDecorationLower>, "stage_deco_pothole3.png", kCentre, 603,
            3 },
        { "deco 604 frozen", [] { return deco(604, 1, true); }, is<GDecorationLower>, "stage_deco_rock1_freeze.png",
            kCentre, 604, 1 },
        { "trap 751", [] { return trap(751, 2); }, is<GWallTrapArrowHole>, "stage_walltrap_arrow_hole2.png", kCentre,
            751, 2 },
        { "trap 752", [] { return trap(752, 1); }, is<GWallTrapLaserHole>, "stage_walltrap_laser_hole1.png", kCentre,
            752, 1 },
        { "arrow 751", [] { return GResourceUtil::createTrapProjectile(751, 2); }, is<GTrapArrow>, "trap_arrow.png",
            kCentre, 751, 2 },
        { "floor 901", [] { return low(901, 2); }, is<GLowerNormal>, "lower_normal2.png", kTop, 901, 2 },
        { "floor 902", [] { return low(902, 1); }, is<GLowerHole>, "lower_hole1.png", kTop, 902, 1 },
        { "floor 904", [] { return low(904, 3); }, is<GLowerTeleport>, "lower_teleport3.png", kTop, 904, 3 },
        { "floor 905", [] { return low(905, 1); }, is<GLowerIce>, "lower_ice1.png", kTop, 905, 1 },
        { "floor 906", [] { return low(906, 2); }, is<GLowerFlame>, "lower_flame2.png", kTop, 906, 2 },
        { "floor 907", [] { return low(907, 1); }, is<GLowerSwitch>, "lower_switch_off1.png", kTop, 907, 1 },
        { "floor 908", [] { return low(908, 2); }, is<GLowerSwitchLink>, "lower_switch_link2.png", kTop, 908, 2 },
        { "item 1001", [] { return item(1001); }, is<GItemDynamite>, "item_dynamite_small.png", kBottom, 1001, 1 },
        { "item 1002", [] { return item(1002); }, is<GItemDynamite>, "item_dynamite_big.png", kBottom, 1002, 1 },
        { "item 1003", [] { return item(1003); }, is<GItemIcetank>, "item_icetank.png", kBottom, 1003, 1 },
        { "item 1004", [] { return item(1004); }, is<GItemAirMattress>, "item_super_airmattress.png", kBottom, 1004,
            1 },
        { "item 1005", [] { return item(1005); }, is<GItemDrone>, "item_drone.png", kBottom, 1005, 1 },
        { "item 1006", [] { return item(1006); }, is<GItemDigger>, "item_digger.png", kBottom, 1006, 1 },
        { "item 1007", [] { return item(1007); }, is<GItemAirBlocker>, "item_air_blocker1.png", kBottom, 1007, 1 },
        { "item 1008", [] { return item(1008); }, is<GItemPrism>, "item_prism.png", kBottom, 1008, 1 },
        { "altar 1100", [] { return high(1100, 1); }, is<GMulticellHigher>, "treasure_altar.png", kTop, 1100, 1 },
        { "chest 1170", [] { return high(1170, 1); }, is<GFieldItem>, "fielditem_chest.png", kBottom, 1170, 1 },
        { "chest 1171", [] { return high(1171, 2); }, is<GFieldItem>, "fielditem_chest.png", kBottom, 1171, 2 },
        { "chest 1172", [] { return high(1172, 1); }, is<GFieldItem>, "fielditem_chest.png", kBottom, 1172, 1 },
        { "rocks 1201", [] { return high(1201, 3); }, is<GObstacleRocks>, "obstacle_rocks3.png", kBottom, 1201, 3 },
        { "keg 1202", [] { return high(1202, 1); }, is<GObstacleBomb>, "obstacle_gunpowder1.png", kBottom, 1202, 1 },
        { "box 1203", [] { return high(1203, 2); }, is<GObstacleWoodbox>, "obstacle_woodbox2.png", kBottom, 1203, 2 },
        { "metal 1204", [] { return high(1204, 1); }, is<GObstacleMetalBlock>, "obstacle_metalblock1.png", kBottom,
            1204, 1 },
        { "pillar 1205", [] { return high(1205, 2); }, is<GObstaclePillar>, "obstacle_pillar2.png", kBottom, 1205, 2 },
        { "wood 1206", [] { return high(1206, 1); }, is<GObstacleDecoration>, "obstacle_wood1.png", kBottom, 1206, 1 },
        { "branch 1207", [] { return high(1207, 3); }, is<GObstacleWoodBranch>, "obstacle_wood_branch3.png", kBottom,
            1207, 3 },
        { "linker 1208", [] { return high(1208, 1); }, is<GObstacleLaserLinker>, "obstacle_laser_linker1.png", kBottom,
            1208, 1 },
        { "prism 1209", [] { return high(1209, 2); }, is<GObstaclePrism>, "obstacle_prism2.png", kBottom, 1209, 2 },
        { "stone 1351", [] { return high(1351, 1); }, is<GObstacleStoneBlock>, "obstacle_stoneblock1.png", kBottom,
            1351, 1 },
    };
}

// Adds no set-up of its own. The tests read SpriteFrameCache without filling it, so the fixture
// pictures must already be loaded when a test body starts.
class ObjectFactory : public stagetest::StageTest { };

// Runs the rows in one test. The expectations on class, code, variant and anchor let the loop go
// on after a mismatch, while a missing object or picture ends the test, because the lines after it
// dereference the pointer.
TEST_F(ObjectFactory, EveryCodeMakesItsClassWithItsPictureAndAnchor)
{
    for (const CodeCase& c : codeCases()) {
        SCOPED_TRACE(c.what);
        const Ref<GObject> object = c.make();
        ASSERT_TRUE(object);
        EXPECT_TRUE(c.isClass(object.get()));
        EXPECT_EQ(object->getObjectId(), c.id);
        EXPECT_EQ(object->getObjectType(), c.type);
        EXPECT_EQ(object->anchorPoint(), c.anchor);
        // Looks the expected picture up independently of the object. A null here means that the
        // name in the row is not in the cache, which is a different failure from the object
        // showing the wrong picture.
        const engine::SpriteFrame* frame = engine::SpriteFrameCache::instance().frame(c.frame);
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(object->spriteFrame().rect, frame->rect); // every fixture frame has its own rectangle
    }
}

// Checks that the factory answers with an empty Ref, both for codes it has no class for and for
// valid codes whose picture variant does not exist.
TEST_F(ObjectFactory, CodesThatAreNotListedAndMissingPicturesGiveNothing)
{
    // Many of these sit right beside a valid range: 900 and 909 around the floors 901 to 908, 1000
    // and 1009 around the items. Others test that the functions do not share codes: 1001 is an
    // item but not an upper object, and 752 has a wall hole but no projectile. Floor 901 with
    // variant 4 fails on the picture alone.
    const std::function<Ref<GObject>()> none[] = {
        [] { return low(903, 1); }, [] { return low(900, 1); }, [] { return low(909, 1); },
        [] { return high(1150, 1); }, [] { return high(1101, 1); }, [] { return high(1173, 1); },
        [] { return high(1210, 1); }, [] { return high(1001, 1); }, [] { return item(1000); },
        [] { return item(1009); }, [] { return trap(753, 1); },
        [] { return GResourceUtil::createTrapProjectile(752, 1); }, [] { return wall(555, 1); },
        [] { return deco(605, 1, false); }, [] { return low(901, 4); },
        [] { return high(1201, 0); }, // no such picture variant
    };
    // The lambdas carry no name, so the index identifies a failure, counted from 0: case 11 is the
    // projectile for 752.
    for (std::size_t i = 0; i < std::size(none); ++i)
        EXPECT_FALSE(none[i]()) << "case " << i;
}

TEST_F(ObjectFactory, SmallDynamiteCarriesTheSmallFlag)
{
    // The temporary Ref from item() lives until the end of the full expression, which keeps the
    // object alive while isSmall() is called on the raw pointer. Storing that pointer for a later
    // line would leave it without this owner.
    EXPECT_TRUE(dynamic_cast<DenGame::GItemDynamite*>(item(1001).get())->isSmall());
    EXPECT_FALSE(dynamic_cast<DenGame::GItemDynamite*>(item(1002).get())->isSmall());
}

TEST_F(ObjectFactory, SwitchLinkFloorsStartTransparent)
{
    // Opacity runs from 0 to 255. The 907 switch is the control case, showing that zero opacity
    // belongs to the 908 link floors and not to floors in general.
    EXPECT_EQ(low(908, 1)->opacity(), 0);
    EXPECT_EQ(low(907, 1)->opacity(), 255);
}

// A big piece (551 or 553) with variant 1 stays at the height it was given. The small pieces 552
// and 554 are raised even with variant 1, and so is the big piece 551 with variant 2.
TEST_F(ObjectFactory, SmallAndLaterWallSegmentsStandFourPointsHigherOnScreen)
{
    auto scene = engine::Scene::create();
    // The pieces are added to a scene that is already running, so whatever they do on entering a
    // running scene has happened before the position is read.
    engine::Director::instance().runWithScene(scene);
    struct Case {
        unsigned int code, variant;
        float lift;
    };
    for (const Case& c : { Case { 551, 1, 0 }, Case { 553, 1, 0 }, Case { 552, 1, 4 }, Case { 554, 1, 4 },
             Case { 552, 3, 4 }, Case { 551, 2, 4 } }) {
        // The local variable hides the helper function wall(), hence the direct call to the
        // factory.
        auto wall = GResourceUtil::createWall(c.code, c.variant);
        wall->setPosition(100, 200);
        scene->addChild(wall);
        // With a lift of 4, a piece set to (100, 200) must read back as (100, 204).
        EXPECT_EQ(wall->position(), engine::Vec2(100, 200 + c.lift)) << c.code << " variant " << c.variant;
    }
    // The director is shared through instance(), so the running scene would otherwise outlast this
    // test.
    engine::Director::instance().reset();
}

// Needs no stage and no pictures, so it uses plain TEST without the fixture.
TEST(ClippingNode, IsAddedToItsParentWithThePolygonAsStencil)
{
    auto parent = engine::Node::create();
    const engine::Vec2 window[] = { { 0, 0 }, { 60, 0 }, { 60, 140 }, { 0, 140 } };
    // The arguments are position, anchor, size, parent, depth order, tag and polygon. The distinct
    // numbers make two swapped arguments show up in the checks below.
    auto clip = GResourceUtil::createClippingNode({ 22, 28 }, { 1, 0 }, { 60, 140 }, *parent, 7, 9800, window);
    ASSERT_TRUE(clip);
    EXPECT_EQ(parent->childByTag(9800), clip.get());
    EXPECT_EQ(clip->localZOrder(), 7);
    EXPECT_EQ(clip->position(), engine::Vec2(22, 28));
    EXPECT_EQ(clip->anchorPoint(), engine::Vec2(1, 0));
    EXPECT_EQ(clip->contentSize(), engine::Size(60, 140));
    auto* stencil = dynamic_cast<engine::DrawNode*>(clip->stencil());
    ASSERT_NE(stencil, nullptr);
    // Must stop the test on a mismatch, because the next line reads shapes()[0].
    ASSERT_EQ(stencil->shapes().size(), 1u);
    // Vector equality also fixes the order of the points, not just the set of corners.
    EXPECT_EQ(stencil->shapes()[0].points, std::vector<engine::Vec2>(std::begin(window), std::end(window)));
}

// Fixture for tests that need a loaded grid with a place on screen.
class CellObjects : public stagetest::StageTest {
protected:
    void SetUp() override
    {
        StageTest::SetUp();
        // The stage is loaded before the grid is placed. A fatal failure in SetUp makes the
        // framework skip the test body, so the tests need not check the load again.
        ASSERT_TRUE(stagetest::loadFixture("every_key.json").ok);
        placeGrid();
    }
};

TEST_F(CellObjects, EntryNeedsAFloorAndAPassableOrNoUpperObject)
{
    // The probe is not put on a cell first; the row and column passed in decide the answer.
    const Ref<DenGame::GHigher> probe = GResourceUtil::createHighObject(1201, 1);
    struct Case {
        int row, col;
        bool enter;
    };
    // In this stage (2, 1) has a flame floor with nothing on it, so entry is allowed. Rocks block
    // (0, 1) and the altar that starts at (1, 2) also covers (1, 3). Cells (4, 0), (0, 4) and (4,
    // 4) have no floor object, and the last three cases lie outside the 5 x 5 grid.
    for (const Case& c : { Case { 1, 0, true }, Case { 2, 1, true }, Case { 0, 1, false }, Case { 1, 3, false },
             Case { 4, 0, false }, Case { 0, 4, false }, Case { 4, 4, false }, Case { -1, 0, false },
             Case { 0, 5, false }, Case { 5, 0, false } })
        EXPECT_EQ(probe->isEnableEntry(c.row, c.col), c.enter) << c.row << "," << c.col;
}

// Follows one upper object and one floor over the whole grid, moving the same two objects from
// cell to cell. For cell (0, 0), with its centre at (568, 496), the rocks stand at (568, 447),
// report their centre as (568, 511), and the floor hangs from (568, 560).
TEST_F(CellObjects, ObjectsStandOnTheirCells)
{
    const Ref<DenGame::GHigher> rocks = GResourceUtil::createHighObject(1201, 1);
    const Ref<DenGame::GLower> floor = GResourceUtil::createLowObject(901, 1);
    for (int row = 0; row < 5; ++row) {
        for (int col = 0; col < 5; ++col) {
            const engine::Vec2 centre = center().getMapCenterPosition(row, col);
            rocks->setMapPosition(row, col);
            // Upper objects are drawn 15 points above the plain cell position. The lift stays in
            // getCenterPosition(), and getCenterRowcol() must still find the same cell despite it.
            const engine::Vec2 lift { 0, 15 };
            EXPECT_EQ(rocks->position(), centre - engine::Vec2(0, 64) + lift); // above the bottom vertex
            EXPECT_EQ(rocks->getCenterPosition(), centre + lift);
            DenGame::MRowcol found;
            ASSERT_TRUE(rocks->getCenterRowcol(found));
            EXPECT_EQ(found, DenGame::MRowcol(row, col));
            floor->setMapPosition(row, col);
            EXPECT_EQ(floor->position(), centre + engine::Vec2(0, 64)); // top vertex, the floor's top anchor
        }
    }
    // The centre is taken 64 points above the position, here (568, 664), which is beyond the
    // grid's top vertex at (568, 560). The lookup must fail and leave its output argument alone.
    rocks->setPosition(568, 600);
    DenGame::MRowcol unchanged(3, 3);
    EXPECT_FALSE(rocks->getCenterRowcol(unchanged));
    EXPECT_EQ(unchanged, DenGame::MRowcol(3, 3));
}

} // namespace
