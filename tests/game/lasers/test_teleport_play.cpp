// The teleport as a player meets it through the headless player: it carries a fox that stops on
// it and not one that passes over, refuses when its partner is taken or missing, counts as one
// action, and hands the laser network the traveller's new cell, whose beam then cuts the fox.
#include "game/app/PlayerTestSupport.h"
#include "game/floors/FloorTestSupport.h"

#include "app/GGlobals.h"
#include "field/GBaseField.h"
#include "field/GStageExit.h"
#include "floors/GLowerTeleport.h"
#include "fox/GFox.h"
#include "lasers/GLaser.h"
#include "obstacles/GObstacle.h"
#include "stage/GHigher.h"
#include "stage/GResourceUtil.h"
#include "stage/ObjectCodes.h"

namespace {

using playertest::PlayerTest;
using support::lastLine;
using namespace DenGame;

TEST_F(PlayerTest, ATeleportCarriesAFoxThatStopsOnItNotOneThatPassesOver)
{
    ASSERT_TRUE(start("lasers_teleport.json"));
    // From (2, 1) to (0, 1) the only short way crosses the teleport at (1, 1).
    ASSERT_TRUE(play("idle\ntap 2 1\nidle\ntap 0 1\nidle\n"));
    EXPECT_EQ(lastLine(output(), "state "), "state fox=0,1 fox_state=1 result=playing items=none");
    EXPECT_TRUE(linesStartingWith("event EVT_ACTION_PLAY").empty());

    ASSERT_TRUE(play("tap 1 1\nwait 3\n"));
    // Faded out in between, out of harm's way.
    EXPECT_EQ(g_fox->getState(), GFox::kStateFadedOut);
    ASSERT_TRUE(play("idle\n"));
    EXPECT_EQ(lastLine(output(), "state "), "state fox=1,3 fox_state=1 result=playing items=none");
    // The whole transfer is one action: play locks once and unlocks once.
    EXPECT_EQ(linesStartingWith("event EVT_ACTION_PLAY -").size(), 1u);
    EXPECT_EQ(linesStartingWith("event EVT_ACTION_PLAY sender").size(), 1u);
    // No laser event in a stage without linkers.
    EXPECT_TRUE(linesStartingWith("event EVT_CHANGE_LASER").empty());
}

TEST_F(PlayerTest, ATeleportRefusesWithoutAFreePartner)
{
    struct Case {
        const char* name;
        MRowcol teleport;
        MRowcol link; // (-2, -2): keep the stage's own link
    };
    const Case cases[] = {
        { "rocks on the partner", { 0, 0 }, { -2, -2 } },
        { "no link", { 1, 1 }, { -1, -1 } },
        { "link to itself", { 1, 1 }, { 1, 1 } },
        { "link off the grid", { 1, 1 }, { 7, 1 } },
        { "link to a normal floor", { 1, 1 }, { 2, 3 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        ASSERT_TRUE(start("lasers_teleport.json"));
        if (c.link.row != -2)
            floortest::floorAt<GLowerTeleport>(c.teleport.row, c.teleport.col)->setLinkRowcol(c.link);
        const std::string cell = std::to_string(c.teleport.row) + " " + std::to_string(c.teleport.col);
        ASSERT_TRUE(play("idle\ntap " + cell + "\nidle\nwait 5\nidle\n"));
        EXPECT_EQ(lastLine(output(), "state "),
            "state fox=" + std::to_string(c.teleport.row) + "," + std::to_string(c.teleport.col)
                + " fox_state=1 result=playing items=none");
        EXPECT_TRUE(linesStartingWith("event EVT_ACTION_PLAY").empty());
    }
}

// The fox lands on a lit cell: the beam over it is cut, the network comes apart and the gate
// shuts; the emitter looks again, the beam comes back across the fox and cuts it, and the gate
// opens again. The same whether a linker's beam or the laser hole's own was cut.
class TeleportIntoABeam : public PlayerTest, public testing::WithParamInterface<const char*> { };

TEST_P(TeleportIntoABeam, CutsTheBeamWhichComesBackAcrossTheFox)
{
    ASSERT_TRUE(start("lasers_teleport_beam.json"));
    ASSERT_TRUE(play(std::string("idle\ntap ") + GetParam() + "\nidle\n"));
    const auto* gate = GLaser::fieldLayer()->childByTag<GStageExit>(GBaseField::kExitGateTag);
    ASSERT_TRUE(gate);
    EXPECT_FALSE(gate->isOpen());
    const std::vector<std::string> cuts = linesStartingWith("event EVT_CHANGE_LASER ");
    ASSERT_EQ(cuts.size(), 2u);
    EXPECT_EQ(cuts[0], "event EVT_CHANGE_LASER -");

    ASSERT_TRUE(play("wait 1\nidle\n"));
    EXPECT_NE(lastLine(output(), "state ").find(" fox_state=7 result=died:6 items=none exit=open"), std::string::npos)
        << lastLine(output(), "state ");
    EXPECT_EQ(linesStartingWith("event EVT_FOX_DIE 6 0").size(), 1u);
    EXPECT_EQ(linesStartingWith("trophy 6").size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Beams, TeleportIntoABeam, testing::Values("0 0", "0 4"),
    [](const testing::TestParamInfo<const char*>& param) {
        return std::string(param.param) == "0 0" ? "TheHolesBeam" : "ALinkersBeam";
    });

TEST_F(PlayerTest, TheLastLinkOverTheFoxOnTheExitClearsAtOnceAndDoesNotCutIt)
{
    ASSERT_TRUE(start("lasers_exit_beam.json"));
    ASSERT_TRUE(play(support::fixtureSolution("lasers_exit_beam")));
    EXPECT_EQ(lastLine(output(), "state "), "state fox=0,1 fox_state=8 result=cleared items=none exit=open");
    // The beam came back across the cheering fox: its delayed cut finds nobody to hit.
    EXPECT_TRUE(linesStartingWith("event EVT_FOX_DIE").empty());
}

TEST_F(PlayerTest, ABlockOnItsWayThroughATeleportIgnoresBlasts)
{
    ASSERT_TRUE(start("lasers_teleport.json"));
    ASSERT_TRUE(play("idle\n"));
    // Wooden boxes break at the first blast; one leaving by the teleport at (1, 1) stands in its
    // own cell and, reserved, on the partner at (1, 3).
    engine::Ref<GHigher> box = GResourceUtil::createHighObject(ObjectCode::kObstacleWoodbox, 1);
    ASSERT_TRUE(box);
    GStageInfoCenter& center = *GStageInfoCenter::getInstance();
    center.getMapData()[1][1].setHighObject(box.get());
    box->setMapPosition(1, 1);
    box->setCurrentRowcol(1, 1);
    GLaser::fieldLayer()->addChild(box, 2000);
    ASSERT_TRUE(floortest::floorAt<GLowerTeleport>(1, 1)->teleport1(false, box.get()));
    EXPECT_EQ(center.getMapData(1, 3).highObject, box.get());
    ASSERT_TRUE(play("wait 0.5\n"));
    sendShockwaves(nullptr, 1, 0, true);
    sendShockwaves(nullptr, 1, 4, true);
    ASSERT_TRUE(play("idle\n"));
    // It arrived whole, and only there.
    EXPECT_EQ(center.getMapData(1, 1).highObject, nullptr);
    EXPECT_EQ(center.getMapData(1, 3).highObject, box.get());
    EXPECT_EQ(box->getCurrentRowcol(), MRowcol(1, 3));
    EXPECT_FALSE(box->isInTransit());
    EXPECT_EQ(box->opacity(), 255);
}

} // namespace
