// The sprite button on a running scene, driven by injected touches: what presses, ticks, fires
// and what reaches the listener beneath it.
#include "support/EngineFixture.h"

#include "engine/platform/headless/HeadlessDriver.h"
#include "engine/resource/DataFolder.h"
#include "engine/scene/Scene.h"
#include "text/GAVCenter.h"
#include "ui/GSpriteButton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace DenGame;
using engine::Vec2;

namespace {

// Builds one frame entry for the sheet. The 4 x 4 rectangle at x only has to differ from picture
// to picture, since the tests recognise a picture by its rectangle; the button's size of 100 x 50
// comes from sourceSize.
std::string frameEntry(const char* name, int x)
{
    return std::string("<key>") + name + "</key><dict><key>frame</key><string>{{" + std::to_string(x) +
        ",0},{4,4}}</string><key>offset</key><string>{0,0}</"
        "string><key>rotated</key><false/>"
        "<key>sourceSize</key><string>{100,50}</string></dict>";
}

// Three 100 x 50 pictures on the fixture texture.
const std::string kButtonSheet = std::string(R"(<?xml version="1.0" encoding="UTF-8"?><plist version="1.0"><dict>)") +
    "<key>frames</key><dict>" + frameEntry("btn_normal.png", 0) + frameEntry("btn_disabled.png", 4) +
    frameEntry("btn_other.png", 8) +
    "</dict><key>metadata</key><dict><key>format</key><integer>2</integer>"
    "<key>textureFileName</key><string>stage_objects.png</string>"
    "<key>size</key><string>{64,64}</string></dict></dict></plist>";

// The button covers x 250..350 and y 175..225 at scale 1.
constexpr Vec2 kCentre{300, 200};

class SpriteButtonTest : public ::testing::Test {
protected:
    // Runs once per suite, so once for the plain tests and once for the PressTable built on this
    // class. The data folder is set before the sheet that names a texture is added.
    static void SetUpTestSuite()
    {
        engine::DataFolder::setRoot(BRUSHTRAIL_TEST_FIXTURES);
        ASSERT_TRUE(engine::SpriteFrameCache::instance().addFramesFromText(kButtonSheet, "atlas/test_buttons.plist"));
    }

    // GAVCenter is released before and after each test because one of them switches the sound off,
    // and that must not reach the next.
    void SetUp() override
    {
        GAVCenter::release();

        auto below = engine::EventListenerTouchOneByOne::create();
        // Returning false claims nothing, so this listener only counts. A touch the button
        // swallows never gets here, which makes belowHeard the number of touches the button let
        // through.
        below->onTouchBegan = [this](const engine::Touch&) {
            ++belowHeard;
            return false;
        };
        director.eventDispatcher().addListener(below, 1);
        director.runWithScene(scene);
    }

    void TearDown() override
    {
        director.reset();
        GAVCenter::release();
    }

    // The scene keeps the button alive, so the returned pointer is good only while the button is
    // its child or the test holds a Ref of its own. Tag 7 is the one the callback is expected to
    // report.
    GSpriteButton* addButton(const std::string& disabledFrame = {})
    {
        auto button = GSpriteButton::create("btn_normal.png", disabledFrame);
        EXPECT_TRUE(button);
        button->setPosition(kCentre);
        button->setCallback([this](engine::Node* sender, int tag) { fired.push_back({sender, tag}); });
        scene->addChild(button, 0, 7);
        return button.get();
    }

    // The comparison adds 1 for a play of the tick sound and 0 for other sounds.
    [[nodiscard]] int ticks() const
    {
        int count = 0;
        for (const auto& call : audio->calls(engine::RecordingAudioBackend::Op::Play))
            count += call.file == "sounds/button_tick.mp3";
        return count;
    }

    static engine::Rect frameRect(const GSpriteButton& button) { return button.spriteFrame().rect; }

