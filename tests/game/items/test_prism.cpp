// The prism as a player meets it: confirmed, it becomes a prism obstacle that turns a beam to a
// linker and opens the exit gate, blocks the fox and cannot be taken back.
#include "ItemsTestSupport.h"
#include "game/obstacles/BlastTestSupport.h"

#include "fox/GFox.h"
#include "stage/ObjectCodes.h"

namespace {

using itemtest::ItemPlayerTest;
using namespace DenGame;

// The stage: a beam along row 1 to a linker at (1, 2), a second linker at (2, 3); the fox comes
// in at (3, 0).
TEST_F(ItemPlayerTest, AConfirmedPrismTurnsTheBeamToTheSecondLinkerAndTheGateOpens)
{
    ASSERT_TRUE(start("items_prism.json"));
    ASSERT_TRUE(play("idle\ntap 3 2\nidle\nitem 1008\nidle\nplace 2 2\nidle\n"));
    EXPECT_FALSE(GStageInfoCenter::getInstance()->isCollisionLaser(2, 2));
    const std::size_t before = output().size();
    ASSERT_TRUE(play("button 2\nidle\n"));
    const auto* prism = blasttest::upperAt(2, 2);
    ASSERT_NE(prism, nullptr);
    EXPECT_EQ(prism->getObjectId(), ObjectCode::kObstaclePrism);
    EXPECT_TRUE(field().getPlacedItems().empty());
    EXPECT_EQ(selected(), nullptr);
    for (std::size_t i = before; i < output().size(); ++i)
        EXPECT_NE(output()[i], "event EVT_PLACED_ITEM sender");

    // It cannot be taken back, and the fox walks round it.
    EXPECT_TRUE(playUntilError("select 1008\n"));
    ASSERT_TRUE(play("tap 2 2\nidle\n"));
    EXPECT_EQ(g_fox->getCurrentRowcol(), MRowcol(3, 2));
    EXPECT_EQ(output().back(), "state fox=3,2 fox_state=1 result=playing items=none exit=open");
}

TEST_F(ItemPlayerTest, WithoutThePrismTheGateStaysShut)
{
    ASSERT_TRUE(start("items_prism.json"));
    ASSERT_TRUE(play("idle\ntap 3 2\nidle\n"));
    EXPECT_EQ(output().back(), "state fox=3,2 fox_state=1 result=playing items=1008:1 exit=closed");
}

} // namespace
