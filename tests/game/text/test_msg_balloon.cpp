// The message balloon: where it stands on a zoomed parent, its tail, its lifetime, replacement,
// removal by a touch, the catalogue's queue, and the busy balloon of the play field.
#include "game/field/FieldTestSupport.h"

#include "engine/scene/Label.h"
#include "text/GMsgBalloon.h"
#include "text/GMsgCenter.h"

#include <gtest/gtest.h>

using namespace DenGame;

namespace {

// Puts an empty parent node into a running scene and loads the English balloon texts, so a test
// can show balloons on that node and change its scale. A balloon is found through its tag on the
// parent, so balloon() gives null once it has been removed, even if someone still holds the
// object.
class BalloonTest : public fieldtest::EngineTest {
protected:
    void SetUp() override
    {
        fieldtest::EngineTest::SetUp();
        setGameLanguage(kLanguageEnglish);
        GMsgCenter::getInstance()->loadMessageData("play_msg");
        auto scene = engine::Scene::create();
        parent = engine::Node::create();
        scene->addChild(parent);
        engine::Director::instance().runWithScene(scene);
        driver.runFrames(1);
    }
    void TearDown() override
    {
        GMsgCenter::release();
        fieldtest::EngineTest::TearDown();
    }

    GMsgBalloon* balloon() const { return parent->childByTag<GMsgBalloon>(GMsgBalloon::kTag); }
    // The balloon's box (without its tail) in the parent's space.
    engine::Rect boxInParent() const
    {
        // The balloon's origin is its centre, so its corners lie half a size away on each side.
        // Going through world space takes in both the balloon's own scale and the parent's: 200
        // points at scale 2 come out as 400 in the parent.
        const engine::Size size = balloon()->contentSize();
        const engine::Vec2 low = balloon()->convertToWorldSpace({ -size.width / 2, -size.height / 2 });
        const engine::Vec2 high = balloon()->convertToWorldSpace({ size.width / 2, size.height / 2 });
        const engine::Vec2 a = parent->convertToNodeSpace(low), b = parent->convertToNodeSpace(high);
        return { a, engine::Size(b.x - a.x, b.y - a.y) };
    }
    // The tail: the balloon's last child that is not the text.
    const engine::Sprite* tail() const
    {
        // Relies on child order: the tail has to be the last sprite added. The label comes after
        // it but is not a sprite, so the cast passes over it.
        const engine::Sprite* last = nullptr;
        for (const auto& child : balloon()->children())
            if (auto* sprite = dynamic_cast<const engine::Sprite*>(child.get()))
                last = sprite;
        return last;
    }
    void showP3(bool flip, float delay = 0, float duration = 2)
    {
        GMsgCenter::getInstance()->showBalloonMessage(
            parent.get(), { 200, 100 }, { 300, 200 }, flip, "play_msg", "p3", 24, engine::Color3B::black(), delay, duration);
    }

