// The stage's frame and options view as the player meets them: the stage number, the option
// button that pauses the game, every button of the options view, the language confirmation, the
// back key over the view, the view after a failure, and the sand clock while an action runs.
#include "game/app/PlayerTestSupport.h"

#include "app/GGlobals.h"
#include "app/GameEvents.h"
#include "engine/store/KeyValueStore.h"
#include "field/GBaseField.h"
#include "field/GGameStage.h"
#include "scenes/GEndingScene.h"
#include "stage/FoxDeathInfo.h"
#include "text/GMsgCenter.h"
#include "ui/GOptionView.h"
#include "ui/GSandClock.h"
#include "ui/GSpriteButton.h"
#include "ui/GStageUi.h"

#include <algorithm>

namespace {

using namespace DenGame;

// 3 x 4 cells; the fox drops in at (2, 0) and the exit lies at (0, 3).
constexpr const char* kStage = "player_walk.json";
// The first idle lets the stage start, which enables the option button; the second lets the view
// finish opening before its buttons are pressed.
constexpr const char* kOpen = "idle\npress option\nidle\n";

engine::KeyValueStore& store() { return engine::KeyValueStore::instance(); }

class StageUiTest : public playertest::PlayerTest {
protected:
    // The language is global and decides which texts are logged, so each test starts from English.
    void SetUp() override
    {
        playertest::PlayerTest::SetUp();
        setGameLanguage(kLanguageEnglish);
    }
    // Tests here switch to Korean and may stop halfway at a failed ASSERT, so English is put back
    // here rather than at their end. Releasing GMsgCenter keeps its texts from the next test.
    void TearDown() override
    {
        playertest::PlayerTest::TearDown();
        setGameLanguage(kLanguageEnglish);
        GMsgCenter::release();
    }
    static GStageUi& ui() { return *dynamic_cast<GStageUi*>(g_stage->getUiLayer()); }
    // Looked up anew on each call, and null when no view is open. Don't keep the result across a
    // script that closes the view.
    static GOptionView* view() { return g_stage->childByTag<GOptionView>(GGameStage::kOptionViewTag); }
    // Counts by type instead of by tag, so two views on the stage at once show up as 2, where
    // childByTag() would return just one of them.
    static int optionViews()
    {
        const auto& children = g_stage->children();
        return static_cast<int>(std::count_if(children.begin(), children.end(),
            [](const auto& child) { return dynamic_cast<const GOptionView*>(child.get()) != nullptr; }));
    }
    // The death info lives on this function's stack, so a listener must not keep the pointer
    // beyond the event.
    static void die()
    {
        FoxDeathInfo death(kFoxDeathArrow, 45);
        sendGameEvent(EVT_FOX_DIE, &death);
    }
};

// --- The frame ------------------------------------------------------------------------------------

struct NumberCase {
    int level;
    const char* shown;
};

class StageNumberTest : public StageUiTest, public ::testing::WithParamInterface<NumberCase> { };

TEST_P(StageNumberTest, TheFrameShowsTheStageNumberInTwoDigitsAndEnablesTheOptionButtonAtTheStart)
{
    // The last argument is the stage number: 7 must be padded to "07", while 59 already has two
    // digits.
    ASSERT_TRUE(start(kStage, {}, 1, GetParam().level));
    EXPECT_EQ(ui().levelText(), GetParam().shown);
    ASSERT_NE(ui().optionButton(), nullptr);
    ASSERT_TRUE(play("idle"));
    EXPECT_TRUE(ui().optionButton()->isButtonEnabled());
}

INSTANTIATE_TEST_SUITE_P(Levels, StageNumberTest, ::testing::Values(NumberCase { 7, "07" }, NumberCase { 59, "59" }));

TEST_F(StageUiTest, TheTutorialsFrameHasNoOptionButtonAndNoNumber)
{
    ASSERT_TRUE(start(kStage));
    // This frame is never added to the stage. Its argument leaves out the option button and the
    // number, but the batch node with the frame's pictures is still made.
    auto frame = GStageUi::create(true);
    EXPECT_EQ(frame->optionButton(), nullptr);
    EXPECT_EQ(frame->levelText(), "");
    EXPECT_NE(frame->childByTag(GStageUi::kBatchTag), nullptr);
}

// --- The options view --------------------------------------------------------------------------------

TEST_F(StageUiTest, TheOptionButtonPausesTheGameUnderTheViewAndCloseResumesIt)
{
    ASSERT_TRUE(start(kStage));
    ASSERT_TRUE(play(kOpen));
    ASSERT_NE(view(), nullptr);
    EXPECT_FALSE(ui().optionButton()->isButtonEnabled());
    EXPECT_NE(g_stage->childByTag(GGameStage::kDimmingTag), nullptr);
    // The current language's button is disabled.
    EXPECT_FALSE(view()->mainButton(GOptionView::kEnglishTag)->isButtonEnabled());
    EXPECT_TRUE(view()->mainButton(GOptionView::kKoreanTag)->isButtonEnabled());
    // A tap on the board under the view walks nobody.
    ASSERT_TRUE(play("tap 2 3\nwait 0.5\npress opt-english\npress opt-close\nidle\ntap 2 3\nidle"));
    // After closing, the view and the dimming are gone and the option button works again; the last
    // tap then walks the fox to (2, 3).
    EXPECT_EQ(optionViews(), 0);
    EXPECT_EQ(g_stage->childByTag(GGameStage::kDimmingTag), nullptr);
    EXPECT_TRUE(ui().optionButton()->isButtonEnabled());
    // A press on a disabled button is logged with "disabled" and has no other effect.
    EXPECT_EQ(linesStartingWith("press opt-english"), std::vector<std::string> { "press opt-english disabled" });
    EXPECT_EQ(output().back(), "state fox=2,3 fox_state=1 result=playing items=none");
}

TEST_F(StageUiTest, RetryLaysTheStageOutAgain)
{
    ASSERT_TRUE(start(kStage));
    ASSERT_TRUE(play("idle\ntap 2 3\nidle"));
    ASSERT_TRUE(play("press option\nidle\npress opt-retry\nidle"));
    EXPECT_EQ(linesStartingWith("event EVT_RETRY_STAGE"), std::vector<std::string> { "event EVT_RETRY_STAGE -" });
    EXPECT_EQ(optionViews(), 0);
    EXPECT_TRUE(ui().optionButton()->isButtonEnabled());
    // The fox had walked to (2, 3); standing at (2, 0), where it drops in, shows that the stage
    // was laid out anew.
    EXPECT_EQ(output().back(), "state fox=2,0 fox_state=1 result=playing items=none");
}

TEST_F(StageUiTest, MapLeavesForTheChapterMap)
{
    ASSERT_TRUE(start(kStage));
    ASSERT_TRUE(play(std::string(kOpen) + "press opt-map\nuntil map"));
    EXPECT_EQ(linesStartingWith("event EVT_CHANGE_MAP").size(), 1u);
    EXPECT_EQ(linesStartingWith("scene map").size(), 1u);
}

TEST_F(StageUiTest, TheSoundSwitchIsStoredAndShown)
{
    ASSERT_TRUE(start(kStage));
    ASSERT_TRUE(play(std::string(kOpen) + "press opt-sound"));
    // The default given is the opposite of the expected value, so a switch that was never stored
    // fails the check. The same holds for the check after switching back.
    EXPECT_FALSE(store().getBool("sound_on", true));
    EXPECT_EQ(linesStartingWith("event EVT_SOUND_OFF").size(), 1u);
    ASSERT_TRUE(play("press opt-close\nidle\npress option\nidle"));
    // A new view shows the stored switch; switching again turns sound on.
    EXPECT_FALSE(GAVCenter::getInstance()->isSoundOn());
    ASSERT_TRUE(play("press opt-sound"));
    EXPECT_TRUE(store().getBool("sound_on", false));
    EXPECT_TRUE(GAVCenter::getInstance()->isSoundOn());
    // Still the one event from switching off: turning the sound on sends no EVT_SOUND_OFF.
    EXPECT_EQ(linesStartingWith("event EVT_SOUND_OFF").size(), 1u);
}

TEST_F(StageUiTest, TheLanguageSwitchesToKoreanAndBackAfterItsConfirmation)
{
    ASSERT_TRUE(start(kStage));
    // Cancelled: nothing changes and the buttons come back.
    ASSERT_TRUE(play(std::string(kOpen) + "press opt-korean\npress cancel"));
    // The press alone changes nothing; the switch waits for "ok".
    EXPECT_EQ(g_language, kLanguageEnglish);
    ASSERT_NE(view()->mainButton(GOptionView::kKoreanTag), nullptr);
    EXPECT_TRUE(view()->mainButton(GOptionView::kKoreanTag)->isButtonEnabled());
    // Confirmed: the language, its font folder and the stored key change, the view closes.
    ASSERT_TRUE(play("press opt-korean\npress ok\nidle"));
    EXPECT_EQ(g_language, kLanguageKorean);
    EXPECT_EQ(g_fontFolder, "kr");
    EXPECT_EQ(store().getInt("current_language", 0), kLanguageKorean);
    EXPECT_EQ(optionViews(), 0);
    EXPECT_TRUE(ui().optionButton()->isButtonEnabled());
    // The next question comes in Korean; back to English.
    ASSERT_TRUE(play("press option\nidle\npress opt-english\npress ok\nidle"));
    EXPECT_EQ(g_language, kLanguageEnglish);
    EXPECT_EQ(g_fontFolder, "en");
    EXPECT_EQ(store().getInt("current_language", 0), kLanguageEnglish);
    // The back key's own question, p12, is asked to see that other texts are in English again as
    // well.
    ASSERT_TRUE(play("back\npress cancel"));
    const auto questions = linesStartingWith("message play_msg p6 ");
    // Three language questions were asked: Korean cancelled, Korean confirmed, then English. Each
    // comes in the language in force before the switch, so the last is in Korean although it leads
    // to English. The ASSERT guards the indexing below.
    ASSERT_EQ(questions.size(), 3u);
    EXPECT_TRUE(questions[0].starts_with("message play_msg p6 en "));
    EXPECT_TRUE(questions[2].starts_with("message play_msg p6 kr "));
    EXPECT_EQ(linesStartingWith("message play_msg p12 en").size(), 1u);
}

TEST_F(StageUiTest, TheHiddenButtonsDoNotFireWhileTheLanguageConfirmationIsUp)
{
    ASSERT_TRUE(start(kStage));
    ASSERT_TRUE(play(kOpen));
    const engine::Node& retry = *view()->mainButton(GOptionView::kRetryTag);
    // The centre is taken while the view is at rest and its buttons are in place, because the same
    // window point is tapped again under the confirmation.
    const engine::Vec2 at = retry.convertToWorldSpace({ retry.contentSize().width / 2, retry.contentSize().height / 2 });
    // A drag that ends where it starts is a plain tap on a window point. The "tap" command takes a
    // cell of the board and "press" the name of a button, so neither would try what lies at this
    // spot.
    const std::string tapRetry = "drag " + std::to_string(int(at.x)) + " " + std::to_string(int(at.y)) + " "
        + std::to_string(int(at.x)) + " " + std::to_string(int(at.y));
    ASSERT_TRUE(play("press opt-russian\n" + tapRetry + "\nwait 0.5"));
    EXPECT_TRUE(linesStartingWith("event EVT_RETRY_STAGE").empty());
    EXPECT_NE(view(), nullptr);
    // Once the confirmation is cancelled the same tap retries.
    ASSERT_TRUE(play("press cancel\n" + tapRetry + "\nidle"));
    // Exactly one retry also proves that the point does hit the button, so the silence before came
    // from the confirmation and not from a tap that missed.
    EXPECT_EQ(linesStartingWith("event EVT_RETRY_STAGE").size(), 1u);
    EXPECT_EQ(g_language, kLanguageEnglish);
}

TEST_F(StageUiTest, AViewOpenedWhileTheLastOneLeavesIsAViewThatCloses)
{
    ASSERT_TRUE(start(kStage));
    // Waiting 0.1 s instead of idle opens the second view while the first is still on its way out.
    ASSERT_TRUE(play(std::string(kOpen) + "press opt-close\nwait 0.1\npress option\nidle"));
    ASSERT_NE(view(), nullptr);
    // view() must find the new view and not the leaving one, or "press opt-close" below would go
    // to a view that is already closing. By now the old one has gone, so one view is left.
    EXPECT_FALSE(view()->isClosing());
    EXPECT_EQ(optionViews(), 1);
    ASSERT_TRUE(play("press opt-close\nidle\ntap 2 3\nidle"));
    EXPECT_EQ(optionViews(), 0);
    EXPECT_EQ(output().back(), "state fox=2,3 fox_state=1 result=playing items=none");
}

TEST_F(StageUiTest, TheBackKeyOverTheViewShowsTheCreditsOnce)
{
    ASSERT_TRUE(start(kStage));
    ASSERT_TRUE(play(std::string(kOpen) + "back\nwait 0.5"));
    // Counts the stage's children by name, since a second credits node beside the first is what
    // must not appear.
    const auto credits = [] {
        const auto& children = g_stage->children();
        return std::count_if(children.begin(), children.end(),
            [](const auto& child) { return child->name() == GEndingScene::kCreditsName; });
    };
    EXPECT_EQ(credits(), 1);
    // The stage under the view is paused: its quit question waits until the view has closed.
    EXPECT_EQ(g_stage->childByTag(GBaseStage::kQuitDialogTag), nullptr);
    // Calls the handler directly, so the request arrives even if the credits on screen would keep
    // a touch from the button. It must not add a second credits node.
    view()->onTouchedOptionButton(nullptr, GOptionView::kCreditsTag);
    EXPECT_EQ(credits(), 1);
}

TEST_F(StageUiTest, AfterTheFailuresViewIsClosedTheOptionButtonStillLeadsToRetry)
{
    ASSERT_TRUE(start(kStage));
    ASSERT_TRUE(play("idle"));
    die();
    // Checked with no frame in between: the death turns the option button off at once, not when
    // the failure's view opens.
    EXPECT_FALSE(ui().optionButton()->isButtonEnabled());
    // The death plays out, then the failure notice and its view.
    ASSERT_TRUE(play("wait 5.5"));
    ASSERT_NE(view(), nullptr);
    ASSERT_TRUE(play("press opt-close\nidle"));
    EXPECT_EQ(optionViews(), 0);
    ASSERT_TRUE(play("press option\nidle\npress opt-retry\nidle\ntap 2 3\nidle"));
    // The log gets a "press option" line when the button is disabled, so an empty list means that
    // closing the failure's view had enabled it again.
    EXPECT_TRUE(linesStartingWith("press option").empty()) << "the option button was disabled";
    EXPECT_EQ(linesStartingWith("event EVT_RETRY_STAGE").size(), 1u);
    EXPECT_EQ(output().back(), "state fox=2,3 fox_state=1 result=playing items=none");
}

// --- The sand clock -------------------------------------------------------------------------------------

TEST_F(StageUiTest, TheSandClockTurnsWhileAnActionRunsAndComesBackInFullWhenAskedDuringItsFade)
{
    ASSERT_TRUE(start(kStage));
    ASSERT_TRUE(play("idle"));
    GBaseField& field = *g_stage->getFieldLayer();
    // Actions are counted, and each increase here has its decrease below. The first one brings up
    // the sand clock and turns the option button off in the same call.
    field.increaseActionObject();
    auto* clock = g_stage->childByName<GSandClock>(GSandClock::kName);
    ASSERT_NE(clock, nullptr);
    EXPECT_EQ(clock->localZOrder(), 10);
    EXPECT_FALSE(ui().optionButton()->isButtonEnabled());
    ASSERT_TRUE(play("wait 1.2"));
    EXPECT_NE(clock->rotation(), 0.0f);
    field.decreaseActionObject();
    EXPECT_TRUE(ui().optionButton()->isButtonEnabled());
    // 0.15 s into the fade the clock is dimmer but still on the stage, which is the moment the
    // next action has to meet.
    ASSERT_TRUE(play("wait 0.15"));
    EXPECT_LT(clock->opacity(), 255);
    field.increaseActionObject();
    // The fading clock is taken up again rather than joined by a second one, and it is back at
    // full opacity at once.
    EXPECT_EQ(g_stage->childByName<GSandClock>(GSandClock::kName), clock);
    EXPECT_EQ(clock->opacity(), 255);
    // One second is longer than the fade, which the last lines expect to be over within 0.5 s. If
    // the old fade were still running, the clock would be dimmed or gone by now.
    ASSERT_TRUE(play("wait 1"));
    EXPECT_EQ(g_stage->childByName<GSandClock>(GSandClock::kName), clock);
    EXPECT_EQ(clock->opacity(), 255);
    field.decreaseActionObject();
    ASSERT_TRUE(play("wait 0.5"));
    // Compared with null only, as the clock pointer from above must not be used once the clock has
    // left the stage.
    EXPECT_EQ(g_stage->childByName(GSandClock::kName), nullptr);
}

} // namespace
