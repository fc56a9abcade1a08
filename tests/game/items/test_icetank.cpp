// The ice tank as a player meets it: the freeze button refused beside the fox, the spray and the
// five cells turning to ice with their pictures fading in later, frost over the decorations
// (once, and forgotten by every floor), what never freezes (an open hole, a linker's floor), a
// block-filled hole turning to ice, a beam bursting the tank (also while it sprays) and a
// sliding block knocking it away.
#include "ItemsTestSupport.h"
#include "game/obstacles/BlastTestSupport.h"

#include "floors/GLowerNormal.h"
#include "fox/GFox.h"
#include "items/GItemIcetank.h"
#include "stage/GDecorationLower.h"
#include "stage/ObjectCodes.h"

#include <algorithm>
#include <array>

namespace {

using itemtest::ItemPlayerTest;
using namespace blasttest;
using namespace DenGame;

// Reads the live stage directly where the script output cannot tell enough: which picture a floor
// shows, how opaque it is, and which decorations its floor lists.
class IcetankTest : public ItemPlayerTest {
protected:
    // Null when the cell's low object is not a GLower. floorCode uses the result without a check,
    // so it needs a cell that has a floor.
    static GLower* floorAt(int row, int col)
    {
        return dynamic_cast<GLower*>(GStageInfoCenter::getInstance()->getMapData(row, col).lowObject);
    }
    static unsigned int floorCode(int row, int col) { return floorAt(row, col)->getObjectId(); }
    // The first tank in the placed items, or null when none lies there. A tank that bursts or is
    // used up leaves that list, so tests that look at it afterwards take it into a Ref beforehand.
    static GItemIcetank* placedTank()
    {
        for (GItem* item : field().getPlacedItems())
            if (auto* tank = dynamic_cast<GItemIcetank*>(item))
                return tank;
        return nullptr;
    }
    // The floor decorations that show the frame.
    static std::vector<GDecorationLower*> decorationsShowing(const std::string& frame)
    {
        std::vector<GDecorationLower*> found;
        // The decorations are children of one batch node; the cast passes over children of another
        // type. The result follows child order and is empty when nothing shows the frame.
        for (const auto& child : field().childByTag(GBaseField::kFloorDecoBatchTag)->children())
            if (auto* decoration = dynamic_cast<GDecorationLower*>(child.get()); decoration && showsFrame(*decoration, frame))
                found.push_back(decoration);
        return found;
    }
    // Compares pointers and does not read the decoration, so it also finds one that has left the
    // stage but is still listed. A floor that is not a GLowerNormal counts as listing nothing.
    static bool lists(int row, int col, const GDecoration* decoration)
    {
        const auto* floor = dynamic_cast<GLowerNormal*>(floorAt(row, col));
        if (!floor)
            return false;
        const auto& all = floor->getDecorations();
        return std::find(all.begin(), all.end(), decoration) != all.end();
    }
};

// The fox steps to (foxRow, foxCol), sets the tank on (row, col), confirms it and walks to
// (awayRow, awayCol).
std::string setTank(int foxRow, int foxCol, int row, int col, int awayRow, int awayCol)
{
    // setTank(2, 1, 2, 2, 2, 0) becomes tap 2 1, item 1003, place 2 2, button 2, tap 2 0, with an
    // idle after each command so that the next one meets a settled stage. Walking away matters
    // because the freeze button is refused beside the fox.
    const auto cell = [](int r, int c) { return std::to_string(r) + " " + std::to_string(c); };
    return "tap " + cell(foxRow, foxCol) + "\nidle\nitem 1003\nidle\nplace " + cell(row, col)
        + "\nidle\nbutton 2\nidle\ntap " + cell(awayRow, awayCol) + "\nidle\n";
}
// Has no idle at its end: the caller either adds one to see the result or looks at the spray while
// it is still running.
const std::string kFreeze = "select 1003\nbutton 4\n";

// The stage: five rows of five normal floors, an open hole at (0, 2), weeds on (2, 2) and a
// crack over (2, 3) and (2, 4).
TEST_F(IcetankTest, TheFiveCellsTurnToIce5Point5SecondsAfterTheFreezeButtonTheirPicturesLater)
{
    ASSERT_TRUE(start("items_icetank_freeze.json", { .times = true }));
    ASSERT_TRUE(play("idle\n" + setTank(2, 1, 2, 2, 2, 0)));
    // Marks where the output stands before the button, so that the search below finds the start
    // event of this freeze and nothing from the setup.
    const std::size_t before = output().size();
    ASSERT_TRUE(play(kFreeze));
    const engine::Ref<GItemIcetank> tank(placedTank());
    ASSERT_TRUE(tank);
    EXPECT_TRUE(tank->isSpraying());
    EXPECT_TRUE(tank->childByTag(GItemIcetank::kCapTag)) << "the cap is on";
    const std::vector<std::string> all = output();
    const std::vector<std::string> pressed(all.begin() + static_cast<long>(before), all.end());
    const auto begun = timesOf(pressed, " event EVT_ACTION_PLAY -");
    ASSERT_EQ(begun.size(), 1u);

    // The tank's cell first, then its four neighbours.
    const std::array<MRowcol, 5> reach { { { 2, 2 }, { 3, 2 }, { 1, 2 }, { 2, 3 }, { 2, 1 } } };
    // -1 stands for not seen yet. A cell that never turns or shows keeps it and fails the time
    // checks below.
    std::array<double, 5> turned {};
    std::array<double, 5> shown {};
    turned.fill(-1);
    shown.fill(-1);
    double weedsShown = -1;
    const double began = now();
    // Steps one frame at a time until the last cell of the list, (2, 1), shows its ice. That is a
    // neighbour, expected at 6.3 s, so the tank's own cell is long done by then; 8 s is the limit
    // if the ice never comes.
    while (now() - began < 8 && shown.back() < 0) {
        ASSERT_TRUE(play("wait " + std::to_string(1.0 / 60) + "\n"));
        for (std::size_t i = 0; i < reach.size(); ++i) {
            // The floor is looked up afresh in each frame, since the cell may hold another object
            // once it has frozen.
            const GLower* floor = floorAt(reach[i].row, reach[i].col);
            if (turned[i] < 0 && floor->getObjectId() == ObjectCode::kLowerIce)
                turned[i] = now();
            // Opacity counts only after the code has changed to ice; the visible floor from before
            // the freeze would otherwise be taken for the ice picture.
            if (shown[i] < 0 && turned[i] >= 0 && floor->opacity() > 0)
                shown[i] = now();
        }
        const auto frozenWeeds = decorationsShowing("stage_deco_weed1_freeze.png");
        if (weedsShown < 0 && frozenWeeds.size() == 1 && frozenWeeds.front()->opacity() > 0)
            weedsShown = now();
    }
    for (std::size_t i = 0; i < reach.size(); ++i) {
        SCOPED_TRACE("cell " + std::to_string(reach[i].row) + "," + std::to_string(reach[i].col));
        // Times run from the event that the button sent. The tolerance of two frames covers the
        // steps of 1/60 s in which the loop looks.
        EXPECT_NEAR(turned[i] - begun[0], 5.5, 2 * kFrame) << "every cell's floor is ice at once";
        // The code changes at 5.5 s in all five cells, but the pictures follow in two steps: 0.2 s
        // later for the tank's cell and 0.8 s later for the neighbours.
        EXPECT_NEAR(shown[i] - begun[0], i == 0 ? 5.7 : 6.3, 2 * kFrame);
        EXPECT_TRUE(showsFrame(*floorAt(reach[i].row, reach[i].col), "lower_ice1.png"));
    }
    // The weeds lie on (2, 2), the tank's own cell, so their time is the 5.7 s of the centre and
    // not the 6.3 s of the neighbours.
    EXPECT_NEAR(weedsShown - begun[0], 5.7, 2 * kFrame) << "the frost on the weeds shows with their floor's ice";
    EXPECT_FALSE(tank->isSpraying());

    ASSERT_TRUE(play("idle\n"));
    // The Ref taken above keeps the used tank readable after it has left the stage.
    EXPECT_FALSE(tank->parent());
    EXPECT_EQ(field().getActionObjectCount(), 0);
    EXPECT_TRUE(decorationsShowing("stage_deco_weed1.png").empty()) << "the weeds gave way to their frozen twin";
    EXPECT_EQ(decorationsShowing("stage_deco_weed1_freeze.png").size(), 1u);
    EXPECT_EQ(floorCode(0, 2), ObjectCode::kLowerHole);
    EXPECT_EQ(floorCode(2, 4), ObjectCode::kLowerNormal) << "two cells away";
    // The fox walks the ice.
    ASSERT_TRUE(play("tap 2 4\nidle\n"));
    // Compared by its end because each line starts with its time in this mode. One tank is left in
    // the panel, so the used one was not given back.
    EXPECT_TRUE(output().back().ends_with("state fox=2,4 fox_state=1 result=playing items=1003:1,1006:1"))
        << output().back();
}

TEST_F(IcetankTest, BesideTheFoxTheFreezeButtonOnlySaysTooClose)
{
    ASSERT_TRUE(start("items_icetank_freeze.json"));
    // The last tap is on the cell where the fox already stands, so it stays at (2, 1), next to the
    // tank. Waiting 7 s outlasts the 6.3 s of a real freeze, so a late one would show up in the
    // checks below.
    ASSERT_TRUE(play("idle\n" + setTank(2, 1, 2, 2, 2, 1) + kFreeze + "wait 7\nidle\n"));
    EXPECT_EQ(linesStartingWith("message play_msg p4 ").size(), 1u);
    EXPECT_TRUE(linesStartingWith("event EVT_ACTION_PLAY").empty());
    const GItemIcetank* tank = placedTank();
    ASSERT_NE(tank, nullptr);
    EXPECT_FALSE(tank->isSpraying());
    EXPECT_EQ(upperAt(2, 2), tank);
    EXPECT_EQ(floorCode(2, 2), ObjectCode::kLowerNormal);
}

TEST_F(IcetankTest, AnOpenHoleNeitherTakesTheTankNorFreezes)
{
    ASSERT_TRUE(start("items_icetank_freeze.json", { .dump = true }));
    ASSERT_TRUE(play("idle\ntap 0 1\nidle\nitem 1003\nidle\nplace 0 2\nidle\n"));
    // The confirm button is shown but disabled, so the refusal is visible before the player taps
    // it.
    const GSpriteButton* ok = actionButton(kFunctionConfirm);
    ASSERT_NE(ok, nullptr);
    EXPECT_FALSE(ok->isButtonEnabled()) << "no tank on an open hole";
    // Button 1 cancels and puts the tank back into the panel, from where setTank takes it again
    // for (1, 2).
    ASSERT_TRUE(play("button 1\nidle\n" + setTank(1, 1, 1, 2, 3, 1) + kFreeze + "idle\n"));
    // The tank at (1, 2) reaches the hole at (0, 2), which stays open.
    EXPECT_EQ(lastLine(output(), "row 0 "), "row 0 901:- 901:- 902:- 901:- 901:-");
    // In the dump each cell is its floor code and its upper object, with - for none. 905 is ice
    // and 902 the open hole: of the five cells around (1, 2), the four others froze.
    EXPECT_EQ(lastLine(output(), "row 1 "), "row 1 901:- 905:- 905:- 905:- 901:-");
    EXPECT_EQ(lastLine(output(), "row 2 "), "row 2 901:- 901:- 905:- 901:- 901:-");
}

// The stage: a small stick drops the block at (1, 2) into the hole at (1, 3) (weeds over it); a
// linker stands at (3, 3).
TEST_F(IcetankTest, AHoleFilledByABlockTurnsToItsOwnIceAndALinkersFloorStays)
{
    ASSERT_TRUE(start("items_icetank_block.json", { .dump = true }));
    // The blast moves the block into the hole before the tank is set; the check of the floor code
    // makes sure that a filled hole is what gets frozen.
    ASSERT_TRUE(play("idle\n" + setStick(1001) + fire(1001) + "idle\n"));
    ASSERT_EQ(floorCode(1, 3), ObjectCode::kLowerHoleFilled);
    // From (2, 3) the spray reaches the filled hole at (1, 3) above and the linker at (3, 3)
    // below, so one freeze covers both cases.
    ASSERT_TRUE(play(setTank(2, 2, 2, 3, 2, 1) + kFreeze + "idle\n"));
    EXPECT_EQ(lastLine(output(), "row 1 "), "row 1 901:- 901:- 901:- 905:- 901:-");
    EXPECT_EQ(lastLine(output(), "row 2 "), "row 2 901:- 901:- 905:- 905:- 905:-");
    EXPECT_EQ(lastLine(output(), "row 3 "), "row 3 901:- 901:- 901:- 901:1208 901:-");
    // Both floors carry the same ice code in the dump; the picture is what tells the filled hole's
    // ice from the ordinary one.
    EXPECT_TRUE(showsFrame(*floorAt(1, 3), "lower_ice2.png"));
    EXPECT_TRUE(showsFrame(*floorAt(2, 3), "lower_ice1.png"));
    EXPECT_EQ(decorationsShowing("stage_deco_weed2.png").size(), 1u) << "the weeds over the hole stay as they are";
    EXPECT_TRUE(decorationsShowing("stage_deco_weed2_freeze.png").empty());
}

// The crack lies over (2, 3) and (2, 4).
class FrostOverTwoFloors : public IcetankTest {
protected:
    // A fatal failure in here makes the test framework skip the test body, so the tests can rely
    // on crack being set and listed by both floors.
    void SetUp() override
    {
        IcetankTest::SetUp();
        ASSERT_TRUE(start("items_icetank_freeze.json"));
        ASSERT_TRUE(play("idle\n"));
        const auto cracks = decorationsShowing("stage_deco_crack1.png");
        ASSERT_EQ(cracks.size(), 1u);
        crack = cracks.front();
        ASSERT_TRUE(lists(2, 3, crack.get()) && lists(2, 4, crack.get())) << "the crack lies over both floors";
    }
    // Held by the test: a crack that a floor still lists after it went stays readable.
    engine::Ref<GDecorationLower> crack;
};

TEST_F(FrostOverTwoFloors, OneFreezingLeavesTheOtherFloorWithTheTwinWhichADigTakesAway)
{
    // Only (2, 3) is in the tank's reach.
    ASSERT_TRUE(play(setTank(2, 1, 2, 2, 2, 0) + kFreeze + "idle\n"));
    // One frozen decoration takes the place of the crack although half of it lies over a floor
    // that did not freeze. That floor has to swap the old pointer for the new one in its list.
    const auto twins = decorationsShowing("stage_deco_crack1_freeze.png");
    ASSERT_EQ(twins.size(), 1u);
    EXPECT_FALSE(crack->parent()) << "the crack went";
    EXPECT_FALSE(lists(2, 4, crack.get())) << "the unfrozen floor forgot the crack";
    EXPECT_TRUE(lists(2, 4, twins.front()));
    EXPECT_TRUE(twins.front()->isFrozen());

    // The jackhammer digs (2, 4) from (1, 4): the frozen crack goes with the floor.
    const engine::Ref<GDecorationLower> twin(twins.front());
    // Confirming the jackhammer starts the dig without a further button; the 2.5 s give it time to
    // finish.
    ASSERT_TRUE(play("tap 1 4\nidle\nitem 1006\nidle\nplace 2 4\nidle\nbutton 2\nidle\nwait 2.5\n"));
    EXPECT_EQ(floorCode(2, 4), ObjectCode::kLowerHole);
    EXPECT_FALSE(twin->parent());
    // All 25 cells are searched, so a floor other than the dug one that still listed the twin
    // would be found too.
    for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 5; ++col)
            EXPECT_FALSE(lists(row, col, twin.get())) << row << "," << col;
}

