// The jackhammer as a player meets it: the fox walks onto the chosen cell, drills it into a hole
// and walks back inside one action; the hole blocks the way; a cell a beam crosses is refused,
// and a walk back that is refused gives play back.
#include "ItemsTestSupport.h"
#include "game/obstacles/BlastTestSupport.h"

#include "fox/GFox.h"
#include "stage/ObjectCodes.h"

#include <algorithm>

namespace {

using itemtest::ItemPlayerTest;
using namespace DenGame;

class DiggerTest : public ItemPlayerTest {
protected:
    // The lines written since `from`.
    [[nodiscard]] std::vector<std::string> since(std::size_t from) const
    {
        const std::vector<std::string> all = output();
        return { all.begin() + static_cast<long>(std::min(from, all.size())), all.end() };
    }
    static unsigned int floorCode(int row, int col)
    {
        return GStageInfoCenter::getInstance()->getMapData(row, col).lowObject->getObjectId();
    }
};

// The stage: three rows of four normal floors, a beam along the last; the fox comes in at (1, 0).
TEST_F(DiggerTest, TheFoxDigsAHoleInsideOneActionAndTheHoleBlocksTheWay)
{
    ASSERT_TRUE(start("items_digger.json", { .times = true }));
    ASSERT_TRUE(play("idle\nitem 1006\nidle\nplace 1 1\nidle\n"));
    const std::size_t before = output().size();
    ASSERT_TRUE(play("button 2\nwait 1.5\n"));
    EXPECT_EQ(g_fox->getCurrentRowcol(), MRowcol(1, 1));
    EXPECT_EQ(g_fox->getState(), GFox::kStateDigging);
    EXPECT_EQ(floorCode(1, 1), ObjectCode::kLowerHole) << "the hole is the floor as soon as drilling starts";
    // The controls stay locked while the fox works.
    ASSERT_TRUE(play("tap 0 2\nidle\n"));
    for (const std::string& line : output())
        EXPECT_EQ(line.find("idle timeout"), std::string::npos);

    const std::vector<std::string> work = since(before);
    const auto at = [&work](const std::string& tail) {
        return std::find_if(work.begin(), work.end(), [&tail](const std::string& line) { return line.ends_with(tail); });
    };
    const auto begun = at(" event EVT_ACTION_PLAY -");
    const auto over = at(" event EVT_ACTION_PLAY sender");
    ASSERT_NE(begun, work.end());
    ASSERT_NE(over, work.end());
    EXPECT_EQ(std::count_if(over, work.end(), [](const std::string& line) { return line.ends_with(" event EVT_ACTION_PLAY -"); }), 0);
    // Two arrivals, onto the dig cell and back, three seconds of drilling apart; the action is
    // released with the second.
    const std::vector<std::string> inside(begun, work.end());
    const auto arrivals = blasttest::timesOf(inside, " event EVT_FOX_CHANGEDPOS -");
    const auto released = blasttest::timesOf(inside, " event EVT_ACTION_PLAY sender");
    ASSERT_EQ(arrivals.size(), 2u);
    ASSERT_EQ(released.size(), 1u);
    EXPECT_GT(arrivals[1] - arrivals[0], 3.0);
    EXPECT_DOUBLE_EQ(released[0], arrivals[1]);

    EXPECT_EQ(g_fox->getCurrentRowcol(), MRowcol(1, 0));
    EXPECT_EQ(floorCode(1, 1), ObjectCode::kLowerHole);
    EXPECT_EQ(GStageInfoCenter::getInstance()->getMapData(1, 1).highObject, nullptr);
    EXPECT_TRUE(field().getPlacedItems().empty());
    // The new hole cannot be walked onto.
    const std::size_t beforeTap = output().size();
    ASSERT_TRUE(play("tap 1 1\nidle\n"));
    EXPECT_EQ(g_fox->getCurrentRowcol(), MRowcol(1, 0));
    for (const std::string& line : since(beforeTap))
        EXPECT_FALSE(line.ends_with("EVT_FOX_CHANGEDPOS -")) << line;
    EXPECT_TRUE(output().back().ends_with("state fox=1,0 fox_state=1 result=playing items=none")) << output().back();
}

TEST_F(DiggerTest, ACellThatABeamCrossesSinceThePlacingIsRefused)
{
    ASSERT_TRUE(start("items_digger.json"));
    ASSERT_TRUE(play("idle\nitem 1006\nidle\nplace 1 1\nidle\n"));
    GStageInfoCenter::getInstance()->setLaserCell({ 1 * 4 + 1 }, true);
    ASSERT_TRUE(play("button 2\nidle\n"));
    EXPECT_TRUE(linesStartingWith("event EVT_ACTION_PLAY").empty());
    EXPECT_EQ(g_fox->getCurrentRowcol(), MRowcol(1, 0));
    ASSERT_NE(selected(), nullptr);
    const GSpriteButton* dig = actionButton(kFunctionConfirm);
    ASSERT_NE(dig, nullptr);
    EXPECT_FALSE(dig->isButtonEnabled());
    // Nothing was used up: the jackhammer goes back to the panel.
    ASSERT_TRUE(play("button 1\nidle\n"));
    EXPECT_EQ(output().back(), "state fox=1,0 fox_state=1 result=playing items=1006:1");
}

TEST_F(DiggerTest, AWalkBackThatIsRefusedGivesPlayBack)
{
    ASSERT_TRUE(start("items_digger.json"));
    ASSERT_TRUE(play("idle\nitem 1006\nidle\nplace 1 1\nidle\nbutton 2\nwait 1.5\n"));
    ASSERT_EQ(g_fox->getState(), GFox::kStateDigging);
    // A beam across the cell the fox came from: there is no way back.
    GStageInfoCenter::getInstance()->setLaserCell({ 1 * 4 + 0 }, true);
    ASSERT_TRUE(play("idle\n"));
    EXPECT_TRUE(linesStartingWith("idle timeout").empty());
    EXPECT_EQ(field().getActionObjectCount(), 0);
    EXPECT_TRUE(field().getPlacedItems().empty());
    EXPECT_EQ(output().back(), "state fox=1,1 fox_state=1 result=playing items=none");
}

} // namespace
