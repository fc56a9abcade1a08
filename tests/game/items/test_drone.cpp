// The drone as a player meets it: steered to any free cell, its flight on the virtual clock,
// nothing taken while it flies, the refusal to bomb beside the fox, the bomb's big blast on the
// four cells around the hover cell, and cancel before and after the flight.
//
// The stage (items_drone.json): a wall down column 3 of metal blocks with rocks at (1, 3) and
// (3, 3) and a free cell (2, 3) between them, flanked by rocks at (2, 2) and (2, 4); a hole at
// (0, 2); the fox comes in at (2, 0), the exit is at (0, 5).
#include "ItemsTestSupport.h"
#include "game/obstacles/BlastTestSupport.h"

#include "fox/GFox.h"
#include "items/GItemDrone.h"
#include "obstacles/GObstacleRocks.h"

#include <algorithm>
#include <cmath>

namespace {

using itemtest::ItemPlayerTest;
using namespace blasttest;
using namespace DenGame;

class DroneTest : public ItemPlayerTest {
protected:
    static GItemDrone* drone()
    {
        const auto& items = field().getPlacedItems();
        return items.empty() ? nullptr : dynamic_cast<GItemDrone*>(items.front());
    }
    // The lines written since `from`.
    [[nodiscard]] std::vector<std::string> since(std::size_t from) const
    {
        const std::vector<std::string> all = output();
        return { all.begin() + static_cast<long>(std::min(from, all.size())), all.end() };
    }
    // The drone comes beside the fox, is steered over (row, col) and flies there.
    static std::string flyTo(int row, int col)
    {
        return "item 1005\nidle\nplace " + std::to_string(row) + " " + std::to_string(col) + "\nidle\nbutton 2\nidle\n";
    }
    static bool rocksAt(int row, int col) { return upperAt<GObstacleRocks>(row, col) != nullptr; }
};

TEST_F(DroneTest, FliesFourCellsOfARowInAboutTwoAndAQuarterSeconds)
{
    ASSERT_TRUE(start("items_drone.json", { .times = true }));
    ASSERT_TRUE(play("idle\ntap 4 0\nidle\nitem 1005\nidle\n"));
    ASSERT_NE(drone(), nullptr);
    const MRowcol from = drone()->getStartRowcol();
    ASSERT_TRUE(from == MRowcol(4, 1) || from == MRowcol(3, 0)) << from.row << "," << from.col;
    const MRowcol to { from.row, from.col + 4 };
    const std::size_t before = output().size();
    ASSERT_TRUE(play("place " + std::to_string(to.row) + " " + std::to_string(to.col) + "\nidle\nbutton 2\nidle\n"));
    EXPECT_EQ(g_fox->getState(), GFox::kStateIdle);

    const std::vector<std::string> flight = since(before);
    const auto started = timesOf(flight, " event EVT_ACTION_PLAY -");
    const auto hovering = timesOf(flight, " event EVT_ACTION_PLAY sender");
    ASSERT_EQ(started.size(), 1u);
    ASSERT_EQ(hovering.size(), 1u);
    // Four cells of 143 points at 256 points a second.
    EXPECT_NEAR(hovering[0] - started[0], 4 * std::hypot(128.0, 64.0) / 256, 2 * kFrame);
    const engine::Vec2 over = GStageInfoCenter::getInstance()->getMapPosition(to.row, to.col, { 0.5f, 0 });
    EXPECT_NEAR(drone()->position().x, over.x, 0.01);
    EXPECT_NEAR(drone()->position().y, over.y + GItemDrone::kHoverHeight, 0.01);
    EXPECT_EQ(drone()->getCurrentRowcol(), to);
    EXPECT_EQ(upperAt(to.row, to.col), nullptr) << "the drone hovers and blocks nothing";
}

TEST_F(DroneTest, ConfirmedWhereItStartedItHoversAtOnce)
{
    ASSERT_TRUE(start("items_drone.json"));
    ASSERT_TRUE(play("idle\nitem 1005\nidle\nbutton 2\nidle\n"));
    ASSERT_NE(drone(), nullptr);
    EXPECT_EQ(drone()->getCurrentRowcol(), drone()->getStartRowcol());
    EXPECT_TRUE(linesStartingWith("event EVT_ACTION_PLAY").empty()) << "no flight";
}

// Where the drone is steered, and whether it may fly there.
struct Steer {
    const char* what;
    int row, col;
    bool allowed;
};

void PrintTo(const Steer& c, std::ostream* out)
{
    *out << c.what;
}

class DroneSteering : public DroneTest, public testing::WithParamInterface<Steer> { };

TEST_P(DroneSteering, TintsTheDroneAndDisablesOkOverACellItCannotTake)
{
    const Steer& c = GetParam();
    ASSERT_TRUE(start("items_drone.json"));
    ASSERT_TRUE(play("idle\nitem 1005\nidle\nplace " + std::to_string(c.row) + " " + std::to_string(c.col) + "\nidle\n"));
    ASSERT_NE(drone(), nullptr);
    EXPECT_EQ(drone()->isAllowedColor(), c.allowed);
    const GSpriteButton* ok = actionButton(kFunctionConfirm);
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->isButtonEnabled(), c.allowed);
    // A refused cell is not flown to, even when its confirm is called all the same.
    drone()->onFunction(nullptr, kFunctionConfirm);
    ASSERT_TRUE(play("idle\n"));
    EXPECT_EQ(drone()->isPlace(), c.allowed);
}