TEST_F(FrostOverTwoFloors, BothFloorsFreezingMakeOneTwin)
{
    // The tank stands on (2, 3) itself, so (2, 4) is in reach as well. Both floors list the same
    // crack, and the second to freeze must not make another twin from it.
    ASSERT_TRUE(play(setTank(1, 3, 2, 3, 0, 3) + kFreeze + "idle\n"));
    ASSERT_EQ(floorCode(2, 3), ObjectCode::kLowerIce);
    ASSERT_EQ(floorCode(2, 4), ObjectCode::kLowerIce);
    EXPECT_EQ(decorationsShowing("stage_deco_crack1_freeze.png").size(), 1u);
    EXPECT_FALSE(crack->parent());
}

TEST_F(IcetankTest, ABeamWhileTheTankSpraysStopsItAndPlayComesBackOnce)
{
    ASSERT_TRUE(start("items_icetank_freeze.json", { .dump = true }));
    // Two seconds into the spray no floor has turned yet, as that happens at 5.5 s.
    ASSERT_TRUE(play("idle\n" + setTank(2, 1, 2, 2, 2, 0) + kFreeze + "wait 2\n"));
    const engine::Ref<GItemIcetank> tank(placedTank());
    ASSERT_TRUE(tank && tank->isSpraying());
    tank->passLaser();
    // 0.19 s and then 0.02 s more put the two looks on either side of the 0.2 s delay.
    ASSERT_TRUE(play("wait 0.19\n"));
    EXPECT_TRUE(tank->isSpraying()) << "the burst comes 0.2 s after the beam";
    ASSERT_TRUE(play("wait 0.02\n"));
    EXPECT_FALSE(tank->isSpraying());
    EXPECT_FALSE(tank->childByTag(GItemIcetank::kCapTag));
    EXPECT_TRUE(showsFrame(*tank, "item_icetank_broken3.png"));
    EXPECT_EQ(field().getActionObjectCount(), 0);
    // The 6 s run past the moment at which the interrupted freeze would have turned the floors;
    // the tap then shows that the fox can walk again.
    ASSERT_TRUE(play("idle\nwait 6\ntap 4 4\nidle\n"));
    EXPECT_TRUE(linesStartingWith("idle timeout").empty());
    // The line with - marks the start of the action and the one with sender its end. Exactly one
    // of each means that the burst and the stopped spray did not both give play back.
    EXPECT_EQ(linesStartingWith("event EVT_ACTION_PLAY -").size(), 1u);
    EXPECT_EQ(linesStartingWith("event EVT_ACTION_PLAY sender").size(), 1u);
    EXPECT_EQ(field().getActionObjectCount(), 0);
    EXPECT_EQ(lastLine(output(), "row 2 "), "row 2 901:- 901:- 901:- 901:- 901:-") << "nothing froze";
    EXPECT_TRUE(output().back().starts_with("state fox=4,4 fox_state=1 result=playing")) << output().back();
}

