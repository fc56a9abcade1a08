// The scroll node as a finger meets it: taps and drags through the engine's touch path,
// resistance past the ends and the bounce back, coasting after a flick, showing a cell.
#include "support/EngineFixture.h"

#include "engine/platform/headless/HeadlessDriver.h"
#include "engine/scene/Scene.h"
#include "map/GScrollNode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Drives a scroll strip with scripted finger touches and checks its offset, its coasting state and
// the notices it sends. The fixture puts the strip in a running scene and registers a recorder as
// its delegate; touches and virtual time then come from the headless driver, so movement happens
// only as the driver is stepped. The offset is zero at the first cell and grows more negative
// towards the last. Tests that check a second gesture clear the recorder first, since notices
// accumulate.
constexpr float kView = 100;

// Writes down every notice of the strip, in order.
class NoticeRecorder : public GScrollNodeDelegate {
public:
    std::vector<std::string> notices;
    void nodeFocus(GScrollNode*) override { notices.push_back("focus"); }
    void nodeCellTouched(GScrollNode*, long index, engine::Vec2) override
    {
        notices.push_back("cell " + std::to_string(index));
    }
    void nodeScrollFirst(GScrollNode*) override { notices.push_back("first"); }
    void nodeScrollLast(GScrollNode*, unsigned long last) override { notices.push_back("last " + std::to_string(last)); }
    void nodeScrollEnd(GScrollNode*) override { notices.push_back("end"); }
    void nodeScrollMove(GScrollNode*) override { ++moves; }
    int moves = 0;
    // The notices other than focus and moves.
    [[nodiscard]] std::vector<std::string> outcome() const
    {
        std::vector<std::string> result;
        for (const auto& n : notices)
            if (n != "focus")
                result.push_back(n);
        return result;
    }
};

// The recorder is declared before the strip, so it is destroyed after it and the delegate pointer
// handed to the strip stays valid for the strip's whole life in the fixture.
class ScrollNodeTest : public ::testing::Test {
protected:
    // The Director is a singleton shared by all tests, so it is reset on both sides of each one.
    void SetUp() override { support::resetDirector({ 1136, 640 }); }
    void TearDown() override { engine::Director::instance().reset(); }

    // A strip kView x kView at the origin with `cells` cells of kView x kView.
    void makeStrip(int cells, float cellWidth = kView)
    {
        auto scene = engine::Scene::create();
        strip = GScrollNode::create(kView, kView);
        strip->setDelegator(&recorder);
        for (int i = 0; i < cells; ++i)
            strip->addCellSize(cellWidth, kView);
        scene->addChild(strip);
        engine::Director::instance().runWithScene(scene);
        driver.runFrames(1);
    }
    // Reads the strip's scroll width, which is 0 at the first cell and -100 when cell 1 fills the
    // view.
    [[nodiscard]] float offset() const { return strip->getScrollSize().width; }
    // A finger from x, moved by each step in turn, one frame apart; lifted when `lift`.
    void drag(float x, const std::vector<float>& steps, bool lift = true)
    {
        // With no steps this is a press and release on the spot. The height 50 is the middle of
        // the strip.
        driver.touchBegan({ x, 50 });
        for (const float step : steps) {
            x += step;
            driver.runFrames(1);
            driver.touchMoved({ x, 50 });
        }
        if (lift)
            driver.touchEnded({ x, 50 });
    }
    // Coasting counts as running for as long as the strip's per-frame scrollSpeed callback stays
    // scheduled.
    [[nodiscard]] bool coasting() const { return strip->isScheduled(&GScrollNode::scrollSpeed); }

    support::EngineServices services;
    engine::HeadlessDriver driver;
    NoticeRecorder recorder;
    engine::Ref<GScrollNode> strip;
};

TEST_F(ScrollNodeTest, ReleaseStepOfFourTapsAndOfFourPointZeroOneCoasts)
{
    makeStrip(3);
    strip->setViewCell(1, false, 0);
    // The first move shifts nothing and the second applies the first step, so -100 becomes -104. A
    // step of 4 is still a tap, and x = 42 at that offset lies 146 into the content, in cell 1.
    drag(50, { -4, -4 });
    EXPECT_FLOAT_EQ(offset(), -104) << "each move goes by the step before it";
    EXPECT_FALSE(coasting());
    EXPECT_EQ(recorder.outcome(), (std::vector<std::string> { "end", "cell 1" }));

    recorder.notices.clear();
    strip->setViewCell(1, false, 0);
    drag(50, { -4.01f, -4.01f });
    EXPECT_TRUE(coasting());
    EXPECT_TRUE(recorder.outcome().empty()) << "a drag is no tap";
    const float released = offset();
    driver.runSeconds(0.2);
    EXPECT_LT(offset(), released) << "the content coasts on in the flick's direction";
    driver.runSeconds(3);
    EXPECT_FALSE(coasting());
    EXPECT_EQ(recorder.outcome(), std::vector<std::string> { "end" });
}

