// The field when the window changes size during play: taps still land on the cell whose floor
// the player sees under the pointer, the fox always stands on the floor of a grid cell, the board
// stays within its bounds and the backdrop covers the window.
#include "FieldTestSupport.h"

#include "stage/GLower.h"
#include "ui/GSpriteButton.h"
#include "ui/GStageUi.h"

#include <cmath>
#include <random>
#include <vector>

using namespace DenGame;
using fieldtest::FieldTest;

namespace {

constexpr const char* kStage = "field_open.json";
const MRowcol kEntrance { 4, 0 };
const MRowcol kExit { 0, 4 };

void resizeWindow(engine::Size window)
{
    engine::Director::instance().setFrameSize(window);
}

GLower* floorAt(MRowcol cell)
{
    return dynamic_cast<GLower*>(
        GStageInfoCenter::getInstance()->getMapData(cell.row, cell.col).getLowObject());
}

// Measures against the pictures as they were laid out, never against the grid formulas, so
// that a grid that drifts away from its pictures shows.
class FieldResizeTest : public FieldTest {
protected:
    void openAt(engine::Size window)
    {
        resizeWindow(window);
        openStageReady(kStage);
        ASSERT_FALSE(HasFatalFailure());
        const GLower* entrance = floorAt(kEntrance);
        ASSERT_TRUE(entrance);
        m_pictureToCentre = center().getMapCenterPosition(kEntrance.row, kEntrance.col) - entrance->position();
        m_foxToPicture = fox()->position() - entrance->position();
    }

    // The window point that the player sees as the middle of the cell: on its floor picture.
    engine::Vec2 floorOnScreen(MRowcol cell) const
    {
        return field().convertToWorldSpace(floorAt(cell)->position() + m_pictureToCentre);
    }

    // Where a window point lies: well inside a cell's floor picture (that cell), clear of every
    // floor picture (the point counts as off the board), or near a border (neither).
    struct Under {
        MRowcol cell;
        bool offBoard = false;
    };
    [[nodiscard]] Under floorUnder(engine::Vec2 point) const
    {
        const float s = field().scale();
        const MRowcol size = center().getMapSize();
        Under under;
        float nearest = 1e9f;
        for (int row = 0; row < size.row; ++row) {
            for (int col = 0; col < size.col; ++col) {
                const engine::Vec2 d = point - floorOnScreen({ row, col });
                // 1 on the diamond's outline.
                const float distance = std::abs(d.x) / (128 * s) + std::abs(d.y) / (64 * s);
                if (distance < nearest) {
                    nearest = distance;
                    under.cell = { row, col };
                }
            }
        }
        if (nearest >= 0.8f)
            under.cell = {};
        under.offBoard = nearest > 1.05f;
        return under;
    }

    bool settle()
    {
        return driver.runUntil(
            [] { return field().getActionObjectCount() == 0 && fox()->getState() != GFox::kStateRunning; }, 20.0);
    }

    void expectFoxOnItsFloor(const std::string& when) const
    {
        const MRowcol cell = fox()->getCurrentRowcol();
        ASSERT_TRUE(center().isVerifyPosition(cell.row, cell.col))
            << when << ": the fox is at (" << cell.row << ", " << cell.col << "), outside the grid";
        const engine::Vec2 offset = fox()->position() - floorAt(cell)->position();
        EXPECT_NEAR(offset.x, m_foxToPicture.x, 0.01f) << when << ": the fox is drawn off its floor";
        EXPECT_NEAR(offset.y, m_foxToPicture.y, 0.01f) << when << ": the fox is drawn off its floor";
    }

