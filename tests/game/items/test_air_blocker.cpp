// The air blocker as a player meets it: the fox pumps it up, a stone block stops one cell short of
// it and the fox behind it lives, a blast, an arrow, a beam or its blowout button bursts it, and an
// arrow that bursts it while the fox pumps gives play back at once.
#include "ItemsTestSupport.h"
#include "game/obstacles/BlastTestSupport.h"

#include "fox/GFox.h"
#include "items/GItemAirBlocker.h"
#include "floors/GLowerHole.h"
#include "obstacles/GObstacleStoneBlock.h"
#include "stage/ObjectCodes.h"

#include <cmath>

namespace {

using itemtest::ItemPlayerTest;
using namespace DenGame;
using namespace blasttest;

constexpr const char* kTube = "pumptube";

// From the fox's cell the blocker goes to (row, col), beside it, and the fox pumps it.
std::string pumpAt(int row, int col)
{
    return "item 1007\nidle\nplace " + std::to_string(row) + " " + std::to_string(col) + "\nidle\nbutton 2\n";
}

// The block stage: the block at (1, 2) slides along row 1 towards the rocks at (1, 6); a box at
// (0, 2). The fox pumps a blocker at (1, 4) from (2, 4).
class AirBlockerTest : public ItemPlayerTest {
protected:
    GItemAirBlocker* blockerAt(int row, int col) { return upperAt<GItemAirBlocker>(row, col); }
};

TEST_F(AirBlockerTest, TheFoxPumpsItUpInOnePointSevenSecondsHoldingPlay)
{
    ASSERT_TRUE(start("items_blocker_block.json"));
    ASSERT_TRUE(play("idle\ntap 2 4\nidle\n" + pumpAt(1, 4) + "wait 0.1\n"));
    const engine::Ref<GItemAirBlocker> blocker(blockerAt(1, 4));
    ASSERT_TRUE(blocker);
    EXPECT_TRUE(blocker->isInflating());
    EXPECT_EQ(g_fox->getState(), GFox::kStatePumping);
    EXPECT_NE(g_fox->childByName(kTube), nullptr);
    EXPECT_EQ(field().getActionObjectCount(), 1);
    EXPECT_EQ(fieldSpritesShowing("item_air_blocker2.png").size(), 1u);
    EXPECT_EQ(fieldSpritesShowing("item_air_blocker3.png").size(), 1u);

    ASSERT_TRUE(play("wait 1.5\n"));
    EXPECT_TRUE(blocker->isInflating()) << "still pumping after 1.6 s";
    EXPECT_EQ(g_fox->childByName(kTube), nullptr) << "the fox has put the pump away";
    ASSERT_TRUE(play("wait 0.12\n"));
    EXPECT_FALSE(blocker->isInflating());
    EXPECT_TRUE(showsFrame(*blocker, "item_air_blocker3.png"));
    EXPECT_EQ(blocker->opacity(), 255);
    EXPECT_EQ(field().getActionObjectCount(), 0);
    EXPECT_TRUE(fieldSpritesShowing("item_air_blocker2.png").empty()) << "the stage pictures have gone";
    EXPECT_EQ(fieldSpritesShowing("item_air_blocker3.png"), std::vector<const engine::Sprite*> { blocker.get() });
    ASSERT_TRUE(play("idle\n"));
    EXPECT_EQ(output().back(), "state fox=2,4 fox_state=1 result=playing items=1002:1");
}

TEST_F(AirBlockerTest, AnInflatedBlockerStopsABlockOneCellShortWobblesAndTheFoxBehindItLives)
{
    ASSERT_TRUE(start("items_blocker_block.json", { .dump = true }));
    ASSERT_TRUE(play("idle\ntap 2 4\nidle\n" + pumpAt(1, 4) + "idle\n" + setStick(1002) + "tap 1 5\nidle\n" + fire(1002)));
    const engine::Ref<GItemAirBlocker> blocker(blockerAt(1, 4));
    ASSERT_TRUE(blocker);
    float wobble = 0;
    for (int frame = 0; frame < 180; ++frame) {
        ASSERT_TRUE(play("wait " + std::to_string(1.0 / 60) + "\n"));
        wobble = std::max(wobble, std::abs(blocker->skewX()));
    }
    ASSERT_TRUE(play("idle\n"));
    EXPECT_GT(wobble, 5.0f) << "the blocker wobbles when the block runs into it";
    EXPECT_NEAR(blocker->skewX(), 0.0f, 1e-3f) << "and stands straight again";
    EXPECT_FALSE(blocker->isBurst());
    EXPECT_EQ(blockerAt(1, 4), blocker.get());
    EXPECT_EQ(upperAt<GObstacleStoneBlock>(1, 3)->getCurrentRowcol(), MRowcol(1, 3));
    EXPECT_EQ(lastLine(output(), "row 1 "), "row 1 901:- 901:- 901:- 901:1351 901:1007 901:- 901:1201");
    EXPECT_TRUE(linesStartingWith("event EVT_FOX_DIE").empty());
    EXPECT_EQ(lastLine(output(), "state "), "state fox=1,5 fox_state=1 result=playing items=none");
}

TEST_F(AirBlockerTest, ABlastBurstsTheBlockerWhichPassesNoShockWaveOn)
{
    ASSERT_TRUE(start("items_blocker_block.json", { .dump = true }));
    // The blocker at (0, 1), beside the stick at (1, 1) and before the box at (0, 2).
    ASSERT_TRUE(play("idle\ntap 0 0\nidle\n" + pumpAt(0, 1) + "idle\n" + setStick(1002) + fire(1002)));
    const engine::Ref<GItemAirBlocker> blocker(blockerAt(0, 1));
    ASSERT_TRUE(blocker);
    const double began = now();
    while (!blocker->isBurst() && now() - began < 3)
        ASSERT_TRUE(play("wait " + std::to_string(1.0 / 60) + "\n"));
    ASSERT_TRUE(blocker->isBurst());
    EXPECT_EQ(upperAt(0, 1), nullptr);
    EXPECT_TRUE(showsFrame(*blocker, "item_air_blocker4.png"));
    EXPECT_FALSE(fieldSpritesShowing("item_air_blocker_fragment2.png").empty()) << "rubber pieces fly";
    EXPECT_TRUE(field().getPlacedItems().empty());
    ASSERT_TRUE(play("idle\n"));
    EXPECT_EQ(blocker->parent(), nullptr) << "the burst blocker fades and goes";
    EXPECT_EQ(lastLine(output(), "row 0 "), "row 0 901:- 901:- 901:1203 901:- 901:- 901:- 901:-");
    EXPECT_EQ(lastLine(output(), "state "), "state fox=2,0 fox_state=1 result=playing items=none");
}

TEST_F(AirBlockerTest, TheBlowoutButtonAloneBurstsItAndFreesItsCell)
{
    ASSERT_TRUE(start("items_blocker_block.json", { .dump = true }));
    ASSERT_TRUE(play("idle\ntap 2 4\nidle\n" + pumpAt(1, 4) + "idle\nselect 1007\nidle\n"));
    const engine::Ref<GItemAirBlocker> blocker(blockerAt(1, 4));
    ASSERT_TRUE(blocker);
    EXPECT_NE(actionButton(kFunctionTrigger), nullptr);
    EXPECT_EQ(actionButton(kFunctionCancel), nullptr);
    EXPECT_EQ(actionButton(kFunctionConfirm), nullptr);
    ASSERT_TRUE(play("button 3\n"));
    EXPECT_TRUE(blocker->isBurst());
    EXPECT_EQ(upperAt(1, 4), nullptr);
    // With the blocker gone the block slides on to the rocks.
    ASSERT_TRUE(play("idle\n" + setStick(1002) + fire(1002) + "idle\n"));
    EXPECT_EQ(lastLine(output(), "row 1 "), "row 1 901:- 901:- 901:- 901:- 901:- 901:1351 901:1201");
    EXPECT_EQ(lastLine(output(), "state "), "state fox=2,0 fox_state=1 result=playing items=none")
        << "the blocker is used up, not given back";
}

// The arrow stage: arrows fly along row 0 every second, and along row 2 once, 10 s after the start.
TEST_F(AirBlockerTest, AnInflatedBlockerCatchesOneArrowForTheFoxBehindIt)
{
    struct Case {
        bool blocker;
        const char* state;
    };
    for (const Case& c : { Case { true, "state fox=2,4 fox_state=1 result=playing items=none" },
             Case { false, "state fox=2,4 fox_state=7 result=died:1 items=1007:1" } }) {
        ASSERT_TRUE(start("items_blocker_arrows.json"));
        ASSERT_TRUE(play("idle\ntap 3 2\nidle\n" + (c.blocker ? pumpAt(2, 2) + "idle\n" : std::string()) + "tap 2 4\nidle\n"));
        const engine::Ref<GItemAirBlocker> blocker(blockerAt(2, 2));
        ASSERT_EQ(blocker != nullptr, c.blocker);
        if (blocker) {
            EXPECT_FALSE(blocker->isInflating() || blocker->isBurst()) << "inflated before the arrow comes";
        }
        ASSERT_TRUE(play("wait 10\n"));
        if (blocker) {
            EXPECT_TRUE(blocker->isBurst());
            EXPECT_EQ(upperAt(2, 2), nullptr);
        }
        EXPECT_EQ(lastLine(output(), "state "), c.state) << "blocker " << c.blocker;
    }
}

TEST_F(AirBlockerTest, AnArrowThatBurstsItWhileTheFoxPumpsGivesPlayBackAtOnce)
{
    ASSERT_TRUE(start("items_blocker_arrows.json"));
    ASSERT_TRUE(play("idle\ntap 1 1\nidle\n" + pumpAt(0, 1) + "wait " + std::to_string(1.0 / 60) + "\n"));
    const engine::Ref<GItemAirBlocker> blocker(blockerAt(0, 1));
    ASSERT_TRUE(blocker);
    const double confirmed = now();
    while (!blocker->isBurst() && now() - confirmed < GItemAirBlocker::kPumpSeconds) {
        ASSERT_TRUE(blocker->isInflating());
        ASSERT_TRUE(play("wait " + std::to_string(1.0 / 60) + "\n"));
    }
    ASSERT_TRUE(blocker->isBurst()) << "no arrow came while the fox pumped";
    // Early enough that the pump's own end is still to come.
    ASSERT_LT(now() - confirmed, 1.4);
    EXPECT_FALSE(blocker->isInflating());
    EXPECT_EQ(g_fox->childByName(kTube), nullptr);
    EXPECT_EQ(field().getActionObjectCount(), 0);
    EXPECT_TRUE(fieldSpritesShowing("item_air_blocker2.png").empty());
    EXPECT_TRUE(fieldSpritesShowing("item_air_blocker3.png").empty());
    EXPECT_TRUE(g_fox->isEnableOperation());
    // A walk begun at once is not cut short when the pumping would have ended.
    ASSERT_TRUE(play("tap 3 4\nidle\n"));
    EXPECT_EQ(lastLine(output(), "state "), "state fox=3,4 fox_state=1 result=playing items=none");
}

// The beam stage: a box at (1, 3) stands between the linkers at (1, 1) and (1, 4); the blocker
// waits at (1, 2), in the way of the beam that comes once a stick has broken the box.
TEST_F(AirBlockerTest, ABeamSwitchedOnAcrossTheBlockerBurstsIt)
{
    ASSERT_TRUE(start("items_blocker_beam.json"));
    ASSERT_TRUE(play("idle\ntap 0 2\nidle\nitem 1001\nidle\nplace 0 3\nidle\nbutton 2\nidle\ntap 2 2\nidle\n"
        + pumpAt(1, 2) + "idle\ntap 3 2\nidle\n"));
    const engine::Ref<GItemAirBlocker> blocker(blockerAt(1, 2));
    ASSERT_TRUE(blocker);
    ASSERT_TRUE(play("select 1001\nbutton 3\nwait 1.5\n"));
    EXPECT_FALSE(blocker->isBurst()) << "the box still stands in the beam's way";
    ASSERT_TRUE(play("idle\n"));
    EXPECT_TRUE(blocker->isBurst());
    EXPECT_EQ(upperAt(1, 2), nullptr);
    EXPECT_EQ(lastLine(output(), "state "), "state fox=3,2 fox_state=1 result=playing items=none exit=open");
}

} // namespace
