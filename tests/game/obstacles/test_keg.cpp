// The gunpowder keg as a player meets it with dynamite: set off by a blast, kegs in a row going
// off one after another, the fox beside a keg blown up (and the trophy for it won once), the
// switch under a keg let go, the beams looking again once a keg that stood in them has gone, and
// every keg fixture stage cleared by its solution.
#include "BlastTestSupport.h"

#include "floors/GLowerSwitch.h"
#include "obstacles/GObstacle.h"
#include "obstacles/GObstacleBomb.h"
#include "obstacles/GObstacleRocks.h"
#include "obstacles/GObstacleStoneBlock.h"

#include <array>

namespace {

using namespace blasttest;
using namespace DenGame;
using playertest::PlayerTest;

// --- Every fixture is clearable, and only with the keg's blast ----------------------------------

class KegStageSolution : public PlayerTest, public testing::WithParamInterface<const char*> { };

TEST_P(KegStageSolution, ClearsTheStage)
{
    expectSolutionClears(GetParam());
}

TEST_P(KegStageSolution, IsNotClearedWithoutTheBlast)
{
    ASSERT_TRUE(start(std::string(GetParam()) + ".json"));
    ASSERT_TRUE(play("idle\ntap 0 4\nidle\n"));
    EXPECT_EQ(lastLine(output(), "state ").find("result=cleared"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, KegStageSolution,
    testing::Values("obstacles_keg", "obstacles_keg_switch", "obstacles_keg_beam"));

// --- The blast ------------------------------------------------------------------------------------

TEST_F(PlayerTest, ASmallStickSetsOffAKegWhoseBigBlastBreaksRocksAtOnce)
{
    ASSERT_TRUE(start("obstacles_keg.json"));
    ASSERT_TRUE(play("idle\n"));
    const engine::Ref<GObstacleBomb> keg(upperAt<GObstacleBomb>(1, 2));
    const engine::Ref<GObstacleRocks> above(upperAt<GObstacleRocks>(0, 2));
    const engine::Ref<GObstacleRocks> below(upperAt<GObstacleRocks>(2, 2));
    ASSERT_TRUE(keg && above && below);
    const engine::Vec2 standing = keg->position();
    // The fuse burns half a second; the keg goes off 0.3 s after the blast.
    ASSERT_TRUE(play(setStick(1001) + fire(1001) + "wait 0.55\n"));
    EXPECT_TRUE(keg->isArmed());
    EXPECT_FALSE(keg->hasExploded());
    EXPECT_EQ(upperAt(1, 2), keg.get());
    EXPECT_EQ(above->getHitPoints(), 2) << "the small stick's wave does not reach the rocks";
    ASSERT_TRUE(play("wait 0.3\n"));
    EXPECT_TRUE(keg->hasExploded());
    EXPECT_EQ(upperAt(1, 2), nullptr) << "the keg's cell is free at once";
    EXPECT_TRUE(showsFrame(*keg, "obstacle_gunpowder2.png"));
    EXPECT_EQ(keg->localZOrder(), 900);
    EXPECT_EQ(keg->position(), standing + engine::Vec2(5, 5));
    EXPECT_EQ(fieldSpritesShowing("fragment_gunpowderpiece4.png").size(), 1u);
    EXPECT_EQ(fieldSpritesShowing("fragment_gunpowderpiece2.png").size(), 2u);
    // Whole rocks need two small blasts: one big one breaks them.
    EXPECT_EQ(above->getHitPoints(), 0);
    EXPECT_EQ(below->getHitPoints(), 0);
    // The burst keg stays 0.6 s and fades out over 2.2 s.
    ASSERT_TRUE(play("wait 2.7\n"));
    EXPECT_TRUE(keg->parent());
    ASSERT_TRUE(play("wait 0.2\n"));
    EXPECT_FALSE(keg->parent());
}

TEST_F(PlayerTest, KegsInARowGoOffOneAfterAnother)
{
    ASSERT_TRUE(start("obstacles_keg_chain.json"));
    ASSERT_TRUE(play("idle\n" + setStick(1001) + fire(1001)));
    // Frame by frame: when the stick's cell, then each keg's cell, is free.
    const std::array<MRowcol, 4> cells { { { 1, 1 }, { 1, 2 }, { 1, 3 }, { 1, 4 } } };
    std::array<double, 4> freed { -1, -1, -1, -1 };
    const double began = now();
    bool waveSentAgain = false;
    while (now() - began < 3 && freed.back() < 0) {
        ASSERT_TRUE(play("wait " + std::to_string(1.0 / 60) + "\n"));
        for (std::size_t i = 0; i < cells.size(); ++i)
            if (freed[i] < 0 && !upperAt(cells[i].row, cells[i].col))
                freed[i] = now();
        // A second wave before the first keg goes off changes nothing.
        if (freed[0] >= 0 && !waveSentAgain && now() - freed[0] > 0.15) {
            waveSentAgain = true;
            sendShockwaves(nullptr, 1, 1, false);
        }
    }
    ASSERT_GE(freed[0], 0) << "the stick never went off";
    for (std::size_t i = 1; i < cells.size(); ++i) {
        SCOPED_TRACE("keg " + std::to_string(i));
        EXPECT_NEAR(freed[i] - freed[0], 0.3 * static_cast<double>(i), kFrame);
    }
    ASSERT_TRUE(play("idle\n"));
    EXPECT_EQ(lastLine(output(), "state "), "state fox=2,0 fox_state=1 result=playing items=none");
}

TEST_F(PlayerTest, AKegsBigBlastSlidesTheBlockBesideItAsFarAsItGoes)
{
    ASSERT_TRUE(start("obstacles_keg_block.json", { .dump = true }));
    ASSERT_TRUE(play("idle\n"));
    const engine::Ref<GObstacleStoneBlock> block(upperAt<GObstacleStoneBlock>(1, 3));
    ASSERT_TRUE(block);
    // The stick at (1, 1) sets off the keg at (1, 2), whose blast pushes the block along row 1
    // up to the rocks at (1, 6).
    ASSERT_TRUE(play(setStick(1001) + fire(1001) + "idle\n"));
    EXPECT_EQ(block->getCurrentRowcol(), MRowcol(1, 5));
    EXPECT_EQ(lastLine(output(), "row 1 "), "row 1 901:- 901:- 901:- 901:- 901:- 901:1351 901:1201");
    EXPECT_EQ(lastLine(output(), "state "), "state fox=2,0 fox_state=1 result=playing items=none");
}

TEST_F(PlayerTest, AFoxBesideAKegIsBlownUpAndWinsTheTrophyOnlyTheFirstTime)
{
    ASSERT_TRUE(start("obstacles_keg_chain.json", { .times = true }));
    // The fox waits beside the third keg of the row, out of the stick's and the first two kegs' reach.
    const std::string blowUp = "idle\n" + setStick(1001) + "tap 2 4\nidle\n" + fire(1001) + "wait 2\n";
    // The death comes 1.4 s after the button; the options view with its retry some 5 s later.
    ASSERT_TRUE(play(blowUp + "wait 5\npress opt-retry\nidle\n" + blowUp));
    const auto out = output();
    const auto fired = timesOf(out, " event EVT_ACTION_PLAY -");
    std::vector<double> deaths;
    for (const std::string& line : out)
        if (line.find(" event EVT_FOX_DIE ") != std::string::npos) {
            EXPECT_NE(line.find(" event EVT_FOX_DIE 2 "), std::string::npos) << line;
            deaths.push_back(std::strtod(line.c_str() + 2, nullptr));
        }
    ASSERT_EQ(deaths.size(), 2u);
    ASSERT_GE(fired.size(), 2u);
    // The fuse, then the three kegs of the row.
    EXPECT_NEAR(deaths.front() - fired.front(), 0.5 + 0.9, 2 * kFrame);
    EXPECT_EQ(timesOf(out, " trophy 2").size(), 1u);
    EXPECT_EQ(timesOf(out, " event EVTMSG_GET_TROPHY 2").size(), 1u);
    EXPECT_NE(lastLine(out, "t=").find("result=died:2"), std::string::npos) << lastLine(out, "t=");
}

TEST_F(PlayerTest, AKegOnASwitchLetsItGoWhenItsExplosionEnds)
{
    ASSERT_TRUE(start("obstacles_keg_switch.json", { .dump = true }));
    ASSERT_TRUE(play("idle\n"));
    auto* lever = dynamic_cast<GLowerSwitch*>(GStageInfoCenter::getInstance()->getMapData(1, 2).lowObject);
    ASSERT_NE(lever, nullptr);
    EXPECT_TRUE(lever->isSwitchOn()) << "the keg holds it down";
    // The fuse (0.5 s), the keg's own 0.3 s, then its explosion's picture (1.81 s).
    ASSERT_TRUE(play(setStick(1001) + fire(1001) + "wait 0.85\n"));
    EXPECT_EQ(upperAt(1, 2), nullptr);
    EXPECT_TRUE(lever->isSwitchOn());
    ASSERT_TRUE(play("wait " + std::to_string(1.81 - 0.05 - 3 * kFrame) + "\n"));
    EXPECT_TRUE(lever->isSwitchOn());
    ASSERT_TRUE(play("wait " + std::to_string(6 * kFrame) + "\nidle\n"));
    EXPECT_FALSE(lever->isSwitchOn());
    EXPECT_EQ(linesStartingWith("row 2").back(), "row 2 901:- 901:- 901:1204 901:- -:-");
}

// A keg set off by dynamite explodes while the stick's own blast still runs: the beams must
// still look again once the keg no longer stands in their way.
TEST_F(PlayerTest, TheBeamsLookAgainWhenAKegThatBlockedThemHasGoneOff)
{
    ASSERT_TRUE(start("obstacles_keg_beam.json", { .dump = true, .times = true }));
    ASSERT_TRUE(play("idle\n"));
    EXPECT_NE(lastLine(output(), "t=").find(" exit=closed"), std::string::npos);
    ASSERT_TRUE(play("tap 3 1\nidle\nitem 1001\nidle\nplace 2 1\nidle\nbutton 2\nidle\ntap 3 0\nidle\n" + fire(1001)
        + "idle\nwait 0.1\n"));
    const auto out = output();
    const auto fired = timesOf(out, " event EVT_ACTION_PLAY -");
    const auto beams = timesOf(out, " event EVT_CHANGE_LASER -");
    ASSERT_FALSE(fired.empty());
    ASSERT_FALSE(beams.empty());
    // The fuse, the keg's 0.3 s, the keg's explosion picture.
    EXPECT_NEAR(beams.back() - fired.back(), 0.5 + 0.3 + 1.81, 2 * kFrame);
    EXPECT_NE(lastLine(out, "t=").find(" exit=open"), std::string::npos) << lastLine(out, "t=");
    std::string row1;
    for (const std::string& line : out)
        if (line.find(" row 1 ") != std::string::npos)
            row1 = line;
    EXPECT_TRUE(row1.ends_with(" row 1 901:-* 901:-* 901:1208 901:- 901:-")) << row1;
}

} // namespace