INSTANTIATE_TEST_SUITE_P(Cells, DroneSteering,
    testing::Values(Steer { "far-floor", 4, 5, true }, Steer { "inside-the-wall", 2, 3, true },
        Steer { "hole", 0, 2, false }, Steer { "rocks", 1, 3, false }, Steer { "metal-block", 4, 3, false }));

TEST_F(DroneTest, InFlightItCannotBeSelectedConfirmedOrFired)
{
    ASSERT_TRUE(start("items_drone.json"));
    ASSERT_TRUE(play("idle\ntap 4 0\nidle\nitem 1005\nidle\nplace 4 5\nidle\nbutton 2\nwait 0.6\n"));
    GItemDrone* flying = drone();
    ASSERT_NE(flying, nullptr);
    ASSERT_TRUE(flying->isFlying());
    // A tap on the drone on its way, on a cell and on the panel: nothing is taken.
    ASSERT_TRUE(play("select 1005\nwait 0.1\ntap 0 0\nwait 0.1\n"));
    EXPECT_EQ(actionButton(kFunctionTrigger), nullptr);
    EXPECT_EQ(actionButton(kFunctionCancel), nullptr);
    EXPECT_EQ(g_fox->getCurrentRowcol(), MRowcol(4, 0));
    // Its buttons pressed all the same do nothing until it hovers.
    flying->onFunction(nullptr, kFunctionTrigger);
    flying->onFunction(nullptr, kFunctionCancel);
    flying->onFunction(nullptr, kFunctionConfirm);
    EXPECT_TRUE(flying->isFlying());
    EXPECT_EQ(field().getPlacedItems().size(), 1u);
    ASSERT_TRUE(play("idle\n"));
    EXPECT_FALSE(flying->isFlying());
    EXPECT_EQ(flying->getCurrentRowcol(), MRowcol(4, 5));
    EXPECT_EQ(field().getActionObjectCount(), 0);
    EXPECT_EQ(output().back(), "state fox=4,0 fox_state=1 result=playing items=none");
    // Hovering, it takes its buttons.
    ASSERT_TRUE(play("select 1005\nidle\n"));
    EXPECT_NE(actionButton(kFunctionTrigger), nullptr);
}

TEST_F(DroneTest, WithoutItsAimingSpotItStillFliesAndDropsItsBomb)
{
    ASSERT_TRUE(start("items_drone.json"));
    ASSERT_TRUE(play("idle\nitem 1005\nidle\nplace 2 3\nidle\n"));
    ASSERT_NE(drone(), nullptr);
    drone()->removeChildByTag(GItemDrone::kAimingSpotTag, true);
    ASSERT_TRUE(play("button 2\nidle\nselect 1005\nbutton 3\nidle\n"));
    EXPECT_FALSE(rocksAt(1, 3));
    EXPECT_TRUE(field().getPlacedItems().empty());
}

// Where the fox stands and where the drone hovers when drop bomb is tapped, and whether the bomb
// falls.
struct BombPlace {
    MRowcol fox, hover;
    bool falls;
};

void PrintTo(const BombPlace& c, std::ostream* out)
{
    *out << "fox " << c.fox.row << "," << c.fox.col << " drone " << c.hover.row << "," << c.hover.col;
}