    void expectBoardWithinLimits() const
    {
        EXPECT_GE(field().scale(), field().getMinimumScale() - 1e-4f);
        EXPECT_LE(field().scale(), field().getMaximumScale() + 1e-4f);
    }

private:
    engine::Vec2 m_pictureToCentre;
    engine::Vec2 m_foxToPicture;
};

struct ResizeWalk {
    const char* name;
    engine::Size start;
    std::vector<engine::Size> windows;
};

void PrintTo(const ResizeWalk& walk, std::ostream* out)
{
    *out << walk.name;
}

class FieldResizeWalkTest : public FieldResizeTest, public ::testing::WithParamInterface<ResizeWalk> { };

TEST_P(FieldResizeWalkTest, TapsLandOnTheCellUnderThePointer)
{
    openAt(GetParam().start);
    ASSERT_FALSE(HasFatalFailure());
    // Each step goes to a neighbour, so the walk is one cell whatever the route.
    const std::vector<MRowcol> targets { { 3, 0 }, { 3, 1 }, { 2, 1 }, { 2, 2 }, { 3, 2 }, { 3, 1 } };
    std::size_t next = 0;
    for (const engine::Size window : GetParam().windows) {
        resizeWindow(window);
        driver.runFrames(1);
        const MRowcol target = targets[next++ % targets.size()];
        const std::string when = "tap on (" + std::to_string(target.row) + ", " + std::to_string(target.col)
            + ") in a " + std::to_string(int(window.width)) + " x " + std::to_string(int(window.height)) + " window";
        driver.tap(floorOnScreen(target));
        ASSERT_TRUE(settle()) << when;
        EXPECT_EQ(fox()->getCurrentRowcol(), target) << when;
        expectFoxOnItsFloor(when);
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, FieldResizeWalkTest,
    ::testing::Values(ResizeWalk { "SquareToWide", { 800, 800 }, { { 1136, 640 }, { 1136, 640 } } },
        ResizeWalk { "WideToWider", { 1136, 640 }, { { 1280, 500 }, { 1280, 500 } } },
        ResizeWalk { "WideToSquare", { 1136, 640 }, { { 800, 800 }, { 800, 800 } } },
        ResizeWalk { "ThereAndBack", { 800, 800 }, { { 1136, 640 }, { 800, 800 }, { 1280, 500 }, { 600, 1000 } } }),
    [](const ::testing::TestParamInfo<ResizeWalk>& walk) { return std::string(walk.param.name); });

TEST_F(FieldResizeTest, SeededRandomTapsAtRandomSizesAndZoomsKeepTheFoxOnTheGrid)
{
    openAt({ 1136, 640 });
    ASSERT_FALSE(HasFatalFailure());
    std::mt19937 random(20);
    auto between = [&random](float low, float high) { return std::uniform_real_distribution<float>(low, high)(random); };
    int tapsOnFloors = 0;
    int tapsBesideTheBoard = 0;
    for (int round = 0; round < 40 && fox()->getState() != GFox::kStateCheering; ++round) {
        const engine::Size window { std::round(between(400, 2200)), std::round(between(300, 1600)) };
        resizeWindow(window);
        driver.runFrames(1);
        const engine::Size visible = engine::Director::instance().visibleSize();
        const engine::Vec2 middle { between(0.3f, 0.7f) * visible.width, between(0.3f, 0.7f) * visible.height };
        driver.pinch(middle, 200, 200 * between(0.6f, 1.6f));
        const engine::Vec2 tap { between(0, visible.width), between(0, visible.height) };
        const Under under = floorUnder(tap);
        // The exit would end the walk; the option button would pause it under the options view.
        const auto* ui = dynamic_cast<const GStageUi*>(g_stage->getUiLayer());
        if (under.cell == kExit || (ui && ui->optionButton() && ui->optionButton()->touchTest(tap)))
            continue;
        const std::string when = "round " + std::to_string(round) + ", a " + std::to_string(int(window.width)) + " x "
            + std::to_string(int(window.height)) + " window";
        const MRowcol before = fox()->getCurrentRowcol();
        driver.tap(tap);
        ASSERT_TRUE(settle()) << when;
        expectFoxOnItsFloor(when);
        expectBoardWithinLimits();
        if (under.cell.isValid()) {
            EXPECT_EQ(fox()->getCurrentRowcol(), under.cell) << when << ": the tap was on that cell's floor";
            ++tapsOnFloors;
        } else if (under.offBoard) {
            EXPECT_EQ(fox()->getCurrentRowcol(), before) << when << ": the tap was on no floor";
            ++tapsBesideTheBoard;
        }
    }
    // The seed gives both kinds of tap.
    EXPECT_GE(tapsOnFloors, 8);
    EXPECT_GE(tapsBesideTheBoard, 4);
}

TEST_F(FieldResizeTest, ABoardTooSmallForATallWindowSitsInItsMiddle)
{
    openAt({ 1136, 640 });
    ASSERT_FALSE(HasFatalFailure());
    resizeWindow({ 600, 1400 });
    driver.runFrames(1);
    const engine::Size visible = engine::Director::instance().visibleSize();
    // The diamond's middle (between its top and bottom corners) in the window's middle third.
    const engine::Vec2 top = floorOnScreen({ 0, 0 });
    const engine::Vec2 bottom = floorOnScreen({ 4, 4 });
    const float middle = (top.y + bottom.y) / 2;
    EXPECT_GT(middle, visible.height / 3);
    EXPECT_LT(middle, visible.height * 2 / 3);
}

TEST_F(FieldResizeTest, TheBackdropCoversTheWindowAtEverySize)
{
    openAt({ 1136, 640 });
    ASSERT_FALSE(HasFatalFailure());
    const engine::Sprite* backdrop = nullptr;
    for (const auto& child : g_stage->children())
        if (const auto* sprite = dynamic_cast<const engine::Sprite*>(child.get()))
            backdrop = sprite;
    ASSERT_TRUE(backdrop) << "the stage shows a backdrop";
    for (const engine::Size window : { engine::Size { 800, 800 }, engine::Size { 1280, 500 }, engine::Size { 500, 1200 },
             engine::Size { 1136, 640 } }) {
        resizeWindow(window);
        driver.runFrames(1);
        const engine::Size visible = engine::Director::instance().visibleSize();
        const engine::Rect box = backdrop->boundingBox();
        EXPECT_LE(box.minX(), 0.5f) << window.width << " x " << window.height;
        EXPECT_LE(box.minY(), 0.5f) << window.width << " x " << window.height;
        EXPECT_GE(box.maxX(), visible.width - 0.5f) << window.width << " x " << window.height;
        EXPECT_GE(box.maxY(), visible.height - 0.5f) << window.width << " x " << window.height;
    }
}

} // namespace
