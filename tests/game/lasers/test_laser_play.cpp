// The laser network and the arrow traps as a player meets them through the headless player:
// each fixture stage cleared by its solution, beams that close off cells, the gate that opens
// when every linker is powered, and arrows that kill in their lane, glance off obstacles and
// stay in a hole that an obstacle covers.
#include "game/app/PlayerTestSupport.h"
#include "game/floors/FloorTestSupport.h"

#include "app/GGlobals.h"
#include "field/GBaseField.h"
#include "field/GBaseStage.h"
#include "lasers/GObstacleLaserLinker.h"
#include "lasers/GTrapArrow.h"
#include "lasers/GWallTrapLaserHole.h"

#include <map>

namespace {

using playertest::PlayerTest;
using support::lastLine;
using namespace DenGame;

// --- Every fixture is clearable ----------------------------------------------------------------

class LaserStageSolution : public PlayerTest, public testing::WithParamInterface<const char*> { };

TEST_P(LaserStageSolution, ClearsTheStage)
{
    expectSolutionClears(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Fixtures, LaserStageSolution, testing::Values("lasers_link", "lasers_arrows", "lasers_teleport", "lasers_exit_beam", "lasers_dynamite"));

// --- The network ---------------------------------------------------------------------------------

TEST_F(PlayerTest, TheHolePowersTheChainAndTheGateOpens)
{
    ASSERT_TRUE(start("lasers_link.json", { .dump = true }));
    ASSERT_TRUE(play("idle\n"));
    const std::vector<std::string> out = output();
    // The hole's beam lights row 1 up to the first linker, whose own cell its beam to the
    // second linker lights.
    EXPECT_EQ(lastLine(out, "row 1 "), "row 1 901:-* 901:-* 901:1208* 901:- 901:-");
    EXPECT_EQ(lastLine(out, "row 2 "), "row 2 901:- 901:- 901:1208 901:- 901:-");
    EXPECT_EQ(lastLine(out, "state "), "state fox=3,0 fox_state=1 result=playing items=none exit=open");
    // Two beams made within a second hold the action counter twice; both holds are let go.
    EXPECT_TRUE(linesStartingWith("idle timeout").empty());
    EXPECT_EQ(GLaser::fieldLayer()->getActionObjectCount(), 0);
    auto* first = dynamic_cast<GObstacleLaserLinker*>(floortest::upperAt(1, 2));
    auto* second = dynamic_cast<GObstacleLaserLinker*>(floortest::upperAt(2, 2));
    ASSERT_TRUE(first && second);
    EXPECT_TRUE(first->isPowered());
    EXPECT_TRUE(second->isPowered());
    // Facing linkers make one beam: the second finds the first's contact in use.
    EXPECT_EQ(first->getBeams().size(), 1u);
    EXPECT_TRUE(second->getBeams().empty());
}

TEST_F(PlayerTest, NoRouteReachesOrCrossesALitCell)
{
    ASSERT_TRUE(start("lasers_link.json"));
    ASSERT_TRUE(play("idle\n"));
    struct Case {
        const char* tap;
        const char* why;
    };
    // A lit cell, and a cell that only a walk across the beam would reach.
    for (const Case& c : { Case { "tap 1 0", "lit" }, Case { "tap 0 0", "behind the beam" } }) {
        ASSERT_TRUE(play(std::string(c.tap) + "\nwait 0.1\n"));
        // The tap is taken (its touch sign shows), but the fox has no route and stays.
        GBaseField* field = GLaser::fieldLayer();
        bool sign = false;
        for (const auto& child : field->children())
            if (const auto* sprite = dynamic_cast<const engine::Sprite*>(child.get()))
                sign = sign || floortest::showsFrame(*sprite, "effect_touch.png");
        EXPECT_TRUE(sign) << c.why;
        ASSERT_TRUE(play("idle\n"));
        EXPECT_EQ(lastLine(output(), "state "), "state fox=3,0 fox_state=1 result=playing items=none exit=open")
            << c.why;
    }
    EXPECT_TRUE(linesStartingWith("event EVTMSG_FOX_CHANGINGPOS").size() == 1u);
}

TEST_F(PlayerTest, ABeamThatComesThroughSetsOffADynamiteInItsWay)
{
    ASSERT_TRUE(start("lasers_dynamite.json", { .dump = true }));
    ASSERT_TRUE(play(support::fixtureSolution("lasers_dynamite")));
    // The first stick broke the box; the beam that came through reached the second linker and
    // took the second stick, which lay in its way, with it.
    EXPECT_EQ(lastLine(output(), "row 1 "), "row 1 901:-* 901:1208* 901:-* 901:-* 901:1208");
    EXPECT_EQ(lastLine(output(), "state "), "state fox=2,0 fox_state=8 result=cleared items=none exit=open");
}

// --- Arrows ----------------------------------------------------------------------------------------

TEST_F(PlayerTest, AnArrowLaneKillsTheFoxStandingInIt)
{
    ASSERT_TRUE(start("lasers_arrows.json"));
    ASSERT_TRUE(play("idle\ntap 2 4\nidle\nwait 1.5\nidle\n"));
    EXPECT_EQ(lastLine(output(), "state "), "state fox=2,4 fox_state=7 result=died:1 items=none");
    const std::vector<std::string> deaths = linesStartingWith("event EVT_FOX_DIE 1 ");
    EXPECT_EQ(deaths.size(), 1u);
}

TEST_F(PlayerTest, ACoveredHoleIsSilentAndADeflectedLaneIsSafe)
{
    ASSERT_TRUE(start("lasers_arrows.json"));
    // Row 3's hole has rocks in front of it; column 3's arrows glance off the rocks at (1, 3).
    ASSERT_TRUE(play("idle\ntap 3 4\nidle\nwait 3\ntap 3 3\nidle\nwait 3\ntap 4 3\nidle\nwait 3\n"));
    EXPECT_EQ(lastLine(output(), "state "), "state fox=4,3 fox_state=1 result=playing items=none");
    EXPECT_TRUE(linesStartingWith("event EVT_FOX_DIE").empty());
}

TEST_F(PlayerTest, AGlancingArrowEndsOnceAndGoes)
{
    ASSERT_TRUE(start("lasers_arrows.json"));
    ASSERT_TRUE(play("idle\n"));
    // Column 3's arrows glance off the rocks at (1, 3) a moment after they leave the hole.
    std::map<const GTrapArrow*, std::pair<int, int>> seen; // first and last frame seen
    std::vector<engine::Ref<GTrapArrow>> kept; // so that no address is used twice
    int glancing = 0;
    for (int frame = 0; frame < 120; ++frame) {
        ASSERT_TRUE(play("wait 0.05\n"));
        for (const auto& child : GLaser::fieldLayer()->children()) {
            auto* arrow = dynamic_cast<GTrapArrow*>(child.get());
            if (!arrow)
                continue;
            auto [it, fresh] = seen.try_emplace(arrow, frame, frame);
            it->second.second = frame;
            if (fresh)
                kept.emplace_back(arrow);
            if (!arrow->isRunable()) {
                ++glancing;
                // Its end runs once: one action, no update striking again.
                EXPECT_LE(arrow->runningActionCount(), 1u);
            }
        }
    }
    EXPECT_GT(glancing, 0);
    EXPECT_GE(seen.size(), 8u);
    for (const auto& [arrow, frames] : seen)
        EXPECT_LE(frames.second - frames.first, 40) << "an arrow stayed " << (frames.second - frames.first) * 0.05 << " s";
}

} // namespace