class DropBomb : public DroneTest, public testing::WithParamInterface<BombPlace> { };

TEST_P(DropBomb, RefusesBesideTheFox)
{
    const BombPlace& c = GetParam();
    ASSERT_TRUE(start("items_drone.json"));
    ASSERT_TRUE(play("idle\ntap " + std::to_string(c.fox.row) + " " + std::to_string(c.fox.col) + "\nidle\n"
        + flyTo(c.hover.row, c.hover.col)));
    ASSERT_EQ(g_fox->getCurrentRowcol(), c.fox);
    const std::size_t before = output().size();
    ASSERT_TRUE(play("select 1005\nbutton 3\nidle\n"));
    const std::vector<std::string> after = since(before);
    const std::string refusal = R"(message play_msg p5 en "Not above me!\nFly the drone\na bit further away.")";
    EXPECT_EQ(std::count(after.begin(), after.end(), refusal), c.falls ? 0 : 1);
    EXPECT_EQ(std::count(after.begin(), after.end(), "event EVT_ACTION_PLAY -"), c.falls ? 1 : 0);
    // A refused drone still hovers with its bomb.
    ASSERT_EQ(drone() != nullptr, !c.falls);
    if (!c.falls) {
        EXPECT_NE(drone()->childByTag(GItemDrone::kBombTag), nullptr);
    }
    EXPECT_EQ(g_fox->getState(), GFox::kStateIdle);
}

INSTANTIATE_TEST_SUITE_P(FoxPlaces, DropBomb,
    testing::Values(BombPlace { { 1, 2 }, { 2, 3 }, true }, BombPlace { { 1, 2 }, { 2, 1 }, true },
        BombPlace { { 1, 2 }, { 1, 1 }, false }, BombPlace { { 2, 1 }, { 1, 1 }, false },
        BombPlace { { 1, 0 }, { 1, 1 }, false }, BombPlace { { 0, 1 }, { 1, 1 }, false }));

TEST_F(DroneTest, ItsBombBreaksTheFourRocksAroundTheHoverCellAtOnce)
{
    ASSERT_TRUE(start("items_drone.json", { .times = true }));
    ASSERT_TRUE(play("idle\n" + flyTo(2, 3) + "select 1005\nbutton 3\nwait " + std::to_string(GItemDrone::kBombFallSeconds - 2 * kFrame) + "\n"));
    for (const MRowcol& cell : { MRowcol(1, 3), MRowcol(3, 3), MRowcol(2, 2), MRowcol(2, 4) })
        EXPECT_TRUE(rocksAt(cell.row, cell.col)) << "the bomb is still falling";
    EXPECT_EQ(g_fox->getState(), GFox::kStateEvacuating);
    ASSERT_TRUE(play("wait " + std::to_string(4 * kFrame) + "\n"));
    for (const MRowcol& cell : { MRowcol(1, 3), MRowcol(3, 3), MRowcol(2, 2), MRowcol(2, 4) })
        EXPECT_FALSE(rocksAt(cell.row, cell.col)) << cell.row << "," << cell.col;
    EXPECT_NE(upperAt(0, 3), nullptr) << "the metal blocks stand";
    EXPECT_NE(upperAt(4, 3), nullptr);
    ASSERT_TRUE(play("idle\n"));
    EXPECT_TRUE(field().getPlacedItems().empty());
    EXPECT_EQ(field().getActionObjectCount(), 0);
    EXPECT_TRUE(output().back().ends_with(" state fox=2,0 fox_state=1 result=playing items=none")) << output().back();
}

TEST_F(DroneTest, CancelGivesTheDroneBackBeforeAndAfterTheFlight)
{
    ASSERT_TRUE(start("items_drone.json"));
    ASSERT_TRUE(play("idle\nitem 1005\nidle\nplace 2 3\nidle\nbutton 1\nidle\n"));
    EXPECT_EQ(output().back(), "state fox=2,0 fox_state=1 result=playing items=1005:1");
    ASSERT_TRUE(play(flyTo(2, 3) + "select 1005\nbutton 1\nidle\n"));
    EXPECT_EQ(output().back(), "state fox=2,0 fox_state=1 result=playing items=1005:1");
    EXPECT_TRUE(field().getPlacedItems().empty());
    EXPECT_TRUE(rocksAt(1, 3));
}

} // namespace
