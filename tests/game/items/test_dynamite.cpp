// The dynamite as a player meets it: refused while the fox stands next to it, the fuse and the
// blast on the virtual clock, the fox cowering meanwhile, a stick set off by a beam, a stick
// crushed by a sliding block, and a stick beside another one.
#include "game/obstacles/BlastTestSupport.h"

#include "field/GBaseField.h"
#include "floors/GLowerSwitch.h"
#include "fox/GFox.h"
#include "items/GItemDynamite.h"
#include "obstacles/GObstacleRocks.h"

namespace {

using namespace blasttest;
using namespace DenGame;
using playertest::PlayerTest;

GItemDynamite* placedStick()
{
    const auto& items = g_stage->getFieldLayer()->getPlacedItems();
    return items.empty() ? nullptr : dynamic_cast<GItemDynamite*>(items.front());
}

// Where the fox stands when the explosion button is tapped (the stick at (1, 1)), and whether
// the stick goes off.
struct FoxPlace {
    int row, col;
    bool fires;
};

void PrintTo(const FoxPlace& c, std::ostream* out)
{
    *out << c.row << "," << c.col;
}

class ExplosionButton : public PlayerTest, public testing::WithParamInterface<FoxPlace> { };

TEST_P(ExplosionButton, WaitsUntilTheFoxHasSteppedAway)
{
    const FoxPlace& c = GetParam();
    ASSERT_TRUE(start("obstacles_rocks.json"));
    ASSERT_TRUE(play("idle\n" + setStick(1001) + "tap " + std::to_string(c.row) + " " + std::to_string(c.col)
        + "\nidle\n"));
    ASSERT_EQ(g_fox->getCurrentRowcol(), MRowcol(c.row, c.col));
    const std::size_t before = output().size();
    // However often the button is tapped.
    ASSERT_TRUE(play(fire(1001) + "wait 0.1\n" + (c.fires ? "" : fire(1001)) + "idle\n"));
    const std::vector<std::string> all = output();
    const std::vector<std::string> after(all.begin() + static_cast<long>(before), all.end());
    const auto count = [&after](const std::string& line) { return std::count(after.begin(), after.end(), line); };
    const std::string refusal = R"(message play_msg p1 en "Too close! Step away\nfrom the dynamite.")";
    EXPECT_EQ(count(refusal), c.fires ? 0 : 2);
    EXPECT_EQ(count("event EVT_ACTION_PLAY -"), c.fires ? 1 : 0);
    const auto* rocks = upperAt<GObstacleRocks>(1, 2);
    ASSERT_NE(rocks, nullptr);
    EXPECT_EQ(rocks->getHitPoints(), c.fires ? 1 : 2);
    // A refused stick stays armed where it is.
    EXPECT_EQ(upperAt(1, 1) != nullptr, !c.fires);
    EXPECT_EQ(placedStick() != nullptr, !c.fires);
    EXPECT_EQ(g_fox->getState(), GFox::kStateIdle);
}

INSTANTIATE_TEST_SUITE_P(FoxPlaces, ExplosionButton,
    testing::Values(FoxPlace { 2, 1, false }, FoxPlace { 1, 0, false }, FoxPlace { 0, 1, false },
        FoxPlace { 2, 0, true }, FoxPlace { 0, 0, true }));

TEST_F(PlayerTest, TheFuseBurnsHalfASecondAndPlayGoesOnWhenTheExplosionIsOver)
{
    ASSERT_TRUE(start("obstacles_rocks.json", { .times = true }));
    ASSERT_TRUE(play("idle\n" + setStick(1001)));
    const engine::Ref<GItemDynamite> stick(placedStick());
    ASSERT_TRUE(stick);
    const auto* rocks = upperAt<GObstacleRocks>(1, 2);

    ASSERT_TRUE(play(fire(1001) + "wait " + std::to_string(0.5 - 2 * kFrame) + "\n"));
    EXPECT_TRUE(stick->isLit());
    EXPECT_EQ(g_fox->getState(), GFox::kStateEvacuating);
    EXPECT_EQ(rocks->getHitPoints(), 2);
    EXPECT_EQ(upperAt(1, 1), stick.get());
    ASSERT_TRUE(play("wait " + std::to_string(4 * kFrame) + "\n"));
    EXPECT_EQ(rocks->getHitPoints(), 1);
    // The stick has gone from its cell and the placed items, unseen.
    EXPECT_EQ(upperAt(1, 1), nullptr);
    EXPECT_EQ(placedStick(), nullptr);
    EXPECT_EQ(stick->opacity(), 0);
    EXPECT_EQ(g_fox->getState(), GFox::kStateEvacuating);

    ASSERT_TRUE(play("idle\n"));
    EXPECT_EQ(g_fox->getState(), GFox::kStateIdle);
    const auto out = output();
    const auto fired = timesOf(out, " event EVT_ACTION_PLAY -");
    const auto over = timesOf(out, " event EVT_ACTION_PLAY sender");
    ASSERT_EQ(fired.size(), 1u);
    ASSERT_EQ(over.size(), 1u);
    // The fuse, then the explosion: its start delay, growth, two frames, fade and the smoke.
    EXPECT_NEAR(over.front() - fired.front(), 0.5 + 0.3 + 0.17 + 2 * 0.02 + 0.1 + 1.5, 2 * kFrame);
}

TEST_F(PlayerTest, ABeamSetsAStickOffAtOnceEvenBesideTheFox)
{
    ASSERT_TRUE(start("obstacles_rocks.json"));
    ASSERT_TRUE(play("idle\ntap 2 1\nidle\nitem 1001\nidle\nplace 1 1\nidle\nbutton 2\nidle\n"));
    GItemDynamite* stick = placedStick();
    ASSERT_NE(stick, nullptr);
    stick->passLaser();
    EXPECT_EQ(upperAt<GObstacleRocks>(1, 2)->getHitPoints(), 1) << "no fuse";
    EXPECT_EQ(g_stage->getFieldLayer()->getActionObjectCount(), 1);
    ASSERT_TRUE(play("idle\n"));
    EXPECT_TRUE(linesStartingWith("message play_msg p1").empty());
    EXPECT_TRUE(linesStartingWith("event EVT_FOX_DIE").empty());
    EXPECT_EQ(output().back(), "state fox=2,1 fox_state=1 result=playing items=1001:1");
}

TEST_F(PlayerTest, ACrushedStickLeavesWithoutABlast)
{
    ASSERT_TRUE(start("obstacles_rocks.json"));
    ASSERT_TRUE(play("idle\n" + setStick(1001)));
    const engine::Ref<GItemDynamite> stick(placedStick());
    ASSERT_TRUE(stick);
    const engine::Vec2 standing = stick->position();
    stick->passThis(nullptr, 90);
    EXPECT_EQ(placedStick(), nullptr);
    EXPECT_EQ(upperAt(1, 1), nullptr);
    EXPECT_TRUE(showsFrame(*stick, "item_dynamite_small_broken.png"));
    EXPECT_EQ(stick->position(), standing + engine::Vec2(-10, -10));
    EXPECT_EQ(g_stage->getFieldLayer()->getActionObjectCount(), 0);
    // A crushed stick cannot be set off any more.
    stick->passLaser();
    ASSERT_TRUE(play("idle\nwait 3.6\n"));
    EXPECT_EQ(upperAt<GObstacleRocks>(1, 2)->getHitPoints(), 2);
    EXPECT_FALSE(stick->parent());
}

TEST_F(PlayerTest, AStickLostWithASinkingFloorDuringItsFuseGivesPlayBack)
{
    // The box on the switch at (0, 1) holds the bridge (1, 1) ... (1, 3) up; the fox sets the stick
    // on (1, 2) from the bridge and fires it from firm ground at (1, 0).
    ASSERT_TRUE(start("floors_switch_item.json"));
    ASSERT_TRUE(play("idle\ntap 1 1\nidle\nitem 1001\nidle\nplace 1 2\nidle\nbutton 2\nidle\ntap 1 0\nidle\n"
        + fire(1001) + "wait 0.2\n"));
    ASSERT_NE(placedStick(), nullptr);
    ASSERT_TRUE(placedStick()->isLit());
    // The box goes (as a blast from elsewhere would take it) and the bridge sinks with the stick.
    auto& cell = GStageInfoCenter::getInstance()->getMapData()[0][1];
    engine::Ref<engine::Node> box(cell.highObject);
    cell.highObject = nullptr;
    box->removeFromParent(true);
    dynamic_cast<GLowerSwitch*>(cell.lowObject)->onoff(false);
    ASSERT_TRUE(play("idle\n"));
    EXPECT_TRUE(linesStartingWith("idle timeout").empty());
    EXPECT_EQ(g_stage->getFieldLayer()->getActionObjectCount(), 0);
    EXPECT_EQ(output().back(), "state fox=1,0 fox_state=1 result=playing items=none");
}

TEST_F(PlayerTest, AStickBehindAPillarGoesOffAndThePillarIsOpaqueAgain)
{
    // The fox at (1, 2) sets the stick on (1, 1), straight behind the pillar at (2, 2), and
    // fires it from (0, 2), diagonal to it.
    ASSERT_TRUE(start("obstacles_pillar_dynamite.json"));
    ASSERT_TRUE(play("idle\nitem 1001\nidle\nplace 1 1\nidle\nbutton 2\nidle\ntap 0 2\nidle\nwait 0.5\n"));
    const auto* pillar = upperAt(2, 2);
    ASSERT_NE(pillar, nullptr);
    ASSERT_EQ(pillar->opacity(), 180);
    // The pillar watches the stick and never stops it.
    ASSERT_TRUE(play(fire(1001) + "idle\nwait 0.5\n"));
    EXPECT_EQ(linesStartingWith("event EVT_ACTION_PLAY -").size(), 1u);
    EXPECT_EQ(placedStick(), nullptr);
    EXPECT_EQ(pillar->opacity(), 255);
}

TEST_F(PlayerTest, AStickBesideAnotherExplodesAlone)
{
    ASSERT_TRUE(start("obstacles_rocks.json", { .dump = true }));
    // One stick on (1, 1), the other on (0, 1) beside it; the fox fires from (2, 0).
    ASSERT_TRUE(play("idle\n" + setStick(1001)
        + "tap 0 0\nidle\nitem 1001\nidle\nplace 0 1\nidle\nbutton 2\nidle\ntap 2 0\nidle\n"));
    ASSERT_EQ(linesStartingWith("row 0").back(), "row 0 901:- 901:1001 901:1201 901:- 901:-");
    ASSERT_TRUE(play("select 1001\nbutton 3\nidle\n"));
    EXPECT_EQ(linesStartingWith("row 0").back(), "row 0 901:- 901:1001 901:1201 901:- 901:-");
    EXPECT_EQ(linesStartingWith("row 1").back(), "row 1 901:- 901:- 901:1201 901:- 901:-");
    EXPECT_EQ(upperAt<GObstacleRocks>(1, 2)->getHitPoints(), 1);
    EXPECT_EQ(upperAt<GObstacleRocks>(0, 2)->getHitPoints(), 2) << "the stick at (1, 1) is not beside it";
}

} // namespace
