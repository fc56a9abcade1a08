// Geometry, hit test, depth order, laser matrix, linker counters and the centre's lifecycle.
#include "StageTestSupport.h"

#include <cmath>

namespace {

using DenGame::GStageInfoCenter;
using DenGame::MRowcol;
using stagetest::loadFixture;

// Every test on this fixture starts from the same loaded and placed grid; a test that wants
// another stage loads it over this one.
class StageGeometry : public stagetest::StageTest {
protected:
    void SetUp() override
    {
        StageTest::SetUp();
        ASSERT_TRUE(loadFixture("every_key.json").ok); // 5 x 5, two linkers, a laser hole
        // The screen coordinates expected below hold for the position the grid is given here, so
        // they depend on this call.
        placeGrid();
    }
};

// The expected centres follow x = 568 + (col - row) * 128 and y = 496 - (row + col) * 64. Cell (0,
// 4) gives 568 + 512 = 1080 and 496 - 256 = 240. A higher row goes left and down, a higher column
// right and down.
TEST_F(StageGeometry, CellCentresOnTheWindow)
{
    EXPECT_EQ(center().getLowerStartingPosition(), engine::Vec2(568, 80));
    struct Case {
        int row, col;
        engine::Vec2 centre;
    };
    for (const Case& c : { Case { 0, 0, { 568, 496 } }, Case { 4, 4, { 568, -16 } }, Case { 0, 4, { 1080, 240 } },
             Case { 4, 0, { 56, 240 } }, Case { 1, 0, { 440, 432 } }, Case { 0, 1, { 696, 432 } } })
        EXPECT_EQ(center().getMapCenterPosition(c.row, c.col), c.centre) << c.row << "," << c.col;
}

// Only the anchor's y matters, and it must be exactly 0 to select the bottom vertex. For cell (2,
// 3) the centre is (696, 176) and the bottom vertex (696, 112); an anchor y of 0.01 already gives
// the centre.
TEST_F(StageGeometry, MapPositionIsTheBottomVertexOnlyForBottomAnchors)
{
    const engine::Vec2 centre = center().getMapCenterPosition(2, 3);
    EXPECT_EQ(center().getMapPosition(2, 3, { 0.5f, 0.0f }), centre - engine::Vec2(0, 64));
    EXPECT_EQ(center().getMapPosition(2, 3, { 0.0f, 0.0f }), centre - engine::Vec2(0, 64));
    EXPECT_EQ(center().getMapPosition(2, 3, { 0.5f, 1.0f }), centre);
    EXPECT_EQ(center().getMapPosition(2, 3, { 0.5f, 0.01f }), centre);
}

// A cell is a diamond reaching 128 points sideways and 64 up and down from its centre. The offsets
// stop one point short of the vertices, because a vertex itself can belong to several cells.
TEST_F(StageGeometry, HitTestFindsEveryCellAtItsCentreAndNearItsCorners)
{
    for (int row = 0; row < 5; ++row) {
        for (int col = 0; col < 5; ++col) {
            const engine::Vec2 centre = center().getMapCenterPosition(row, col);
            // The centre and points just inside the four vertices of the diamond.
            for (const engine::Vec2 offset : { engine::Vec2(0, 0), engine::Vec2(0, 63), engine::Vec2(0, -63),
                     engine::Vec2(127, 0), engine::Vec2(-127, 0) }) {
                // Reset for each point, so a result left over from the point before cannot pass as
                // a hit.
                int r = -1, c = -1;
                ASSERT_TRUE(center().hitTest(centre.x + offset.x, centre.y + offset.y, r, c));
                EXPECT_EQ(MRowcol(r, c), MRowcol(row, col)) << "offset " << offset.x << "," << offset.y;
            }
        }
    }
}

TEST_F(StageGeometry, HitTestOutsideTheGridLeavesTheCellUntouched)
{
    // Several points lie just past the outline: the top vertex is at y 560 and the bottom one at
    // -80, so 561 and -81 miss by one point, and x 1210 is two points past the right vertex at
    // 1208.
    for (const engine::Vec2 point : { engine::Vec2(568, 600), engine::Vec2(568, 561), engine::Vec2(0, 496),
             engine::Vec2(1136, 496), engine::Vec2(568, -81), engine::Vec2(1210, 240) }) {
        // Values no cell of this grid can have, so any write to them would show.
        int row = 7, col = 8;
        EXPECT_FALSE(center().hitTest(point.x, point.y, row, col)) << point.x << "," << point.y;
        EXPECT_EQ(MRowcol(row, col), MRowcol(7, 8));
    }
}

TEST_F(StageGeometry, APointOnABorderBelongsToTheSmallerIndex)
{
    struct Case {
        engine::Vec2 point; // the middle of an edge shared by two cells
        MRowcol cell;
    };
    // (0, 0) / (0, 1) share the lower-right edge of (0, 0); (0, 0) / (1, 0) its lower-left edge.
    for (const Case& c : { Case { { 632, 464 }, { 0, 0 } }, Case { { 504, 464 }, { 0, 0 } },
             Case { { 632, 400 }, { 0, 1 } }, Case { { 568, 432 }, { 0, 0 } } }) {
        int row = -1, col = -1;
        ASSERT_TRUE(center().hitTest(c.point.x, c.point.y, row, col));
        EXPECT_EQ(MRowcol(row, col), c.cell) << c.point.x << "," << c.point.y;
    }
}

// The order is (2000 - y) * 50 + x. One point lower on screen adds 50 and one point to the right
// adds 1, so (100, 9) gives 99650 and still beats (149, 10) with 99649. At a horizontal difference
// of 50 the two would tie.
TEST(StageDepthOrder, LowerOnScreenOutweighsAnyHorizontalDifferenceBelowFiftyPoints)
{
    const int base = GStageInfoCenter::getMapZOrder(100, 10);
    EXPECT_EQ(base, (2000 - 10) * 50 + 100);
    EXPECT_EQ(GStageInfoCenter::getMapZOrder(101, 10), base + 1);
    EXPECT_EQ(GStageInfoCenter::getMapZOrder(100, 9), base + 50);
    EXPECT_GT(GStageInfoCenter::getMapZOrder(100, 9), GStageInfoCenter::getMapZOrder(149, 10));
    EXPECT_EQ(GStageInfoCenter::getMapZOrder(100.9f, 10), base); // truncated toward zero
    EXPECT_EQ(GStageInfoCenter::getMapZOrder(engine::Vec2(100, 10)), base);
}

// openLaserLinker() returns the new count, which is held between 0 and the stage's number of
// linkers. The exit is open when the two are equal.
TEST_F(StageGeometry, LinkerCounterStaysWithinTheStagesLinkers)
{
    ASSERT_EQ(center().getLaserLinkerCount(), 2);
    EXPECT_FALSE(center().isOpenExit());
    struct Step {
        bool open;
        int count;
        bool exitOpen;
    };
    // The steps share one centre, so their order matters: each starts from the count the step
    // before left. The third opens beyond 2 and the last closes below 0, and neither moves the
    // count.
    for (const Step& s : { Step { true, 1, false }, Step { true, 2, true }, Step { true, 2, true },
             Step { false, 1, false }, Step { false, 0, false }, Step { false, 0, false } }) {
        EXPECT_EQ(center().openLaserLinker(s.open), s.count);
        EXPECT_EQ(center().isOpenExit(), s.exitOpen);
    }
}

TEST_F(StageGeometry, LaserCellsAreIndexedRowTimesColumnsPlusColumn)
{
    ASSERT_NE(center().getLaserMatrix(), nullptr);
    // With five columns, 7 is 1 * 5 + 2 and 24 is 4 * 5 + 4. The indices -1 and 25 lie just
    // outside 0 to 24 and must be ignored.
    center().setLaserCell({ 7, 24, -1, 25 }, true); // (1, 2) and (4, 4); the rest lie outside
    for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 5; ++col)
            EXPECT_EQ(center().isCollisionLaser(row, col), (row == 1 && col == 2) || (row == 4 && col == 4))
                << row << "," << col;
    // Clearing touches the listed cells alone, so (4, 4) stays lit.
    center().setLaserCell({ 7 }, false);
    EXPECT_FALSE(center().isCollisionLaser(1, 2));
    EXPECT_TRUE(center().isCollisionLaser(4, 4));
}

