// The floors as a player meets them through the headless player: each fixture stage cleared by
// its solution, ice walked like a normal floor, holes refused, switches pressed and released,
// a sinking floor taking the fox along, and flame vents that burn in their rhythm.
#include "FloorTestSupport.h"

#include "floors/GLowerSwitch.h"
#include "items/GItem.h"
#include "stage/GHigher.h"
#include "stage/GResourceUtil.h"
#include "stage/ObjectCodes.h"

namespace {

using playertest::PlayerTest;
using namespace DenGame;
namespace Code = ObjectCode;

// --- Every floor fixture is clearable ------------------------------------------------------------

class FloorStageSolution : public PlayerTest, public testing::WithParamInterface<const char*> { };

TEST_P(FloorStageSolution, ClearsTheStage)
{
    expectSolutionClears(GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, FloorStageSolution, testing::Values("floors_ice", "floors_switch", "floors_flame", "floors_flame_ghost"));

// --- Ice and holes ---------------------------------------------------------------------------

TEST_F(PlayerTest, TheFoxWalksIceLikeANormalFloor)
{
    ASSERT_TRUE(start("floors_ice.json"));
    // (2,0) up to (1,0), then along the ice to (1,2): three cells entered.
    ASSERT_TRUE(play("idle\ntap 1 2\nidle\n"));
    EXPECT_EQ(output().back(), "state fox=1,2 fox_state=1 result=playing items=none");
    EXPECT_EQ(linesStartingWith("event EVTMSG_FOX_CHANGINGPOS").size(), 1u + 3u);
    EXPECT_EQ(linesStartingWith("event EVT_FOX_CHANGEDPOS").size(), 1u);
}

TEST_F(PlayerTest, AnOpenHoleRefusesTheFox)
{
    ASSERT_TRUE(start("floors_ice.json"));
    ASSERT_TRUE(play("idle\n"));
    const std::size_t before = output().size();
    ASSERT_TRUE(play("tap 2 1\nidle\ntap 0 0\nidle\n"));
    const std::vector<std::string> out = output();
    const std::vector<std::string> after(out.begin() + static_cast<long>(before), out.end());
    // Each touch is heard by the field, and nothing else happens.
    const std::vector<std::string> expected { "event EVT_CHANGE_FOCUS sender", "event EVT_CHANGE_FOCUS sender",
        "state fox=2,0 fox_state=1 result=playing items=none" };
    EXPECT_EQ(after, expected);
}

// --- Switches ----------------------------------------------------------------------------------

// The dump line of a row, read after the last idle.
std::string lastRow(const std::vector<std::string>& out, int row)
{
    const std::string prefix = "row " + std::to_string(row) + " ";
    for (auto it = out.rbegin(); it != out.rend(); ++it)
        if (it->starts_with(prefix))
            return *it;
    return "(no row " + std::to_string(row) + ")";
}

TEST_F(PlayerTest, TheFoxOnASwitchRaisesItsFloorsAndTheySinkWhenItLeaves)
{
    ASSERT_TRUE(start("floors_switch.json", { .dump = true }));
    ASSERT_TRUE(play("idle\n"));
    EXPECT_EQ(lastRow(output(), 2), "row 2 901:- 907:- -:- -:- -:-");
    // The box holds the other switch down: its bridge is up from the start.
    EXPECT_EQ(lastRow(output(), 1), "row 1 901:- 908:- 908:- 908:- 901:-");

    ASSERT_TRUE(play("tap 2 1\nidle\nwait 1\nidle\n"));
    EXPECT_EQ(lastRow(output(), 2), "row 2 901:- 907:- 908:- 908:- -:-");
    // Standing on the switch, the fox may not walk onto a floor that would sink behind it.
    ASSERT_TRUE(play("tap 2 2\nidle\n"));
    EXPECT_EQ(output().back(), "state fox=2,1 fox_state=1 result=playing items=none");

    ASSERT_TRUE(play("tap 2 0\nidle\nwait 1.2\nidle\n"));
    EXPECT_EQ(lastRow(output(), 2), "row 2 901:- 907:- -:- -:- -:-");
    EXPECT_EQ(output().back(), "state fox=2,0 fox_state=1 result=playing items=none");
}

// What a breaking obstacle on a switch does when it is gone: it frees its cell and releases the
// switch.
void breakUpperObjectOnSwitch(int row, int col)
{
    GStageInfoCenter& center = *GStageInfoCenter::getInstance();
    MCellData& cell = center.getMapData()[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
    if (auto* upper = dynamic_cast<GHigher*>(cell.highObject)) {
        cell.highObject = nullptr;
        upper->removeFromParent(true);
    }
    floortest::floorAt<GLowerSwitch>(row, col)->onoff(false);
}

// One frame of the virtual clock, and a little more.
constexpr double kFrame = 1.0 / 60 + 1e-3;

TEST_F(PlayerTest, TheFoxOnTheFloorOfASwitchWhoseBoxIsBlownUpFallsWithIt)
{
    ASSERT_TRUE(start("floors_switch_item.json", { .dump = true }));
    // The fox sets its stick beside the box that holds the switch at (0, 1), walks out onto the
    // bridge the switch holds up, out of the blast's reach, and lights the fuse from there.
    ASSERT_TRUE(play("idle\ntap 1 0\nidle\nitem 1001\nidle\nplace 0 0\nidle\nbutton 2\nidle\ntap 1 2\nidle\n"));
    ASSERT_EQ(output().back(), "state fox=1,2 fox_state=1 result=playing items=none");
    ASSERT_EQ(lastRow(output(), 1), "row 1 901:- 908:- 908:- 908:- 901:-");
    // The blast comes half a second after the button; the broken box lets the switch go 1.6 s
    // after that, and the bridge sinks with the fox on it.
    ASSERT_TRUE(play("select 1001\nbutton 3\nwait " + std::to_string(0.5 + 1.6 - 2 * kFrame) + "\n"));
    EXPECT_TRUE(floortest::floorAt<GLowerSwitch>(0, 1)->isSwitchOn());
    EXPECT_TRUE(linesStartingWith("event EVT_FOX_DIE").empty());
    ASSERT_TRUE(play("wait " + std::to_string(4 * kFrame) + "\nidle\n"));
    EXPECT_FALSE(floortest::floorAt<GLowerSwitch>(0, 1)->isSwitchOn());
    EXPECT_EQ(linesStartingWith("event EVT_FOX_DIE"), std::vector<std::string> { "event EVT_FOX_DIE 4 0" });
    EXPECT_EQ(output().back(), "state fox=1,2 fox_state=7 result=died:4 items=none");
    EXPECT_EQ(lastRow(output(), 1), "row 1 901:- -:- -:- -:- 901:-");
}

// Puts an upper object made by the factory on the cell, as a slide or a placement would.
GHigher* putOnCell(unsigned int code, int row, int col)
{
    engine::Ref<GHigher> object = GResourceUtil::createHighObject(code, 1);
    if (!object)
        return nullptr;
    object->setCurrentRowcol(row, col);
    object->setMapPosition(row, col);
    GStageInfoCenter::getInstance()
        ->getMapData()[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)]
        .highObject
        = object.get();
    g_stage->getFieldLayer()->addChild(object, GStageInfoCenter::getMapZOrder(object->position()) + 1000);
    return object.get();
}

struct LostObjectCase {
    const char* stage;
    unsigned int code;
    int row, col; // on a floor of the switch at (0, 0) or (0, 1)
    int switchRow, switchCol;
    bool lasersLookAgain;
};

void PrintTo(const LostObjectCase& c, std::ostream* out)
{
    *out << c.stage << " " << c.code;
}

class SinkingFloorObject : public PlayerTest, public testing::WithParamInterface<LostObjectCase> { };

TEST_P(SinkingFloorObject, IsLostWithTheFloor)
{
    const LostObjectCase& c = GetParam();
    ASSERT_TRUE(start(c.stage));
    ASSERT_TRUE(play("idle\n"));
    const engine::Ref<GHigher> object(putOnCell(c.code, c.row, c.col));
    ASSERT_TRUE(object);
    breakUpperObjectOnSwitch(c.switchRow, c.switchCol);
    EXPECT_FALSE(object->parent()) << "the object left the field";
    EXPECT_EQ(floortest::upperAt(c.row, c.col), nullptr);
    EXPECT_EQ(linesStartingWith("event EVT_CHANGE_LASER").size(), c.lasersLookAgain ? 1u : 0u);
    EXPECT_TRUE(linesStartingWith("event EVT_FOX_DIE").empty());
    // The copy that sinks out of sight goes when it has faded.
    const std::size_t children = g_stage->getFieldLayer()->children().size();
    ASSERT_TRUE(play("wait 1.2\n"));
    EXPECT_EQ(g_stage->getFieldLayer()->children().size(), children - 1);
}

INSTANTIATE_TEST_SUITE_P(Objects, SinkingFloorObject,
    testing::Values(LostObjectCase { "floors_switch.json", Code::kObstacleRocks, 1, 2, 0, 1, false },
        LostObjectCase { "floors_switch.json", Code::kObstacleStoneBlock, 1, 3, 0, 1, false },
        LostObjectCase { "floors_switch_linker.json", Code::kObstacleStoneBlock, 1, 1, 0, 0, true },
        LostObjectCase { "floors_switch_linker.json", Code::kObstacleRocks, 1, 1, 0, 0, false }));

TEST_F(PlayerTest, APlacedItemOnASinkingFloorLeavesThePlacedItems)
{
    ASSERT_TRUE(start("floors_switch_item.json", { .dump = true }));
    // The fox puts its small dynamite on the bridge and stays on firm ground beside it.
    ASSERT_TRUE(play("idle\ntap 1 0\nidle\nitem 1001\nidle\nplace 1 1\nidle\nbutton 2\nidle\n"));
    ASSERT_EQ(lastRow(output(), 1), "row 1 901:- 908:1001 908:- 908:- 901:-");
    GBaseField& field = *g_stage->getFieldLayer();
    ASSERT_EQ(field.getPlacedItems().size(), 1u);
    const engine::Ref<GItem> dynamite(field.getPlacedItems().front());

    breakUpperObjectOnSwitch(0, 1);
    EXPECT_TRUE(field.getPlacedItems().empty());
    EXPECT_EQ(field.getSelectedItem(), nullptr);
    EXPECT_FALSE(dynamite->parent());
    ASSERT_TRUE(play("idle\n"));
    EXPECT_EQ(lastRow(output(), 1), "row 1 901:- -:- -:- -:- 901:-");
    EXPECT_EQ(output().back(), "state fox=1,0 fox_state=1 result=playing items=none") << "the item is lost";
    EXPECT_EQ(field.getActionObjectCount(), 0);
}

TEST_F(PlayerTest, ASwitchHeldByTheFoxKeepsItsFloors)
{
    ASSERT_TRUE(start("floors_switch.json", { .dump = true }));
    ASSERT_TRUE(play("idle\ntap 2 1\nidle\nwait 1\n"));
    // A release from anything else while the fox stands on it. Play never brings one: a broken box
    // holds its cell until it lets the switch go, and rubble lets go before the blast lets the fox
    // walk again. The switch refuses it all the same.
    floortest::floorAt<GLowerSwitch>(2, 1)->onoff(false);
    ASSERT_TRUE(play("wait 1.5\nidle\n"));
    EXPECT_EQ(lastRow(output(), 2), "row 2 901:- 907:- 908:- 908:- -:-");
    EXPECT_TRUE(floortest::floorAt<GLowerSwitch>(2, 1)->isSwitchOn());
}

// --- Flame vents -------------------------------------------------------------------------------

// The vent on floors_flame.json's row 0 first bursts 4 s after the stage appears, for 2 s, then
// rests 4 s; the fox stands ready at about 4.05 s.
TEST_F(PlayerTest, EnteringABurstBurnsTheFox)
{
    ASSERT_TRUE(start("floors_flame.json"));
    ASSERT_TRUE(play("idle\ntap 0 3\nidle\n"));
    EXPECT_EQ(linesStartingWith("event EVT_FOX_DIE"), std::vector<std::string> { "event EVT_FOX_DIE 5 0" });
    // It burns on the vent, mid-walk: the state names that cell, not where the walk set out.
    EXPECT_EQ(output().back(), "state fox=0,2 fox_state=7 result=died:5 items=none");
}

TEST_F(PlayerTest, WithoutTheGhostTheWayThroughTheEndlessFireBurns)
{
    // floors_flame_ghost's solution takes the ghost from the chest first.
    ASSERT_TRUE(start("floors_flame_ghost.json"));
    ASSERT_TRUE(play("idle\ntap 0 4\nidle\n"));
    EXPECT_EQ(linesStartingWith("event EVT_FOX_DIE"), std::vector<std::string> { "event EVT_FOX_DIE 5 0" });
}

TEST_F(PlayerTest, AFoxStandingOnAVentBurnsWhenTheNextBurstStarts)
{
    ASSERT_TRUE(start("floors_flame.json"));
    ASSERT_TRUE(play("idle\nwait 2.5\ntap 0 2\nidle\n"));
    ASSERT_EQ(output().back(), "state fox=0,2 fox_state=1 result=playing items=none")
        << "crossing while it rests is safe";
    ASSERT_TRUE(play("wait 3\n"));
    EXPECT_EQ(linesStartingWith("event EVT_FOX_DIE"), std::vector<std::string> { "event EVT_FOX_DIE 5 0" });
    EXPECT_EQ(output().back(), "state fox=0,2 fox_state=7 result=died:5 items=none");
}

} // namespace
