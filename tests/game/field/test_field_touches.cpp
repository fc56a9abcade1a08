// Touches on the field through the engine's touch path: taps walk the fox, drags pan and pinches
// zoom the board within its limits, and a tap that misses the grid does nothing.
#include "FieldTestSupport.h"

#include <array>

using namespace DenGame;
using fieldtest::FieldTest;

namespace {

// Fields count the short-lived touch marks among their children.
std::size_t childCount()
{
    return DenGame::g_stage->getFieldLayer()->children().size();
}

} // namespace

TEST_F(FieldTest, TapOnACellWalksTheFoxThere)
{
    openStageReady("field_walk.json");
    const std::size_t before = childCount();
    tapCell(2, 3);
    EXPECT_EQ(fox()->getState(), GFox::kStateRunning);
    EXPECT_EQ(childCount(), before + 1) << "a touch mark shows on the cell";
    ASSERT_TRUE(driver.runUntil([] { return fox()->isEnableOperation(); }, 10.0));
    EXPECT_EQ(fox()->getCurrentRowcol(), MRowcol(2, 3));
}

TEST_F(FieldTest, TapOutsideTheGridDoesNothing)
{
    openStageReady("field_walk.json");
    const engine::Vec2 outside { 20, 620 };
    const engine::Vec2 onField = field().convertToNodeSpace(outside);
    int row = -1;
    int col = -1;
    ASSERT_FALSE(center().hitTest(onField.x, onField.y, row, col)) << "the point must miss the grid";
    const std::size_t before = childCount();
    const engine::Vec2 position = field().position();

    driver.tap(outside);
    driver.runSeconds(1.0);
    EXPECT_TRUE(fox()->isEnableOperation());
    EXPECT_EQ(fox()->getCurrentRowcol(), MRowcol(2, 0));
    EXPECT_EQ(childCount(), before);
    EXPECT_EQ(field().position(), position);
}

TEST_F(FieldTest, TwentyPointDriftIsStillATap)
{
    openStageReady("field_walk.json");
    const engine::Vec2 position = field().position();
    const engine::Vec2 start = cellOnScreen(1, 0);
    driver.touchBegan(start);
    driver.runFrames(1);
    driver.touchMoved(start + engine::Vec2 { 12, 16 });
    driver.runFrames(1);
    driver.touchEnded(start + engine::Vec2 { 12, 16 });
    EXPECT_EQ(field().position(), position) << "the board does not move";
    EXPECT_EQ(fox()->getState(), GFox::kStateRunning);
    ASSERT_TRUE(driver.runUntil([] { return fox()->isEnableOperation(); }, 10.0));
    EXPECT_EQ(fox()->getCurrentRowcol(), MRowcol(1, 0));
}

TEST_F(FieldTest, DragPansTheBoardWithoutWalking)
{
    openStageReady("field_walk.json");
    const engine::Vec2 position = field().position();
    driver.drag(cellOnScreen(1, 0), cellOnScreen(1, 0) + engine::Vec2 { -60, -40 });
    EXPECT_NE(field().position(), position);
    driver.runSeconds(0.5);
    EXPECT_TRUE(fox()->isEnableOperation()) << "a drag is not a tap";
    EXPECT_EQ(fox()->getCurrentRowcol(), MRowcol(2, 0));
}

TEST_F(FieldTest, PinchStaysWithinTheScaleLimits)
{
    openStageReady("field_walk.json");
    // The fixture zooms between 0.7 and 2.0.
    struct Pinch {
        float from;
        float to;
        float scale;
    };
    for (const Pinch pinch : { Pinch { 100, 900, 2.0f }, Pinch { 900, 60, 0.7f }, Pinch { 60, 900, 2.0f } }) {
        SCOPED_TRACE(pinch.from);
        driver.pinch(cellOnScreen(1, 2), pinch.from, pinch.to);
        EXPECT_FLOAT_EQ(field().scale(), pinch.scale);
    }
    driver.runSeconds(0.5);
    EXPECT_TRUE(fox()->isEnableOperation()) << "lifting the fingers of a pinch is not a tap";
    EXPECT_EQ(fox()->getCurrentRowcol(), MRowcol(2, 0));

    // The next tap is a tap again.
    tapCell(1, 0);
    EXPECT_EQ(fox()->getState(), GFox::kStateRunning);
}

TEST_F(FieldTest, BoardAtItsLeftBoundGoesNoFurther)
{
    openStageReady("field_walk.json");
    // The ends of the 3 x 4 board on screen: 128 points per row (left) or column (right) and a
    // 240-point margin beside the top corner.
    auto ends = [this] {
        const engine::Vec2 start = center().getLowerStartingPosition();
        const engine::Vec2 corner = field().convertToWorldSpace({ start.x, 640 - start.y });
        const float s = field().scale();
        return std::pair { corner.x - (128 * 3 + 240) * s, corner.x + (128 * 4 + 240) * s };
    };
    // Long drags stop at the right bound, then at the left bound.
    driver.drag({ 1000, 300 }, { 100, 300 }, 20);
    ASSERT_NEAR(ends().second, 1136, 0.01);
    driver.drag({ 100, 300 }, { 1100, 300 }, 20);
    ASSERT_NEAR(ends().first, 0, 0.01);

    const engine::Vec2 atBound = field().position();
    for (const engine::Vec2 drag : std::array<engine::Vec2, 3> { { { 300, 0 }, { 300, 150 }, { 300, -150 } } }) {
        SCOPED_TRACE(drag.y);
        driver.drag({ 300, 320 }, engine::Vec2 { 300, 320 } + drag);
        EXPECT_EQ(field().position(), atBound);
    }
}

TEST_F(FieldTest, CenterPositionWithoutAnimationTakesEffectAtOnce)
{
    openStageReady("field_walk.json");
    const engine::Vec2 target = center().getMapCenterPosition(0, 3);
    g_stage->centerPosition(target, 1.5f, false, 0.4f, false, 0);
    EXPECT_FLOAT_EQ(field().scale(), 1.5f);
    const engine::Vec2 onScreen = field().convertToWorldSpace(target);
    EXPECT_NEAR(onScreen.x, 568, 1e-3);
    EXPECT_NEAR(onScreen.y, 320 - 50, 1e-3);
}