TEST_F(StageGeometry, AStageWithoutLasersHasNoMatrix)
{
    // Replaces the fixture's stage with a grid of 2 x 3 cells.
    ASSERT_TRUE(loadFixture("nulls.json").ok);
    EXPECT_EQ(center().getLaserMatrix(), nullptr);
    EXPECT_EQ(center().getLaserLinkerCount(), 0);
    // With no linkers, zero open out of zero counts as complete, so the exit is open from the
    // start.
    EXPECT_TRUE(center().isOpenExit());
    // Setting cells without a matrix must have no effect; the indices themselves are valid for
    // this grid.
    center().setLaserCell({ 0, 1, 2 }, true);
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 3; ++col)
            EXPECT_FALSE(center().isCollisionLaser(row, col));
}

TEST_F(StageGeometry, InitClearsTheStageAndReleaseMakesAFreshCentre)
{
    // Moves the counter off its starting value before init() is called.
    center().openLaserLinker(true);
    center().init();
    EXPECT_EQ(center().getMapSize(), MRowcol(0, 0));
    EXPECT_TRUE(center().getMapData().empty());
    EXPECT_EQ(center().getLaserMatrix(), nullptr);
    EXPECT_EQ(center().getHintGroupCount(), 0);
    EXPECT_EQ(center().getLaserLinkerCount(), 0);
    EXPECT_TRUE(center().isOpenExit());
    EXPECT_FALSE(center().isVerifyPosition(0, 0));

    // The two empty states differ: init() on a loaded stage leaves a size of (0, 0), while a new
    // centre reports (-1, -1), the mark for nothing loaded yet.
    GStageInfoCenter::release();
    EXPECT_EQ(center().getMapSize(), MRowcol(-1, -1));
    EXPECT_EQ(center().getTutorialStep(), -1);
    center().init(); // nothing loaded: nothing to clear
    EXPECT_EQ(center().getMapSize(), MRowcol(-1, -1));
}

} // namespace