// The stage: linkers at (1, 1) and (1, 4) with a box at (1, 3) between them; a stick above the
// box breaks it and the beam comes through the tank at (1, 2).
TEST_F(IcetankTest, ABeamBurstsThePlacedTank0Point2SecondsLaterWithoutFreezing)
{
    ASSERT_TRUE(start("items_icetank_beam.json", { .dump = true }));
    // The script ends on the fuse without an idle, so the loop below is already watching when the
    // box breaks and the beam arrives.
    ASSERT_TRUE(play("idle\ntap 0 2\nidle\nitem 1001\nidle\nplace 0 3\nidle\nbutton 2\nidle\ntap 2 2\nidle\n"
                     "item 1003\nidle\nplace 1 2\nidle\nbutton 2\nidle\ntap 3 2\nidle\nselect 1001\nbutton 3\n"));
    const engine::Ref<GItemIcetank> tank(placedTank());
    ASSERT_TRUE(tank);
    double lit = -1;
    double burst = -1;
    const double began = now();
    // Notes the first frame with the beam on the tank's cell and the first frame in which the tank
    // is no longer a placed item; the second counts as the burst.
    while (now() - began < 4 && burst < 0) {
        ASSERT_TRUE(play("wait " + std::to_string(1.0 / 60) + "\n"));
        if (lit < 0 && GStageInfoCenter::getInstance()->isCollisionLaser(1, 2))
            lit = now();
        if (burst < 0 && !field().isPlacedItem(tank.get()))
            burst = now();
    }
    // Without a beam lit would still be -1 and the difference below would mean nothing.
    ASSERT_GE(lit, 0) << "the beam never came";
    EXPECT_NEAR(burst - lit, 0.2, 2 * kFrame);
    EXPECT_EQ(upperAt(1, 2), nullptr);
    EXPECT_TRUE(showsFrame(*tank, "item_icetank_broken3.png"));
    EXPECT_EQ(tank->localZOrder(), 900);
    // Looks at 3.4 s and 3.6 s after the burst, on either side of the 3.5 s fade.
    ASSERT_TRUE(play("wait 3.4\n"));
    EXPECT_TRUE(tank->parent()) << "it fades out over 3.5 s";
    ASSERT_TRUE(play("wait 0.2\nidle\n"));
    EXPECT_FALSE(tank->parent());
    EXPECT_EQ(lastLine(output(), "row 1 "), "row 1 901:-* 901:1208* 901:-* 901:-* 901:1208");
    EXPECT_EQ(lastLine(output(), "row 0 "), "row 0 901:- 901:- 901:- 901:- 901:-") << "nothing froze";
}

