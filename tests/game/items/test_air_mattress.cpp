// The air mattress as a player meets it: only on an open hole beside the fox, the drop into the
// hole, the fox crossing once it has settled, and a hole claimed the moment its mattress is
// confirmed.
#include "ItemsTestSupport.h"
#include "game/obstacles/BlastTestSupport.h"

#include "fox/GFox.h"
#include "items/GItemAirMattress.h"
#include "stage/ObjectCodes.h"

namespace {

using itemtest::ItemPlayerTest;
using namespace DenGame;
using blasttest::upperAt;

constexpr engine::Vec2 kLift { 0, 10 };

class MattressTest : public ItemPlayerTest {
protected:
    static bool okEnabled()
    {
        const GSpriteButton* ok = actionButton(kFunctionConfirm);
        return ok && ok->isButtonEnabled();
    }
};

// The stage: the fox comes in at (1, 0); columns 1 and 2 are holes.
TEST_F(MattressTest, TheMattressGoesOnlyOnAnOpenHoleBesideTheFoxAndTheFoxCrossesOnceItHasSettled)
{
    ASSERT_TRUE(start("items_mattress.json", { .dump = true }));
    ASSERT_TRUE(play("idle\nitem 1004\nidle\n"));
    GItem* mattress = selected();
    ASSERT_NE(mattress, nullptr);
    EXPECT_EQ(cellUnder(*mattress, kLift), MRowcol(1, 1)) << "the hole beside the fox";
    EXPECT_TRUE(okEnabled());

    struct Drag {
        int row, col;
        bool allowed;
    };
    // A normal floor beside the fox, a hole diagonal to it, a hole two cells away, the hole beside it.
    for (const Drag& drag : { Drag { 2, 0, false }, Drag { 0, 1, false }, Drag { 1, 2, false }, Drag { 1, 1, true } }) {
        ASSERT_TRUE(play("place " + std::to_string(drag.row) + " " + std::to_string(drag.col) + "\nidle\n"));
        EXPECT_EQ(okEnabled(), drag.allowed) << drag.row << "," << drag.col;
    }

    ASSERT_TRUE(play("button 2\nwait 0.5\n"));
    // Still dropping in: the hole holds the mattress but is not filled yet.
    EXPECT_EQ(upperAt(1, 1), mattress);
    EXPECT_EQ(GStageInfoCenter::getInstance()->getMapData(1, 1).lowObject->getObjectId(), ObjectCode::kLowerHole);
    ASSERT_TRUE(play("tap 1 1\nidle\n"));
    EXPECT_EQ(g_fox->getCurrentRowcol(), MRowcol(1, 0)) << "no way across an open hole";
    EXPECT_EQ(linesStartingWith("row 1").back(), "row 1 901:- 903:- 902:- 901:-");
    EXPECT_TRUE(field().getPlacedItems().empty());

    ASSERT_TRUE(play("tap 1 1\nidle\n"));
    EXPECT_EQ(g_fox->getCurrentRowcol(), MRowcol(1, 1));
    EXPECT_EQ(output().back(), "state fox=1,1 fox_state=1 result=playing items=1004:1");
}

TEST_F(MattressTest, TheDropLastsNineTenthsOfASecondWithoutHoldingPlay)
{
    ASSERT_TRUE(start("items_mattress.json"));
    ASSERT_TRUE(play("idle\nitem 1004\nidle\nbutton 2\nwait 0.85\n"));
    EXPECT_EQ(GStageInfoCenter::getInstance()->getMapData(1, 1).lowObject->getObjectId(), ObjectCode::kLowerHole);
    EXPECT_EQ(field().getActionObjectCount(), 0);
    ASSERT_TRUE(play("wait 0.1\n"));
    EXPECT_EQ(GStageInfoCenter::getInstance()->getMapData(1, 1).lowObject->getObjectId(), ObjectCode::kLowerHoleFilled);
    EXPECT_EQ(upperAt(1, 1), nullptr);
}

TEST_F(MattressTest, AConfirmedMattressClaimsItsHoleAtOnce)
{
    ASSERT_TRUE(start("items_mattress.json"));
    // The second mattress is asked for while the first drops into the only hole beside the fox.
    ASSERT_TRUE(play("idle\nitem 1004\nidle\nbutton 2\nwait 0.1\nitem 1004\nidle\n"));
    EXPECT_EQ(linesStartingWith("message play_msg p2").size(), 1u) << "no room beside the fox";
    EXPECT_EQ(output().back(), "state fox=1,0 fox_state=1 result=playing items=1004:1");
}

} // namespace
