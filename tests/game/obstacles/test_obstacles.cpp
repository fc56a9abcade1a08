// The obstacles no blast moves, as a blast and the player's items meet them: shock waves reach
// the four neighbours only, scorch marks on the two front faces, the pillar that turns
// see-through while an item stands behind it.
#include "game/app/PlayerTestSupport.h"

#include "engine/resource/SpriteFrameCache.h"
#include "obstacles/GObstacle.h"
#include "obstacles/GObstaclePillar.h"

namespace {

using DenGame::GObstacle;
using playertest::PlayerTest;

GObstacle* obstacleAt(int row, int col)
{
    return dynamic_cast<GObstacle*>(DenGame::GStageInfoCenter::getInstance()->getMapData(row, col).highObject);
}

struct Answer {
    int row;
    int col;
    bool shakes;
    // The scorch mark's picture, or null for none.
    const char* mark;
};

TEST_F(PlayerTest, AShockWaveReachesTheFourNeighboursOnlyAndScorchesTheFrontFaces)
{
    ASSERT_TRUE(start("obstacles_blast.json"));
    ASSERT_TRUE(play("idle"));
    DenGame::sendShockwaves(nullptr, 2, 2, false);
    const Answer answers[] = {
        { 1, 2, true, "explosion_block_mark1.png" }, // metal block behind on the left: the blast hit its front
        { 2, 1, true, "explosion_block_mark2.png" }, // pillar
        { 3, 2, true, nullptr }, // wood, hit from behind
        { 2, 3, true, nullptr }, // metal block, hit from behind
        { 1, 1, false, nullptr }, // the diagonals
        { 1, 3, false, nullptr },
        { 3, 1, false, nullptr },
        { 3, 3, false, nullptr },
        { 0, 2, false, nullptr }, // two cells away
        { 2, 0, false, nullptr },
    };
    for (const Answer& a : answers) {
        SCOPED_TRACE(std::to_string(a.row) + "," + std::to_string(a.col));
        GObstacle* obstacle = obstacleAt(a.row, a.col);
        ASSERT_NE(obstacle, nullptr);
        EXPECT_EQ(obstacle->runningActionCount() > 0, a.shakes);
        const auto* mark = obstacle->childByName<engine::Sprite>("explosion_mark");
        ASSERT_EQ(mark != nullptr, a.mark != nullptr);
        if (mark) {
            EXPECT_EQ(mark->spriteFrame().rect, engine::SpriteFrameCache::instance().frame(a.mark)->rect);
        }
    }
    // The shake ends where it began and the marks fade away; nothing left its cell.
    const engine::Vec2 before = obstacleAt(1, 2)->position();
    ASSERT_TRUE(play("wait 5"));
    EXPECT_EQ(obstacleAt(1, 2)->position(), before);
    EXPECT_EQ(obstacleAt(1, 2)->childByName("explosion_mark"), nullptr);
    EXPECT_EQ(obstacleAt(1, 2)->getCurrentRowcol(), DenGame::MRowcol(1, 2));
}

class PillarTest : public PlayerTest {
protected:
    static DenGame::GObstaclePillar* pillar(int row, int col)
    {
        return dynamic_cast<DenGame::GObstaclePillar*>(obstacleAt(row, col));
    }
};

TEST_F(PillarTest, AnItemBehindAPillarMakesItSeeThroughUntilTheItemGoes)
{
    ASSERT_TRUE(start("obstacles_pillar.json"));
    // The fox at (1, 2) faces the pillar at (2, 2); (1, 3) holds rocks: the tank goes to (1, 1),
    // straight behind the pillar.
    ASSERT_TRUE(play("idle\nitem 1003\nidle"));
    EXPECT_EQ(pillar(2, 2)->opacity(), 255) << "an unconfirmed item changes nothing";
    ASSERT_TRUE(play("button 2\nidle\nwait 0.5"));
    EXPECT_EQ(pillar(2, 2)->opacity(), 180);
    ASSERT_TRUE(play("select 1003\nbutton 1\nidle\nwait 0.5"));
    EXPECT_EQ(pillar(2, 2)->opacity(), 255);
    // The pillar in row 0 has no cell behind it and never changes.
    EXPECT_EQ(pillar(0, 0)->opacity(), 255);
}

TEST_F(PillarTest, APillarThatLeavesFirstIsNeverToldAboutTheItemAgain)
{
    ASSERT_TRUE(start("obstacles_pillar.json"));
    ASSERT_TRUE(play("idle\nitem 1003\nbutton 2\nidle"));
    pillar(2, 2)->removeFromParent(true);
    DenGame::GStageInfoCenter::getInstance()->getMapData()[2][2].highObject = nullptr;
    // The item leaves the field after its watcher has gone: no call reaches the old pillar.
    ASSERT_TRUE(play("select 1003\nbutton 1\nidle"));
    EXPECT_EQ(output().back(), "state fox=1,2 fox_state=1 result=playing items=1003:2");
}

} // namespace

namespace {

TEST_F(PlayerTest, TheTreasureAltarTakesEveryCellOfItsBlock)
{
    ASSERT_TRUE(start("obstacles_altar.json", { .dump = true }));
    ASSERT_TRUE(play("idle"));
    EXPECT_EQ(linesStartingWith("row 0").back(), "row 0 901:1100 901:1100 901:- 901:-");
    EXPECT_EQ(linesStartingWith("row 1").back(), "row 1 901:1100 901:1100 901:- 901:-");
    // Its top stands over the block's top corner cell, 64 points above its centre.
    const auto& center = *DenGame::GStageInfoCenter::getInstance();
    const engine::Node* altar = center.getMapData(1, 1).highObject;
    EXPECT_EQ(altar->position(), center.getMapCenterPosition(0, 0) + engine::Vec2(0, 64));
    // The fox walks round it, never into it.
    const std::size_t walked = linesStartingWith("event EVTMSG_FOX_CHANGINGPOS").size();
    ASSERT_TRUE(play("tap 1 1\nidle"));
    EXPECT_EQ(linesStartingWith("event EVTMSG_FOX_CHANGINGPOS").size(), walked);
    ASSERT_TRUE(play("tap 2 0\nidle"));
    EXPECT_EQ(output().back(), "state fox=2,0 fox_state=1 result=playing items=none");
}

} // namespace