TEST_F(ScrollNodeTest, StretchesWithResistancePastEitherEndAndBouncesBack)
{
    makeStrip(3);
    drag(20, { 10, 10, 10, 10 });
    // The first move moves nothing, the second the whole step (from the start), then 0.3 of it.
    EXPECT_FLOAT_EQ(offset(), 10 + 3 + 3);
    EXPECT_EQ(recorder.outcome(), std::vector<std::string> { "first" });
    driver.runSeconds(0.45);
    EXPECT_FLOAT_EQ(offset(), 0);

    recorder.notices.clear();
    strip->setViewCell(2, false, 0);
    ASSERT_FLOAT_EQ(offset(), -200);
    // From -200 the three moves add 0, -10 and then 0.3 of -10, which gives -213.
    drag(80, { -10, -10, -10 });
    EXPECT_FLOAT_EQ(offset(), -200 - 10 - 3);
    EXPECT_EQ(recorder.outcome(), std::vector<std::string> { "last 2" });
    driver.runSeconds(0.45);
    EXPECT_FLOAT_EQ(offset(), -200);
}

TEST_F(ScrollNodeTest, EmptyStripRefusesTouchesAndNarrowContentOnlyTaps)
{
    makeStrip(0);
    drag(50, {});
    // Checks the raw notices rather than the outcome, so that even a focus notice would fail the
    // test.
    EXPECT_TRUE(recorder.notices.empty());

    strip->addCellSize(40, kView);
    strip->addCellSize(40, kView);
    EXPECT_EQ(strip->getCellCount(), 2);
    // The recorder is not cleared after this drag, so the single outcome expected below also
    // proves that the drag reported neither a cell nor an end.
    drag(60, { -10, -10 });
    EXPECT_FLOAT_EQ(offset(), 0) << "content narrower than the view never moves";
    driver.touchBegan({ 60, 50 });
    // The content is 80 wide, and x = 60 falls in the second cell, which spans 40 to 80.
    driver.touchEnded({ 60, 50 });
    EXPECT_EQ(recorder.outcome(), std::vector<std::string> { "cell 1" });
    EXPECT_EQ(recorder.notices.front(), "focus");
}

TEST_F(ScrollNodeTest, ShowingACellNeverPassesTheLastPage)
{
    constexpr float kPage = 1136;
    auto page = GScrollNode::create(kPage, 640);
    for (int stage = 1; stage <= 59; ++stage)
        page->addCellSize(kPage, 0);
    // A cell without width adds no scrolling distance: the content stays 59 pages wide, so the
    // furthest offset is 59 - 1 = 58 pages. Asking for cell 100 stops there, and a negative index
    // stops at 0.
    page->addCellSize(0, 640);
    page->setViewCell(100, false, 0);
    EXPECT_FLOAT_EQ(page->getScrollSize().width, -58 * kPage);
    page->setViewCell(2, false, 0);
    EXPECT_EQ(page->getScrollSize(), engine::Size(-2 * kPage, 0));
    page->setViewCell(-5, false, 0);
    EXPECT_FLOAT_EQ(page->getScrollSize().width, 0);
}

TEST_F(ScrollNodeTest, CoastingWhoseMoveIsTakenAwayStopsAndSettles)
{
    makeStrip(5);
    strip->setViewCell(2, false, 0);
    // The release step of 20 is well over the tap limit of 4, so the strip coasts from about -220,
    // far from the end at -400.
    drag(90, { -20, -20 });
    ASSERT_TRUE(coasting());
    // The coasting movement is an action on the parent node, separate from the scheduled callback.
    // Removing only the action leaves the callback to find it gone, unschedule itself and send the
    // one end notice.
    strip->getParentNode()->stopActionByTag(GScrollNode::kCoastActionTag);
    driver.runFrames(2);
    EXPECT_FALSE(coasting());
    EXPECT_EQ(recorder.outcome(), std::vector<std::string> { "end" });
}

TEST_F(ScrollNodeTest, EmptyingTheStripStopsCoastingAndResetsTheOffset)
{
    makeStrip(5);
    strip->setViewCell(2, false, 0);
    drag(90, { -20, -20 });
    ASSERT_TRUE(coasting());
    strip->removeAllItem();
    // No frame runs between the removal and these checks, so the callback, the action and the
    // offset must all be cleared within the call itself.
    EXPECT_FALSE(coasting());
    EXPECT_EQ(strip->getScrollSize(), engine::Size(0, 0));
    EXPECT_EQ(strip->getParentNode()->runningActionCount(), 0U);
    EXPECT_EQ(strip->getCellCount(), 0);
}

TEST_F(ScrollNodeTest, TouchesTurnedOffMidDragSettleTheStrip)
{
    makeStrip(3);
    // The moves add 0, 10 and 3, leaving the strip stretched to 13 with the finger still down.
    drag(60, { 10, 10, 10 }, false);
    ASSERT_GT(offset(), 0);
    strip->enableTouch(false);
    EXPECT_EQ(recorder.outcome(), std::vector<std::string> { "first" });
    driver.touchEnded({ 90, 50 });
    driver.runSeconds(0.45);
    EXPECT_FLOAT_EQ(offset(), 0) << "bounced back although the finger was never lifted while listening";

    strip->enableTouch(true);
    recorder.notices.clear();
    strip->setViewCell(1, false, 0);
    // The offset goes from -100 to -110, within the range of -200 to 0, so nothing has to bounce
    // back.
    drag(60, { -10, -10 }, false);
    strip->enableTouch(false);
    EXPECT_EQ(recorder.outcome(), std::vector<std::string> { "end" }) << "inside the range: the owner snaps to a page";
    driver.touchEnded({ 40, 50 });
    EXPECT_EQ(recorder.outcome(), std::vector<std::string> { "end" }) << "the lifted finger does nothing more";
}

} // namespace
