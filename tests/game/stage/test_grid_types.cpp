// Grid coordinates, hint groups and the angle helpers.
#include "stage/GMathUtil.h"
#include "stage/MRowcol.h"
#include "stage/StageHint.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using DenGame::MRowcol;

TEST(MRowcol, ValidOnlyWhenBothFieldsAreSet)
{
    struct Case {
        MRowcol cell;
        bool valid;
    };
    // A single negative field makes the cell invalid, whichever it is, and so does the default
    // constructor; 0 is a real row and column.
    for (const Case& c : { Case { MRowcol(), false }, Case { MRowcol(0, 0), true }, Case { MRowcol(-1, 3), false },
             Case { MRowcol(3, -1), false }, Case { MRowcol(7, 2), true } })
        EXPECT_EQ(c.cell.isValid(), c.valid) << c.cell.row << "," << c.cell.col;
}

TEST(MRowcol, DiffCountsStepsAlongTheDifferingAxis)
{
    struct Case {
        MRowcol a, b;
        int steps, dRow, dCol;
    };
    // The differences are signed, first cell minus second, while the steps are not: from (2, 2) to
    // (5, 6) the rows give 2 - 5 = -3, so 3 steps.
    const Case cases[] = {
        { { 2, 5 }, { 2, 1 }, 4, 0, 4 },
        { { 7, 3 }, { 4, 3 }, 3, 3, 0 },
        { { 2, 2 }, { 5, 6 }, 3, -3, -4 }, // rows differ, so only the rows count
        { { 4, 4 }, { 4, 4 }, 0, 0, 0 },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a.diff(c.b), c.steps);
        // Preset to a value no case expects, so an output left unwritten fails even where the
        // difference is 0.
        int dRow = 99, dCol = 99;
        c.a.diff(c.b, dRow, dCol);
        EXPECT_EQ(dRow, c.dRow);
        EXPECT_EQ(dCol, c.dCol);
    }
}

TEST(StageHintGroup, RemoveHintTakesOnlyTheFirstMarkerOfTheCell)
{
    // The constructor already places a marker with item 1001 on (2, 3). With the two added below,
    // that cell holds two of the three markers, and the removal takes 1001 and leaves 0 and 1005
    // in order.
    DenGame::StageHintGroup group(1, 2, 3, 1001);
    group.addHint(0, 0, 0);
    group.addHint(2, 3, 1005);
    group.removeHint(2, 3);
    ASSERT_EQ(group.getHints().size(), 2u);
    EXPECT_EQ(group.getHints()[0]->getItem(), 0u);
    EXPECT_EQ(group.getHints()[1]->getItem(), 1005u);
    // A cell without a marker is no error and changes nothing.
    group.removeHint(4, 4);
    EXPECT_EQ(group.getHints().size(), 2u);
}

TEST(GMathUtil, AngleIsABearingClockwiseFromUp)
{
    struct Case {
        engine::Vec2 to;
        float angle;
    };
    // Up is +y and the result stays within 0 to 360, so up-left is 315 and not -45.
    for (const Case& c : { Case { { 0, 10 }, 0 }, Case { { 10, 0 }, 90 }, Case { { 0, -10 }, 180 },
             Case { { -10, 0 }, 270 }, Case { { 10, 10 }, 45 }, Case { { -10, 10 }, 315 },
             Case { { -0.0f, 10 }, 0 } }) // a negative zero must not give 360
        EXPECT_NEAR(GMathUtil::getAngle({ 0, 0 }, c.to), c.angle, 1e-4) << c.to.x << "," << c.to.y;
    // The bearing depends on the difference of the points: (5, 15) - (5, 5) = (0, 10), straight
    // up.
    EXPECT_NEAR(GMathUtil::getAngle({ 5, 5 }, { 5, 15 }), 0, 1e-4);
}

TEST(GMathUtil, PointWithAngleGoesAlongTheBearing)
{
    struct Case {
        float angle, distance;
        engine::Vec2 point;
    };
    for (const Case& c : { Case { 0, 10, { 0, 10 } }, Case { 90, 10, { 10, 0 } }, Case { 180, 5, { 0, -5 } },
             Case { 270, 2, { -2, 0 } } }) {
        const engine::Vec2 p = GMathUtil::getPointWithAngle(c.angle, c.distance);
        EXPECT_NEAR(p.x, c.point.x, 1e-4) << c.angle;
        EXPECT_NEAR(p.y, c.point.y, 1e-4) << c.angle;
    }
    // The round trip checks that the two helpers are inverses at 48 bearings. It stops short of
    // 360, which getAngle() would report as 0.
    for (float angle = 0; angle < 360; angle += 7.5f) {
        const engine::Vec2 p = GMathUtil::getPointWithAngle(angle, 10);
        EXPECT_NEAR(p.length(), 10, 1e-3);
        EXPECT_NEAR(GMathUtil::getAngle({ 0, 0 }, p), angle, 1e-3) << angle;
    }
}

} // namespace