    struct Fired {
        engine::Node* sender;
        int tag;
    };

private:
    // Stays above the members below: members are built in the order they are declared, and audio
    // takes its pointer from here.
    support::EngineServices m_services;

protected:
    engine::Director& director = engine::Director::instance();
    engine::HeadlessDriver driver;
    engine::Ref<engine::Scene> scene = engine::Scene::create();
    engine::RecordingAudioBackend* audio = m_services.audio();
    std::vector<Fired> fired;
    int belowHeard = 0;
};

// One row of the press table: the button's settings, the path of one touch, and what must have
// happened after it. Rows are filled by position, so a change in the order of the fields needs the
// same change in kPresses.
struct PressCase {
    const char* name;
    bool enabled;
    bool pressScaling;
    std::uint8_t opacity;
    Vec2 began;
    std::vector<Vec2> moves;
    Vec2 ended;
    float scaleBeforeRelease;
    int fired;
    int ticks;
    int belowHeard;
};

// GoogleTest finds this by its argument type and prints a row by its name instead of its bytes.
void PrintTo(const PressCase& c, std::ostream* out) { *out << c.name; }

class PressTable : public SpriteButtonTest, public ::testing::WithParamInterface<PressCase> { };

TEST_P(PressTable, TouchPressesTicksFiresAndSwallows)
{
    const PressCase& c = GetParam();
    GSpriteButton* button = addButton();
    button->enableButton(c.enabled);
    button->setPressScaling(c.pressScaling);
    button->setOpacity(c.opacity);
    driver.runFrames(1);

    driver.touchBegan(c.began);
    // A frame runs before each move but none after the last, so the scale checked next is the one
    // the move itself set, not the end of an animation.
    for (Vec2 to : c.moves) {
        driver.runFrames(1);
        driver.touchMoved(to);
    }
    EXPECT_FLOAT_EQ(button->scaleX(), c.scaleBeforeRelease);
    driver.touchEnded(c.ended);

    // Whatever the touch did, the button must be back at full size in both directions once it is
    // released.
    EXPECT_FLOAT_EQ(button->scaleX(), 1.0f);
    EXPECT_FLOAT_EQ(button->scaleY(), 1.0f);
    ASSERT_EQ(int(fired.size()), c.fired);
    for (const Fired& f : fired) {
        EXPECT_EQ(f.sender, button);
        EXPECT_EQ(f.tag, 7);
    }
    // The tick belongs to the press, not to the firing: a touch that slides off and fires nothing
    // has still ticked once, and sliding back adds no second tick.
    EXPECT_EQ(ticks(), c.ticks);
    EXPECT_EQ(belowHeard, c.belowHeard);
}

// 3 % of the width past the right edge lies inside the 10 % margin of the pressed button (scale
// 0.9 about its centre) but outside the button at scale 1; 20 % lies outside both.
constexpr Vec2 kJustOff{353, 200};
// Pressed, the button is 90 wide and ends at x 345; a tenth of its width more reaches about 354.
// So 353 keeps it pressed and 370 lets it go.
constexpr Vec2 kFarOff{370, 200};

// Firing is judged at full size: a release at (350, 225) fires although the pressed button ends at
// (345, 222.5), while one at x 353 does not. A disabled button still swallows the touch, so the
// listener beneath hears 0; a transparent one lets it through, so it hears 1.
const PressCase kPresses[] = {
    {"TapOnTheCentreFires", true, true, 255, kCentre, {}, kCentre, 0.9f, 1, 1, 0},
    {"TapOnTheCornerFires", true, true, 255, {350, 225}, {}, {350, 225}, 0.9f, 1, 1, 0},
    {"SlightlyOffStaysPressedButDoesNotFire", true, true, 255, kCentre, {kJustOff}, kJustOff, 0.9f, 0, 1, 0},
    {"FurtherOffLetsGo", true, true, 255, kCentre, {kJustOff, kFarOff}, kFarOff, 1.0f, 0, 1, 0},
    {"SlidingBackPressesAgainAndFires", true, true, 255, kCentre, {kFarOff, {320, 210}}, {320, 210}, 0.9f, 1, 1, 0},
    {"TouchBeganBesideIsNotTaken", true, true, 255, {240, 200}, {kCentre}, kCentre, 1.0f, 0, 0, 1},
    {"TransparentButtonIgnoresTouches", true, true, 0, kCentre, {}, kCentre, 1.0f, 0, 0, 1},
    {"DisabledButtonSwallowsSilently", false, true, 255, kCentre, {kFarOff, kCentre}, kCentre, 1.0f, 0, 0, 0},
    {"WithoutPressScalingItKeepsItsSize", true, false, 255, kCentre, {{310, 190}}, kCentre, 1.0f, 1, 1, 0},
    {"WithoutPressScalingThereIsNoMargin", true, false, 255, kCentre, {kJustOff}, kJustOff, 1.0f, 0, 1, 0},
};

// The row's name becomes part of the test's name, so it must be unique and made of letters, digits
// and underscores only.
INSTANTIATE_TEST_SUITE_P(SpriteButton, PressTable, ::testing::ValuesIn(kPresses),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(SpriteButtonTest, DisabledFrameIsShownWhileDisabled)
{
    GSpriteButton* button = addButton("btn_disabled.png");
    const engine::Rect normal = frameRect(*button);

    button->enableButton(false);
    EXPECT_EQ(frameRect(*button), engine::SpriteFrameCache::instance().frame("btn_disabled.png")->rect);
    button->enableButton(true);
    EXPECT_EQ(frameRect(*button), normal);
}

TEST_F(SpriteButtonTest, WithoutDisabledFrameThePictureStays)
{
    GSpriteButton* button = addButton();
    const engine::Rect normal = frameRect(*button);
    button->enableButton(false);
    EXPECT_EQ(frameRect(*button), normal);
}

TEST_F(SpriteButtonTest, EnablingAnEnabledButtonChangesNothing)
{
    GSpriteButton* button = addButton("btn_disabled.png");
    button->changeSprite("btn_other.png");
    const engine::Rect other = frameRect(*button);

    // Enabling an enabled button must not reset its picture, or btn_other.png would be lost here.
    // A real change does reset it: after disabling and enabling, btn_normal.png from create() is
    // back, and the repeated disabling in between must not alter that.
    button->enableButton(true);
    EXPECT_EQ(frameRect(*button), other);
    button->enableButton(false);
    button->enableButton(false);
    button->enableButton(true);
    EXPECT_EQ(frameRect(*button), engine::SpriteFrameCache::instance().frame("btn_normal.png")->rect);
}

TEST_F(SpriteButtonTest, UnknownFrameMakesNoButton)
{
    // An unknown or empty frame name gives a null Ref, so callers have to check the result of
    // create().
    EXPECT_FALSE(GSpriteButton::create("no_such_button.png"));
    EXPECT_FALSE(GSpriteButton::create(""));
}

TEST_F(SpriteButtonTest, SoundOffSilencesTheTick)
{
    addButton();
    GAVCenter::getInstance()->soundOff();
    driver.tap(kCentre);
    EXPECT_EQ(ticks(), 0);
    EXPECT_EQ(fired.size(), 1u);
}

TEST_F(SpriteButtonTest, CallbackMayRemoveTheButton)
{
    GSpriteButton* button = addButton();
    // The callback takes the button out of the scene while its own touch is still being handled.
    // After the first tap the local pointer must not be used again; the second tap finds no button
    // and goes to the listener beneath.
    button->setCallback([this](engine::Node* sender, int tag) {
        fired.push_back({sender, tag});
        sender->removeFromParent();
    });
    driver.tap(kCentre);
    EXPECT_EQ(fired.size(), 1u);
    EXPECT_TRUE(scene->children().empty());

    driver.tap(kCentre);
    EXPECT_EQ(fired.size(), 1u);
    EXPECT_EQ(belowHeard, 1);
}

TEST_F(SpriteButtonTest, ListensOnlyWhileOnStage)
{
    // This Ref keeps the button alive while it has no parent. Off the scene it hears nothing and
    // the tap goes beneath; added again, it fires with the callback it already had.
    engine::Ref<GSpriteButton> button(addButton());
    button->removeFromParent(false);
    driver.tap(kCentre);
    EXPECT_EQ(belowHeard, 1);

    scene->addChild(button);
    driver.tap(kCentre);
    EXPECT_EQ(belowHeard, 1);
    EXPECT_EQ(fired.size(), 1u);
}

TEST_F(SpriteButtonTest, DisabledMidPressDoesNotStayShrunkOrFire)
{
    GSpriteButton* button = addButton();
    driver.touchBegan(kCentre);
    // The release below proves something only if the button really was pressed, hence the ASSERT.
    ASSERT_FLOAT_EQ(button->scaleX(), 0.9f);
    button->enableButton(false);
    driver.touchEnded(kCentre);
    EXPECT_FLOAT_EQ(button->scaleX(), 1.0f);
    EXPECT_TRUE(fired.empty());
}

TEST_F(SpriteButtonTest, CancelledTouchLetsGoWithoutFiring)
{
    GSpriteButton* button = addButton();
    driver.touchBegan(kCentre);
    driver.touchCancelled(kCentre);
    EXPECT_FLOAT_EQ(button->scaleX(), 1.0f);
    EXPECT_TRUE(fired.empty());
}

TEST_F(SpriteButtonTest, ButtonShrunkToNothingIsNotHit)
{
    GSpriteButton* button = addButton();
    button->setScale(0);
    // At scale 0 a window point has no matching point on the button. (10, 10) and (50, 25) lie
    // inside its own 100 x 50 rectangle, so they would hit if window coordinates were taken for
    // the button's own.
    for (Vec2 at : {kCentre, Vec2{10, 10}, Vec2{50, 25}})
        driver.tap(at);
    EXPECT_TRUE(fired.empty());
    EXPECT_EQ(belowHeard, 3);
}

TEST_F(SpriteButtonTest, HitTestFollowsTheParentsTransform)
{
    auto parent = engine::Node::create();
    parent->setPosition(100, 0);
    parent->setScale(0.5f);
    scene->addChild(parent);
    auto button = GSpriteButton::create("btn_normal.png");
    button->setPosition(kCentre);
    button->setCallback([this](engine::Node* sender, int tag) { fired.push_back({sender, tag}); });
    parent->addChild(button);

    // In the world the button covers x 225..275 and y 87.5..112.5.
    driver.tap({270, 110});
    // The button's centre lands at 100 + 0.5 * 300 = 250 and 0.5 * 200 = 100. (300, 200) is its
    // position inside the parent, so a hit test that left the parent out would wrongly fire here.
    driver.tap({300, 200});
    EXPECT_EQ(fired.size(), 1u);
    EXPECT_EQ(belowHeard, 1);
}

} // namespace
