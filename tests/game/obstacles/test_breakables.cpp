// The obstacles that break under blasts, as a player meets them with dynamite: rocks cracked by
// one small blast and broken by a second or a big one, boxes and branches broken at once and
// freeing their cells later, the switch under a broken box released, the beams told to look
// again, and every fixture stage cleared by its solution.
#include "BlastTestSupport.h"

#include "floors/GLowerSwitch.h"
#include "obstacles/GObstacle.h"
#include "obstacles/GObstacleRocks.h"
#include "obstacles/GObstacleWoodBranch.h"
#include "obstacles/GObstacleWoodbox.h"
#include "stage/GResourceUtil.h"
#include "stage/ObjectCodes.h"

namespace {

using namespace blasttest;
using namespace DenGame;
using playertest::PlayerTest;

// --- Every fixture is clearable, and only with its dynamite ----------------------------------

class BreakableStageSolution : public PlayerTest, public testing::WithParamInterface<const char*> { };

TEST_P(BreakableStageSolution, ClearsTheStage)
{
    ASSERT_NO_FATAL_FAILURE(expectSolutionClears(GetParam()));
    // Every one of them is left through the door at (0, 4).
    EXPECT_EQ(output().back(), "state fox=0,4 fox_state=8 result=cleared items=none");
}

TEST_P(BreakableStageSolution, IsNotClearedWithoutTheBlast)
{
    ASSERT_TRUE(start(std::string(GetParam()) + ".json"));
    ASSERT_TRUE(play("idle\ntap 0 4\nidle\n"));
    EXPECT_EQ(output().back().find("result=cleared"), std::string::npos) << output().back();
}

INSTANTIATE_TEST_SUITE_P(Fixtures, BreakableStageSolution,
    testing::Values("obstacles_rocks", "obstacles_rocks_big", "obstacles_rocks_fragile", "obstacles_woodbox",
        "obstacles_branch", "obstacles_box_switch", "obstacles_rocks_switch"));

// --- Rocks ----------------------------------------------------------------------------------

// After one blast on the rocks at (1, 2): what they show, whether they still hold their cell, and
// whether a splinter of wood flew among the stones (only from whole rocks).
struct RocksAfterBlast {
    int hitPoints;
    const char* picture;
    bool holdsCell;
    bool woodSplinter;
};

struct RocksCase {
    const char* stage;
    unsigned int stick;
    std::vector<RocksAfterBlast> blasts;
};

void PrintTo(const RocksCase& c, std::ostream* out)
{
    *out << c.stage;
}

class RocksUnderBlasts : public PlayerTest, public testing::WithParamInterface<RocksCase> { };

TEST_P(RocksUnderBlasts, CrackAndBreak)
{
    const RocksCase& c = GetParam();
    ASSERT_TRUE(start(std::string(c.stage) + ".json"));
    ASSERT_TRUE(play("idle\n"));
    const engine::Ref<GObstacleRocks> rocks(upperAt<GObstacleRocks>(1, 2));
    ASSERT_TRUE(rocks);
    const engine::Vec2 standing = rocks->position();
    // The rocks on the stick's diagonal (0, 2) are never touched.
    const engine::Ref<GObstacleRocks> diagonal(upperAt<GObstacleRocks>(0, 2));
    const int diagonalHitPoints = diagonal->getHitPoints();
    for (std::size_t i = 0; i < c.blasts.size(); ++i) {
        SCOPED_TRACE("blast " + std::to_string(i + 1));
        const RocksAfterBlast& after = c.blasts[i];
        // The fuse burns half a second.
        const int before = rocks->getHitPoints();
        ASSERT_TRUE(play(setStick(c.stick) + fire(c.stick) + "wait 0.45\n"));
        EXPECT_EQ(rocks->getHitPoints(), before);
        ASSERT_TRUE(play("wait 0.1\n"));
        EXPECT_EQ(rocks->getHitPoints(), after.hitPoints);
        EXPECT_TRUE(showsFrame(*rocks, after.picture));
        EXPECT_EQ(upperAt(1, 2) == rocks.get(), after.holdsCell);
        EXPECT_EQ(fieldSpritesShowing("fragment_woodpiece3.png").size(), after.woodSplinter ? 1u : 0u);
        // Rubble rises by 20 as it breaks.
        EXPECT_EQ(rocks->position(), standing + engine::Vec2(0, after.holdsCell ? 0 : 20));
        EXPECT_EQ(diagonal->getHitPoints(), diagonalHitPoints);
        ASSERT_TRUE(play("idle\n"));
    }
    // Broken rubble fades for 3.1 s in all and goes.
    if (!c.blasts.back().holdsCell) {
        ASSERT_TRUE(play("wait 1\n"));
        EXPECT_FALSE(rocks->parent());
    }
}

INSTANTIATE_TEST_SUITE_P(Blasts, RocksUnderBlasts,
    testing::Values(
        RocksCase { "obstacles_rocks", 1001,
            { { 1, "obstacle_rocks2.png", true, true }, { 0, "obstacle_rocks3.png", false, false } } },
        RocksCase { "obstacles_rocks_big", 1002, { { 0, "obstacle_rocks3.png", false, true } } },
        RocksCase { "obstacles_rocks_fragile", 1001, { { 0, "obstacle_rocks3.png", false, false } } }));

// --- Boxes and branches ------------------------------------------------------------------------

struct WoodCase {
    const char* stage;
    // Seconds from the blast until the cell is free.
    double clearsAfter;
    // Seconds from the blast until the broken obstacle has gone.
    double goneAfter;
    const char* brokenPicture;
    const char* fragment;
};

void PrintTo(const WoodCase& c, std::ostream* out)
{
    *out << c.stage;
}

class WoodUnderBlasts : public PlayerTest, public testing::WithParamInterface<WoodCase> { };

TEST_P(WoodUnderBlasts, BreaksOnceAndFreesItsCellOnTime)
{
    const WoodCase& c = GetParam();
    ASSERT_TRUE(start(std::string(c.stage) + ".json"));
    ASSERT_TRUE(play("idle\n" + setStick(1001) + fire(1001) + "wait 0.51\n"));
    const engine::Ref<GObstacle> wood(upperAt<GObstacle>(1, 2));
    ASSERT_TRUE(wood) << "the broken wood keeps its cell for a while";
    EXPECT_TRUE(showsFrame(*wood, c.brokenPicture));
    EXPECT_EQ(wood->localZOrder(), 900);
    const engine::Vec2 broken = wood->position();
    const std::size_t pieces = fieldSpritesShowing(c.fragment).size();
    EXPECT_GE(pieces, 1u);

    // A second wave while it breaks (a keg or another stick beside it) changes nothing.
    ASSERT_TRUE(play("wait 0.5\n"));
    sendShockwaves(nullptr, 1, 1, true);
    EXPECT_EQ(wood->position(), broken);
    EXPECT_EQ(fieldSpritesShowing(c.fragment).size(), pieces);
    EXPECT_EQ(upperAt(1, 2), wood.get());

    // The fox may not walk in before the cell is free.
    ASSERT_TRUE(play("wait " + std::to_string(0.5 + c.clearsAfter - 1.01 - 2 * kFrame) + "\n"));
    EXPECT_EQ(upperAt(1, 2), wood.get());
    ASSERT_TRUE(play("wait " + std::to_string(4 * kFrame) + "\n"));
    EXPECT_EQ(upperAt(1, 2), nullptr);
    ASSERT_TRUE(play("wait " + std::to_string(c.goneAfter - c.clearsAfter) + "\n"));
    EXPECT_FALSE(wood->parent());
}

INSTANTIATE_TEST_SUITE_P(Kinds, WoodUnderBlasts,
    testing::Values(WoodCase { "obstacles_woodbox", 1.6, 3.1, "obstacle_woodbox2.png", "fragment_woodpiece6.png" },
        WoodCase { "obstacles_branch", 2.1, 4.1, "obstacle_wood_branch2.png", "fragment_wood_branch3.png" }));

// --- Switches and beams --------------------------------------------------------------------

struct SwitchCase {
    const char* stage;
    // Whether the rocks' cell is free at once (the box keeps it until the release).
    bool freedAtOnce;
};

void PrintTo(const SwitchCase& c, std::ostream* out)
{
    *out << c.stage;
}

class BreakableOnASwitch : public PlayerTest, public testing::WithParamInterface<SwitchCase> {
protected:
    static GLowerSwitch* lever()
    {
        return dynamic_cast<GLowerSwitch*>(GStageInfoCenter::getInstance()->getMapData(1, 2).lowObject);
    }
};

TEST_P(BreakableOnASwitch, ReleasesIt1Point6SecondsAfterBreaking)
{
    ASSERT_TRUE(start(std::string(GetParam().stage) + ".json", { .dump = true }));
    ASSERT_TRUE(play("idle\n"));
    ASSERT_NE(lever(), nullptr);
    EXPECT_TRUE(lever()->isSwitchOn()) << "the obstacle holds it down";
    EXPECT_EQ(linesStartingWith("row 2").back(), "row 2 901:- 901:- 901:1204 901:- 908:-");
    // The blast comes half a second after the button.
    ASSERT_TRUE(play(setStick(1001) + fire(1001) + "wait 0.55\n"));
    EXPECT_EQ(upperAt(1, 2) == nullptr, GetParam().freedAtOnce);
    ASSERT_TRUE(play("wait " + std::to_string(1.6 - 0.05 - 2 * kFrame) + "\n"));
    EXPECT_TRUE(lever()->isSwitchOn());
    ASSERT_TRUE(play("wait " + std::to_string(4 * kFrame) + "\nidle\n"));
    EXPECT_FALSE(lever()->isSwitchOn());
    EXPECT_TRUE(showsFrame(*lever(), "lower_switch_off1.png"));
    EXPECT_EQ(linesStartingWith("row 2").back(), "row 2 901:- 901:- 901:1204 901:- -:-");
    EXPECT_EQ(linesStartingWith("row 1").back(), "row 1 901:- 901:- 907:- 901:- 901:-");
}

// Rubble frees its cell at once but lets the switch go only 1.6 s later.
TEST_F(BreakableOnASwitch, RubbleLeavesItPressedWhenSomethingElseStandsOnItByThen)
{
    ASSERT_TRUE(start("obstacles_rocks_switch.json", { .dump = true }));
    ASSERT_TRUE(play("idle\n" + setStick(1001) + fire(1001) + "wait 0.55\n"));
    ASSERT_EQ(upperAt(1, 2), nullptr);
    // A stone block comes to rest on the free switch before the rubble lets it go.
    engine::Ref<GHigher> block = GResourceUtil::createHighObject(ObjectCode::kObstacleStoneBlock, 1);
    ASSERT_TRUE(block);
    block->setCurrentRowcol(1, 2);
    block->setMapPosition(1, 2);
    GStageInfoCenter::getInstance()->getMapData()[1][2].highObject = block.get();
    g_stage->getFieldLayer()->addChild(block, GStageInfoCenter::getMapZOrder(block->position()) + 1000);
    ASSERT_TRUE(play("wait 1.6\nidle\n"));
    EXPECT_TRUE(lever()->isSwitchOn());
    EXPECT_EQ(linesStartingWith("row 2").back(), "row 2 901:- 901:- 901:1204 901:- 908:-");
}

INSTANTIATE_TEST_SUITE_P(Obstacles, BreakableOnASwitch,
    testing::Values(SwitchCase { "obstacles_box_switch", false }, SwitchCase { "obstacles_rocks_switch", true }));

TEST_F(PlayerTest, BrokenObstaclesTellTheBeamsToLookAgainWhenTheirCellsAreFree)
{
    // A stage with a laser linker: the stick at (1, 1) has rocks that break at one small blast at
    // (0, 1) and a box at (1, 2) beside it.
    ASSERT_TRUE(start("obstacles_blast_linker.json", { .times = true }));
    ASSERT_TRUE(play("idle\n" + setStick(1001) + fire(1001) + "idle\nwait 0.1\n"));
    const auto out = output();
    const auto fired = timesOf(out, " event EVT_ACTION_PLAY -");
    const auto over = timesOf(out, " event EVT_ACTION_PLAY sender");
    const auto beams = timesOf(out, " event EVT_CHANGE_LASER -");
    ASSERT_EQ(fired.size(), 1u);
    ASSERT_EQ(over.size(), 1u);
    // The rocks release their cell and the box clears its own 1.6 s after the blast, the fuse
    // half a second before; play goes on when the explosion's picture is over.
    ASSERT_EQ(beams.size(), 2u);
    for (double at : beams)
        EXPECT_NEAR(at - fired.front(), 0.5 + 1.6, kFrame);
    EXPECT_NEAR(over.front() - fired.front(), 0.5 + 0.3 + 0.17 + 2 * 0.02 + 0.1 + 1.5, 2 * kFrame);
}

TEST_F(PlayerTest, BrokenObstaclesInAStageWithoutLinkersSendNothingToTheBeams)
{
    ASSERT_TRUE(start("obstacles_rocks_big.json"));
    ASSERT_TRUE(play(support::fixtureSolution("obstacles_rocks_big")));
    EXPECT_TRUE(linesStartingWith("event EVT_CHANGE_LASER").empty());
}

} // namespace
