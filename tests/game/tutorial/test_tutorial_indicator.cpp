// The tutorial's pointing hand on a stage's field: its size against the field's zoom, the drag
// demonstration with its sample item, and hiding.
#include "game/app/PlayerTestSupport.h"

#include "engine/resource/SpriteFrameCache.h"
#include "field/GBaseField.h"
#include "field/GBaseStage.h"
#include "tutorial/GTutorialIndicator.h"

namespace {

using namespace DenGame;

class TutorialIndicatorTest : public playertest::PlayerTest {
protected:
    // The stage started here is player_walk.json, an ordinary one, so the hand's pictures from
    // game_tutorial.plist are added by this fixture before a test creates a hand.
    void SetUp() override
    {
        playertest::PlayerTest::SetUp();
        ASSERT_TRUE(start("player_walk.json"));
        ASSERT_TRUE(engine::SpriteFrameCache::instance().addFrames("game_tutorial.plist"));
        ASSERT_TRUE(play("idle"));
    }
    static GBaseField& field() { return *g_stage->getFieldLayer(); }
};

TEST_F(TutorialIndicatorTest, TheHandKeepsItsSizeOnScreenWhileTheFieldZooms)
{
    field().setScale(0.7f);
    auto hand = GTutorialIndicator::create();
    ASSERT_TRUE(hand);
    hand->show(&field(), { 100, 200 }, 180);
    ASSERT_TRUE(play("wait 0.1"));
    // Hand scale times field scale stays 0.8: 0.8 / 0.7 is about 1.143 here, and 0.8 / 1.4 about
    // 0.571 after the zoom below, without a second call of show().
    EXPECT_NEAR(hand->scale(), 0.8f / 0.7f, 1e-4);
    EXPECT_EQ(hand->localZOrder(), GTutorialIndicator::kHandDepth);
    // It dips towards the target below it and comes back.
    EXPECT_LT(hand->position().y, 200);
    field().setScale(1.4f);
    // 0.1 s and 0.95 s make 1.05 s since show(), by when the dip has brought the hand back to y
    // 200.
    ASSERT_TRUE(play("wait 0.95"));
    EXPECT_NEAR(hand->scale(), 0.8f / 1.4f, 1e-4);
    EXPECT_NEAR(hand->position().y, 200, 1);
    hand->hide();
    ASSERT_TRUE(play("wait 0.4"));
    EXPECT_EQ(hand->parent(), nullptr);
}

TEST_F(TutorialIndicatorTest, TheDragDemonstrationSlidesTheSampleItemAndGoesWithTheHand)
{
    auto hand = GTutorialIndicator::create();
    ASSERT_TRUE(hand);
    hand->showDragitem(&field(), { 0, 0 }, { 10, 20 }, { 200, 100 }, { 210, 120 });
    auto* sample = field().childByName(GTutorialIndicator::kSampleItemName);
    ASSERT_NE(sample, nullptr);
    EXPECT_EQ(sample->opacity(), 127);
    // The slide is over within 1.1 s, with item and hand each at its own end, x 200 and x 210. At
    // 1.35 s the item still rests there; at 1.45 s it has started again near x 0.
    ASSERT_TRUE(play("wait 1.1"));
    EXPECT_NEAR(sample->position().x, 200, 1e-3);
    EXPECT_NEAR(hand->position().x, 210, 1e-3);
    ASSERT_TRUE(play("wait 0.25"));
    EXPECT_NEAR(sample->position().x, 200, 1e-3) << "it waits at the end";
    ASSERT_TRUE(play("wait 0.1"));
    EXPECT_LT(sample->position().x, 20) << "back from its start after the pause";
    hand->hideDragitem(&field());
    // The sample item goes at once, while the hand gets 0.4 s to leave.
    EXPECT_EQ(field().childByName(GTutorialIndicator::kSampleItemName), nullptr);
    ASSERT_TRUE(play("wait 0.4"));
    EXPECT_EQ(hand->parent(), nullptr);
}

} // namespace
