// The stone block as a player meets it with dynamite: a big blast slides it as far as it goes, a
// small one drops it into the hole beside it, which the fox then crosses, and a sliding block
// crushes the fox in its way.
#include "BlastTestSupport.h"

#include "floors/GLowerHole.h"
#include "floors/GLowerSwitch.h"
#include "items/GItem.h"
#include "obstacles/GObstacle.h"
#include "obstacles/GObstacleStoneBlock.h"
#include "stage/ObjectCodes.h"

namespace {

using namespace blasttest;
using namespace DenGame;
using playertest::PlayerTest;

// The big stick goes beside the block at (1, 2), which slides along row 1 towards the rocks at
// (1, 6); the fox then waits on `foxRow, foxCol`.
std::string bigStickBesideTheBlock(int foxRow, int foxCol)
{
    return "idle\n" + setStick(1002) + "tap " + std::to_string(foxRow) + " " + std::to_string(foxCol) + "\nidle\n"
        + fire(1002);
}

TEST_F(PlayerTest, ABigBlastSlidesTheBlockThreeCellsIn0Point78Seconds)
{
    ASSERT_TRUE(start("obstacles_block_slide.json", { .dump = true }));
    ASSERT_TRUE(play(bigStickBesideTheBlock(2, 0)));
    const engine::Ref<GObstacleStoneBlock> block(upperAt<GObstacleStoneBlock>(1, 2));
    ASSERT_TRUE(block);
    double blast = -1;
    double rest = -1;
    const double began = now();
    while (now() - began < 3 && rest < 0) {
        ASSERT_TRUE(play("wait " + std::to_string(1.0 / 60) + "\n"));
        if (blast < 0 && !upperAt(1, 1))
            blast = now();
        if (blast >= 0 && !block->isMoving())
            rest = now();
    }
    ASSERT_GE(blast, 0) << "the stick never went off";
    ASSERT_GE(rest, 0) << "the block never came to rest";
    EXPECT_NEAR(rest - blast, 0.4 + 2 * 0.19, 2 * kFrame);
    ASSERT_TRUE(play("idle\n"));
    EXPECT_EQ(upperAt(1, 5), block.get());
    EXPECT_EQ(upperAt(1, 2), nullptr);
    EXPECT_EQ(block->getCurrentRowcol(), MRowcol(1, 5));
    EXPECT_EQ(lastLine(output(), "row 1 "), "row 1 901:- 901:- 901:- 901:- 901:- 901:1351 901:1201");
    EXPECT_EQ(lastLine(output(), "state "), "state fox=2,0 fox_state=1 result=playing items=none");
}

TEST_F(PlayerTest, ASlidingBlockCrushesTheFoxAndGoesOn)
{
    ASSERT_TRUE(start("obstacles_block_slide.json", { .dump = true }));
    ASSERT_TRUE(play(bigStickBesideTheBlock(1, 4) + "idle\n"));
    const auto deaths = linesStartingWith("event EVT_FOX_DIE");
    ASSERT_EQ(deaths.size(), 1u);
    EXPECT_TRUE(deaths.front().starts_with("event EVT_FOX_DIE 3 ")) << deaths.front();
    EXPECT_EQ(upperAt<GObstacleStoneBlock>(1, 5)->getCurrentRowcol(), MRowcol(1, 5));
    EXPECT_NE(lastLine(output(), "state ").find("result=died:3"), std::string::npos) << lastLine(output(), "state ");
}

TEST_F(PlayerTest, ASlidingBlockCrushesAPlacedStickWithoutABlastAndGoesOn)
{
    ASSERT_TRUE(start("obstacles_block_items.json", { .dump = true }));
    // The small stick waits at (1, 4) in the block's way; the big one goes behind the block.
    ASSERT_TRUE(play("idle\ntap 2 4\nidle\nitem 1001\nidle\nplace 1 4\nidle\nbutton 2\nidle\n"
        + setStick(1002) + fire(1002)));
    const engine::Ref<GItem> stick(upperAt<GItem>(1, 4));
    ASSERT_TRUE(stick);
    ASSERT_TRUE(play("idle\n"));
    EXPECT_TRUE(showsFrame(*stick, "item_dynamite_small_broken.png"));
    EXPECT_TRUE(g_stage->getFieldLayer()->getPlacedItems().empty());
    EXPECT_EQ(lastLine(output(), "row 1 "), "row 1 901:- 901:- 901:- 901:- 901:- 901:1351 901:1201");
    EXPECT_TRUE(stick->isUsedUp());
    EXPECT_TRUE(linesStartingWith("event EVT_FOX_DIE").empty());
    EXPECT_EQ(lastLine(output(), "state "), "state fox=2,0 fox_state=1 result=playing items=1003:1");
}

TEST_F(PlayerTest, ASmallBlastDropsTheBlockIntoTheHoleBesideItWhichTheFoxThenCrosses)
{
    ASSERT_TRUE(start("obstacles_block_hole.json", { .dump = true }));
    ASSERT_TRUE(play("idle\n" + setStick(1001) + fire(1001) + "idle\n"));
    EXPECT_EQ(upperAt(1, 2), nullptr);
    EXPECT_EQ(upperAt(1, 3), nullptr);
    auto* hole = dynamic_cast<GLowerHole*>(GStageInfoCenter::getInstance()->getMapData(1, 3).lowObject);
    ASSERT_NE(hole, nullptr);
    EXPECT_EQ(hole->getObjectId(), ObjectCode::kLowerHoleFilled);
    ASSERT_TRUE(play("wait 0.6\n"));
    EXPECT_EQ(hole->getFillState(), GLowerHole::kFillStoneBlock);
    EXPECT_TRUE(showsFrame(*hole, "lower_hole1_block.png"));
    EXPECT_FALSE(g_stage->getFieldLayer()->childByTag(GBaseField::sinkingBlockTag(1 * 5 + 3)));
    ASSERT_TRUE(play("tap 0 4\nidle\n"));
    EXPECT_EQ(lastLine(output(), "row 1 "), "row 1 901:- 901:- 901:- 903:- 901:-");
    EXPECT_EQ(lastLine(output(), "state "), "state fox=0,4 fox_state=8 result=cleared items=none");
}

// The small stick beside the block at (1, 2) pushes it one cell along row 1.
std::string smallStickBesideTheBlock()
{
    return "idle\n" + setStick(1001) + fire(1001);
}

TEST_F(PlayerTest, ABlockOnIceSlidesOnAndPassesThePushToTheBlockAhead)
{
    ASSERT_TRUE(start("obstacles_block_ice.json", { .dump = true }));
    ASSERT_TRUE(play(smallStickBesideTheBlock() + "idle\n"));
    // Pushed onto the ice at (1, 3), it slides to (1, 4) and hits the block on the ice at (1, 5),
    // which slides on to the plain floor at (1, 6).
    EXPECT_EQ(lastLine(output(), "row 1 "), "row 1 901:- 901:- 901:- 905:- 905:1351 905:- 901:1351");
    EXPECT_EQ(upperAt<GObstacleStoneBlock>(1, 4)->getCurrentRowcol(), MRowcol(1, 4));
    EXPECT_EQ(upperAt<GObstacleStoneBlock>(1, 6)->getCurrentRowcol(), MRowcol(1, 6));
}

TEST_F(PlayerTest, ABlockSlidingOverIceIgnoresAnotherBlast)
{
    ASSERT_TRUE(start("obstacles_block_ice.json", { .dump = true }));
    ASSERT_TRUE(play(smallStickBesideTheBlock()));
    const engine::Ref<GObstacleStoneBlock> block(upperAt<GObstacleStoneBlock>(1, 2));
    ASSERT_TRUE(block);
    // The push onto the ice takes 0.4 s after the fuse's 0.5 s; the slide over it 0.55 s.
    ASSERT_TRUE(play("wait 1.05\n"));
    ASSERT_TRUE(block->isMoving());
    ASSERT_EQ(upperAt(1, 3), block.get());
    // A blast from below while it slides would push it up out of row 1.
    sendShockwaves(nullptr, 2, 3, true);
    ASSERT_TRUE(play("idle\n"));
    EXPECT_EQ(block->getCurrentRowcol(), MRowcol(1, 4));
    EXPECT_EQ(upperAt(1, 4), block.get());
    EXPECT_EQ(lastLine(output(), "row 0 "), "row 0 901:- 901:- 901:- 901:- 901:- 901:- 901:-");
    EXPECT_EQ(lastLine(output(), "row 1 "), "row 1 901:- 901:- 901:- 905:- 905:1351 905:- 901:1351");
    // Its picture stands where its cell is.
    EXPECT_EQ(block->position(),
        GStageInfoCenter::getInstance()->getMapPosition(1, 4, block->anchorPoint()) + engine::Vec2(0, 10));
}

TEST_F(PlayerTest, ABlockHoldsASwitchDownUntilItLeaves)
{
    ASSERT_TRUE(start("obstacles_block_switch.json", { .dump = true }));
    ASSERT_TRUE(play(smallStickBesideTheBlock() + "idle\n"));
    auto* lever = dynamic_cast<GLowerSwitch*>(GStageInfoCenter::getInstance()->getMapData(1, 3).lowObject);
    ASSERT_NE(lever, nullptr);
    EXPECT_TRUE(lever->isSwitchOn());
    EXPECT_EQ(lastLine(output(), "row 0 "), "row 0 901:- 901:- 901:- 901:- 901:- 908:-");
    // A blast behind it pushes it on to (1, 4): the switch is let go.
    sendShockwaves(nullptr, 1, 2, false);
    ASSERT_TRUE(play("idle\n"));
    EXPECT_EQ(upperAt<GObstacleStoneBlock>(1, 4)->getCurrentRowcol(), MRowcol(1, 4));
    EXPECT_FALSE(lever->isSwitchOn());
    EXPECT_EQ(lastLine(output(), "row 0 "), "row 0 901:- 901:- 901:- 901:- 901:- -:-");
}

TEST_F(PlayerTest, ABlockOnATeleportLinkedOutsideTheGridStaysThere)
{
    ASSERT_TRUE(start("obstacles_block_teleport_edge.json", { .dump = true }));
    ASSERT_TRUE(play(smallStickBesideTheBlock() + "idle\nwait 3\nidle\n"));
    EXPECT_EQ(lastLine(output(), "row 1 "), "row 1 901:- 901:- 901:- 904:1351 901:-");
    EXPECT_EQ(upperAt<GObstacleStoneBlock>(1, 3)->getCurrentRowcol(), MRowcol(1, 3));
    EXPECT_TRUE(linesStartingWith("idle timeout").empty());
}

TEST_F(PlayerTest, ABlockPushedIntoABeamCutsIt)
{
    ASSERT_TRUE(start("obstacles_block_beam.json", { .dump = true }));
    ASSERT_TRUE(play("idle\n"));
    EXPECT_NE(lastLine(output(), "state ").find(" exit=open"), std::string::npos);
    // The stick goes below the block at (2, 1), which the blast pushes up into the beam on row 1.
    ASSERT_TRUE(play("tap 3 2\nidle\nitem 1001\nidle\nplace 3 1\nidle\nbutton 2\nidle\ntap 2 2\nidle\n" + fire(1001)
        + "idle\n"));
    EXPECT_EQ(linesStartingWith("event EVT_CHANGE_LASER 6").size(), 1u);
    EXPECT_EQ(upperAt<GObstacleStoneBlock>(1, 1)->getCurrentRowcol(), MRowcol(1, 1));
    EXPECT_TRUE(lastLine(output(), "row 1 ").ends_with(" 901:1351 901:1208 901:- 901:-")) << lastLine(output(), "row 1 ");
    EXPECT_NE(lastLine(output(), "state ").find(" exit=closed"), std::string::npos) << lastLine(output(), "state ");
}

// The block stands in the beam from the start, so the beam has never lit its cell: pushed out of
// the row, it lets the beam through to the linker and the door opens.
TEST_F(PlayerTest, ABlockPushedOutOfTheBeamItHeldBackLetsItThrough)
{
    ASSERT_TRUE(start("obstacles_block_out_of_beam.json", { .dump = true }));
    ASSERT_TRUE(play("idle\n"));
    EXPECT_NE(lastLine(output(), "state ").find(" exit=closed"), std::string::npos) << lastLine(output(), "state ");
    // The stick goes below the block at (1, 1), which the blast pushes up out of the beam on row 1.
    ASSERT_TRUE(play("tap 3 1\nidle\nitem 1001\nidle\nplace 2 1\nidle\nbutton 2\nidle\ntap 3 3\nidle\n" + fire(1001)
        + "idle\n"));
    EXPECT_EQ(upperAt<GObstacleStoneBlock>(0, 1)->getCurrentRowcol(), MRowcol(0, 1));
    EXPECT_NE(lastLine(output(), "state ").find(" exit=open"), std::string::npos) << lastLine(output(), "state ");
}

class BlockStageSolution : public PlayerTest, public testing::WithParamInterface<const char*> { };

TEST_P(BlockStageSolution, ClearsTheStage)
{
    expectSolutionClears(GetParam());
}

TEST_P(BlockStageSolution, IsNotClearedWithoutTheBlock)
{
    ASSERT_TRUE(start(std::string(GetParam()) + ".json"));
    ASSERT_TRUE(play("idle\ntap 0 4\nidle\n"));
    EXPECT_EQ(lastLine(output(), "state ").find("result=cleared"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, BlockStageSolution, testing::Values("obstacles_block_hole"));

} // namespace