    engine::Ref<engine::Node> parent;
};

TEST_F(BalloonTest, KeepsItsSizeOnAZoomedParentAndStandsBesidePos)
{
    // The balloon undoes the parent's zoom with 1 / 0.5 = 2, so it keeps its size on screen.
    parent->setScale(0.5f);
    for (const bool flip : { false, true }) {
        showP3(flip);
        ASSERT_TRUE(balloon());
        EXPECT_FLOAT_EQ(balloon()->scale(), 2.0f) << "drawn at 1 / the parent's scale";
        const engine::Rect box = boxInParent();
        EXPECT_NEAR(box.size.width, 400, 0.01) << "200 points on screen are 400 in the half-size parent";
        // Pos fixes the edge the balloon grows from. Unflipped it covers x 300 to 700 in the
        // parent, flipped -100 to 300; in both cases its bottom edge is at y 200.
        EXPECT_NEAR(flip ? box.maxX() : box.minX(), 300, 0.01);
        EXPECT_NEAR(box.minY(), 200, 0.01);
        // The tail hangs under the bottom edge, near the end the balloon grows from.
        const float tailX = tail()->position().x;
        // These positions are in the balloon's own unscaled space, where the edges are at x -100
        // and 100 and the bottom at y -50. The tail is at x -70, 30 in from the left, or when
        // flipped at x 45, 55 in from the right; its y is -42.
        EXPECT_EQ(tail()->isFlippedX(), !flip);
        EXPECT_FLOAT_EQ(tailX, flip ? 100 - 55 : 30 - 100);
        EXPECT_FLOAT_EQ(tail()->position().y, 8 - 50);
    }
    parent->setScale(1.0f);
    // The scale is brought up to date while frames run, so one frame has to pass after the
    // parent's zoom changes.
    driver.runFrames(1);
    EXPECT_FLOAT_EQ(balloon()->scale(), 1.0f) << "follows the parent's zoom";
}

TEST_F(BalloonTest, ShowsItsTextCentredAndGoesAfterItsTime)
{
    int done = 0;
    auto queued = [&done](engine::Node*) { ++done; };
    auto owned = GMsgBalloon::create();
    owned->show(parent.get(), { 200, 100 }, { 0, 0 }, false, 10000021, std::string("Two\nlines"), 24,
        engine::Color3B::black(), 0.5f, 1.0f, queued);
    // The text is added last, above the slices and the tail, so it is the back of the child list.
    const auto* label = dynamic_cast<const engine::Label*>(balloon()->children().back().get());
    ASSERT_TRUE(label);
    EXPECT_EQ(label->string(), "Two\nlines");
    EXPECT_EQ(label->alignment(), engine::TextAlign::Center);
    EXPECT_EQ(label->position(), engine::Vec2(0, 0));
    EXPECT_EQ(balloon()->localZOrder(), 10000021);
    // Delay and duration add up to 1.5 s. The checks at 1.4 s and 1.6 s stand on either side of
    // that, and the callback comes once, with the removal.
    driver.runSeconds(1.4);
    EXPECT_TRUE(balloon()) << "delay + duration have not passed";
    driver.runSeconds(0.2);
    EXPECT_FALSE(balloon());
    EXPECT_EQ(done, 1);
}

TEST_F(BalloonTest, ASecondBalloonReplacesTheFirstAndATouchRemovesIt)
{
    showP3(false);
    GMsgBalloon* first = balloon();
    showP3(true);
    ASSERT_NE(balloon(), first);
    // The parent holds nothing but the balloon, so one child proves that the first was taken off
    // and not just covered.
    EXPECT_EQ(parent->children().size(), 1U);

    int done = 0;
    GMsgBalloon::create()->show(parent.get(), { 200, 100 }, { 0, 0 }, false, 1, std::string("x"), 24,
        engine::Color3B::black(), 0, 2, [&done](engine::Node*) { ++done; });
    driver.runFrames(1);
    // This event stands for the touch; the balloon reacts to it without another frame being run.
    sendGameEvent(EVT_CHANGE_FOCUS, parent.get());
    EXPECT_FALSE(balloon()) << "a touch on the field closes the balloon at once";
    // Longer than the 2 s lifetime, so a callback still pending would have come by now.
    driver.runSeconds(3);
    EXPECT_EQ(done, 0) << "a balloon closed by a touch calls nobody back";
}

TEST_F(BalloonTest, QueuedBalloonsShowOneAfterAnother)
{
    // The two balloons differ in width, 200 and 300, which tells the test which one is on screen.
    // The first is shown at once because nothing is ahead of it.
    GMsgCenter& catalogue = *GMsgCenter::getInstance();
    catalogue.addBalloonMessage(parent.get(), { 200, 100 }, { 0, 0 }, false, "play_msg", "p3", 24,
        engine::Color3B::black(), 0, 1);
    catalogue.addBalloonMessage(parent.get(), { 300, 100 }, { 0, 0 }, false, "play_msg", "p14", 24,
        engine::Color3B::black(), 0, 1);
    ASSERT_TRUE(balloon());
    EXPECT_EQ(balloon()->contentSize().width, 200);
    driver.runSeconds(1.1);
    ASSERT_TRUE(balloon()) << "the second follows when the first goes";
    EXPECT_EQ(balloon()->contentSize().width, 300);

    // Queued behind the p14 balloon, which still has about 0.9 s to go. clearQueue() therefore has
    // two things to do here: take p14 off the parent and forget p3.
    catalogue.addBalloonMessage(parent.get(), { 400, 100 }, { 0, 0 }, false, "play_msg", "p3", 24,
        engine::Color3B::black(), 0, 1);
    catalogue.clearQueue();
    EXPECT_FALSE(balloon()) << "clearing the queue takes the balloon on its parent away";
    driver.runSeconds(2);
    EXPECT_FALSE(balloon()) << "and nothing queued follows";
}

class BusyBalloonTest : public fieldtest::FieldTest {
protected:
    void TearDown() override
    {
        // The observer is static and its lambda refers to a vector local to the test, so it must
        // be taken out before a later test shows a text.
        GMsgCenter::setShownObserver({});
        GMsgCenter::release();
        fieldtest::FieldTest::TearDown();
    }
};

TEST_F(BusyBalloonTest, ATapWhileAnActionRunsShowsP3OverTheFox)
{
    setGameLanguage(kLanguageEnglish);
    GMsgCenter::getInstance()->loadMessageData("play_msg");
    std::vector<std::string> shown;
    GMsgCenter::setShownObserver(
        [&](const std::string&, const std::string& key, const std::string&, const std::string&) { shown.push_back(key); });
    openStageReady("field_walk.json");
    // A count of running actions above zero makes the field busy. The call is paired with
    // decreaseActionObject() at the end.
    field().increaseActionObject();
    const engine::Vec2 foxAt = fox()->position();
    const MRowcol foxCell = fox()->getCurrentRowcol();
    tapCell(0, 0);
    auto* busy = field().childByTag<GMsgBalloon>(GMsgBalloon::kTag);
    ASSERT_TRUE(busy);
    EXPECT_EQ(shown, std::vector<std::string> { "p3" });
    EXPECT_EQ(busy->contentSize(), engine::Size(160, 70));
    // The balloon is drawn at 1 / the field's scale, so half its 160 points is 80 / scale in field
    // units. Adding 40 puts its near edge 40 to the right of the fox. At scale 0.5 the centre
    // would be 40 + 160 = 200 away.
    EXPECT_NEAR(busy->position().x, foxAt.x + 40 + 80 / field().scale(), 0.01);
    driver.runSeconds(1.9);
    EXPECT_EQ(fox()->getCurrentRowcol().row, foxCell.row) << "the fox does not walk while an action runs";
    EXPECT_EQ(fox()->getCurrentRowcol().col, foxCell.col);
    EXPECT_FALSE(field().childByTag(GMsgBalloon::kTag)) << "gone after 1.8 s";
    field().decreaseActionObject();
}

} // namespace