// The stage: the block at (1, 2) slides along row 1 to the rocks at (1, 6).
TEST_F(IcetankTest, ASlidingBlockKnocksTheTankAwayAlongItsTravel)
{
    ASSERT_TRUE(start("obstacles_block_items.json", { .dump = true }));
    // The tank on (1, 4) stands in the block's way. The stick on (1, 1) is right behind the block
    // and drives it along the row, fired from (2, 0), which is diagonal to the stick and so not
    // too close.
    ASSERT_TRUE(play("idle\ntap 2 4\nidle\nitem 1003\nidle\nplace 1 4\nidle\nbutton 2\nidle\n"
                     "tap 2 1\nidle\nitem 1002\nidle\nplace 1 1\nidle\nbutton 2\nidle\ntap 2 0\nidle\n"
                     + fire(1002)));
    const engine::Ref<GItemIcetank> tank(placedTank());
    ASSERT_TRUE(tank);
    const engine::Vec2 standing = tank->position();
    const double began = now();
    // The tank leaves the placed items when the block hits it, so the loop ends within a frame of
    // the knock and the flight can be checked from its start.
    while (now() - began < 3 && field().isPlacedItem(tank.get()))
        ASSERT_TRUE(play("wait " + std::to_string(1.0 / 60) + "\n"));
    ASSERT_FALSE(field().isPlacedItem(tank.get()));
    // Down the board to the right: it flies off that way, spraying.
    EXPECT_TRUE(showsFrame(*tank, "item_icetank_broken2.png"));
    EXPECT_FALSE(tank->isFlippedX());
    // The angle is read up to a frame after the flight began, hence the tolerance of two degrees.
    EXPECT_NEAR(tank->rotation(), 310, 2.0f) << "it starts turned";
    EXPECT_EQ(tank->localZOrder(), 10000000);
    EXPECT_EQ(tank->children().size(), 1u) << "its gas jet";
    // The flight is still going on 1.35 s after the knock and over 0.1 s later, so the distance is
    // measured near its end.
    ASSERT_TRUE(play("wait 1.35\n"));
    EXPECT_GT(tank->position().x, standing.x + 250);
    EXPECT_LT(tank->position().y, standing.y - 150);
    ASSERT_TRUE(play("wait 0.1\nidle\n"));
    EXPECT_FALSE(tank->parent());
    // The block (1351) went on through the tank's cell and rests at (1, 5), against the rocks at
    // (1, 6).
    EXPECT_EQ(lastLine(output(), "row 1 "), "row 1 901:- 901:- 901:- 901:- 901:- 901:1351 901:1201");
    EXPECT_EQ(lastLine(output(), "row 0 "), "row 0 901:- 901:- 901:- 901:- 901:- 901:- 901:-") << "nothing froze";
    // The panel lists one stick and no tank: a tank knocked away is not given back.
    EXPECT_TRUE(lastLine(output(), "state ").ends_with("result=playing items=1001:1")) << lastLine(output(), "state ");
}

} // namespace
