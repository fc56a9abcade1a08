// What follows play on a normal stage, as a player meets it through the headless player: the
// clear (once, never for a dying fox) and the progress and trophies it records, the ending hand-
// over of the last level, the pickup countdowns and the retry, and the back key's quit dialog.
#include "PlayerTestSupport.h"

#include "engine/scene/BitmapLabel.h"
#include "engine/scene/Label.h"
#include "engine/store/KeyValueStore.h"
#include "field/GGameStage.h"
#include "obstacles/GMulticellHigher.h"
#include "scenes/GEndingScene.h"
#include "stage/FoxDeathInfo.h"
#include "stage/GHigher.h"

#include <algorithm>
#include <map>

namespace {

using playertest::PlayerTest;
using namespace DenGame;

// Unless a test says otherwise, the fox enters this stage on cell 2,0 and its exit is 0,3. Tests
// also play it under other chapter and level numbers, so a check on trophies or on the ending
// depends on those arguments and not on the file.
constexpr const char* kStage = "player_walk.json";
// The first idle lets the entrance finish before the tap, and the last one lets the walk and the
// clear it triggers happen before play() returns.
constexpr const char* kWalkToExit = "idle\ntap 0 3\nidle\n";
// The failure offers the options view, with its retry, after the death.
constexpr const char* kRetryAfterDeath = "wait 5.5\npress opt-retry\nidle\n";

// The store is one shared instance, so values a test puts in before start() are the ones the stage
// then finds.
engine::KeyValueStore& store()
{
    return engine::KeyValueStore::instance();
}

// Use it while a normal stage is running. Once the map or the ending has taken over, g_stage is
// null and the dereference would be undefined behaviour.
GGameStage& stage()
{
    return *dynamic_cast<GGameStage*>(g_stage);
}

// Counts direct children with the tag. childByTag yields a single node, so it could not tell one
// counter or dialog from two stacked ones.
int childrenTagged(int tag)
{
    const auto& children = g_stage->children();
    return static_cast<int>(std::count_if(children.begin(), children.end(), [tag](const auto& c) { return c->tag() == tag; }));
}

class StageFlowTest : public PlayerTest {
protected:
    // Counts the Play calls in the recorded audio log whose file name matches exactly, so a sound
    // started twice shows up as 2.
    [[nodiscard]] int timesPlayed(const std::string& file) const
    {
        int times = 0;
        for (const auto& call : audio->calls(engine::RecordingAudioBackend::Op::Play))
            times += call.file == file ? 1 : 0;
        return times;
    }
    // Raises the death event directly, with no hazard needed in the fixture. The info is a local,
    // so its address is valid just until sendGameEvent returns.
    static void die(unsigned int kind)
    {
        FoxDeathInfo death(kind, 45);
        sendGameEvent(EVT_FOX_DIE, &death);
    }
    // Passes the address of the by-value parameter, so handlers must read the seconds during the
    // call. The tests check the counters right after it and so rely on the event being handled
    // before it returns.
    static void pickUp(std::string_view event, unsigned int seconds)
    {
        sendGameEvent(event, &seconds);
    }
};

// --- The end of a walk on the exit ---------------------------------------------------------------

struct ExitTapCase {
    const char* name;
    const char* fixture;
    const char* script;
    // The player's last output line, compared whole: cell, fox state, result and items.
    const char* state;
};

// GoogleTest finds this overload by argument lookup and prints the case's name in failures in
// place of its raw bytes. The PrintTo overloads below do the same for their cases.
void PrintTo(const ExitTapCase& c, std::ostream* out)
{
    *out << c.name;
}

class ExitTapTest : public StageFlowTest, public ::testing::WithParamInterface<ExitTapCase> { };

// The fox walks to a far cell past the exit; the exit is tapped again while it steps onto it.
TEST_P(ExitTapTest, ATapOnTheExitDuringTheStepOntoItClears)
{
    ASSERT_TRUE(start(GetParam().fixture));
    ASSERT_TRUE(play(GetParam().script));
    // The first tap aims at 0,0, beyond the exit. Ending on the exit cell shows that the second
    // tap replaced that target while the step was under way; without it the fox would be expected
    // to walk on.
    EXPECT_EQ(output().back(), GetParam().state);
    // The exit is both stepped on and tapped, which must still give a single clear.
    EXPECT_EQ(linesStartingWith("event EVT_CLEAR_GAME").size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Walks, ExitTapTest,
    ::testing::Values(
        // The exit is the corner where the first straight run ends.
        ExitTapCase { "ExitAtTheCorner", "fox_corner_exit.json", "idle\ntap 0 0\nwait 0.6\ntap 0 3\nidle",
            "state fox=0,3 fox_state=8 result=cleared items=none" },
        // The exit lies inside a straight run.
        ExitTapCase { "ExitMidRun", "fox_row_exit.json", "idle\ntap 0 0\nwait 0.6\ntap 0 1\nidle",
            "state fox=0,1 fox_state=8 result=cleared items=none" }),
    [](const auto& test) { return std::string(test.param.name); });

// --- Progress and trophies of a clear ------------------------------------------------------------

struct ProgressCase {
    const char* name;
    std::map<std::string, int> before;
    int newclear;
    // The complete set of progress keys expected afterwards. A key left out here must be gone from
    // the store, not merely zero.
    std::map<std::string, int> after;
};

void PrintTo(const ProgressCase& c, std::ostream* out)
{
    *out << c.name;
}

class ProgressOnClearTest : public StageFlowTest, public ::testing::WithParamInterface<ProgressCase> { };

TEST_P(ProgressOnClearTest, RecordsTheClear)
{
    // Seeded before start(), so the progress is in place before the stage loads.
    for (const auto& [key, value] : GetParam().before)
        store().setInt(key, value);
    ASSERT_TRUE(start(kStage));
    ASSERT_TRUE(play(kWalkToExit));
    EXPECT_EQ(g_newclear, GetParam().newclear);
    std::map<std::string, int> after;
    // Collects every key with either prefix, so the comparison of whole maps also catches a stray
    // key that a lookup of the expected ones would miss.
    for (const std::string& key : store().keys())
        if (key.starts_with("clear_level") || key.starts_with("giveup_level"))
            after[key] = store().getInt(key, 0);
    EXPECT_EQ(after, GetParam().after);
}

// The stage is played as level 1. With nothing stored, clear_level becomes 1 and g_newclear is 1.
// With 5 stored, the replay leaves 5 and gives 0. With giveup_level_1 also stored, that key is
// erased, clear_level stays 5 and g_newclear is 2.
INSTANTIATE_TEST_SUITE_P(Clears, ProgressOnClearTest,
    ::testing::Values(ProgressCase { "FirstClear", {}, 1, { { "clear_level", 1 } } },
        ProgressCase { "Replay", { { "clear_level", 5 } }, 0, { { "clear_level", 5 } } },
        ProgressCase { "SkippedStage", { { "clear_level", 5 }, { "giveup_level_1", 1 } }, 2,
            { { "clear_level", 5 } } }),
    [](const auto& test) { return std::string(test.param.name); });

struct LevelTrophyCase {
    const char* name;
    int chapter;
    int level;
    // A trophy key stored before, with its value.
    const char* key;
    int value;
    // The trophy lines expected in the output, in order; an empty list means that none may appear.
    std::vector<std::string> trophies;
};

void PrintTo(const LevelTrophyCase& c, std::ostream* out)
{
    *out << c.name;
}

class LevelTrophyTest : public StageFlowTest, public ::testing::WithParamInterface<LevelTrophyCase> { };

TEST_P(LevelTrophyTest, AwardsTheTrophyOfTheLevelOnlyFromZero)
{
    const LevelTrophyCase& c = GetParam();
    // A null key stands for a player without the trophy, and the value is then ignored.
    if (c.key)
        store().setInt(c.key, c.value);
    ASSERT_TRUE(start(kStage, {}, c.chapter, c.level));
    ASSERT_TRUE(play(kWalkToExit));
    EXPECT_EQ(linesStartingWith("trophy "), c.trophies);
    if (c.key) {
        EXPECT_EQ(store().getInt(c.key, 0), c.value) << "a trophy won before keeps its value";
    }
}

// Keys count from one and trophies from zero: trophy 0 is stored under trophies1. A stored 1 or 2
// both block the award, so any of these non-zero values counts as won. Level 14 of chapter 2 gives
// nothing, which shows that the chapter matters as well as the level.
INSTANTIATE_TEST_SUITE_P(Levels, LevelTrophyTest,
    ::testing::Values(LevelTrophyCase { "Level14", 1, 14, nullptr, 0, { "trophy 0" } },
        LevelTrophyCase { "Level14SeenBefore", 1, 14, "trophies1", 2, {} },
        LevelTrophyCase { "Level14NotSeenYet", 1, 14, "trophies1", 1, {} },
        LevelTrophyCase { "Level22", 1, 22, nullptr, 0, { "trophy 1" } },
        LevelTrophyCase { "Level43", 1, 43, nullptr, 0, { "trophy 4" } },
        LevelTrophyCase { "LastLevel", 1, 59, nullptr, 0, { "trophy 5" } },
        LevelTrophyCase { "ExtraChapterLevel14", 2, 14, nullptr, 0, {} },
        LevelTrophyCase { "OtherLevel", 1, 13, nullptr, 0, {} }),
    [](const auto& test) { return std::string(test.param.name); });

// --- One outcome per play ------------------------------------------------------------------------

TEST_F(StageFlowTest, TheClearRunsOnce)
{
    ASSERT_TRUE(start(kStage));
    ASSERT_TRUE(play(kWalkToExit));
    // The walk has already cleared the stage, so this second event must change nothing. The wait
    // then gives a wrongly repeated sequence time to show itself.
    sendGameEvent(EVT_CLEAR_GAME);
    ASSERT_TRUE(play("wait 2.5"));
    EXPECT_EQ(timesPlayed("sounds/applause.mp3"), 1);
    EXPECT_EQ(timesPlayed("sounds/stage_clear_fanfare.mp3"), 1);
    EXPECT_TRUE(g_stage->childByName("shout_fox")) << "the clear sequence shows";
    // Counted by hand because childByName would be satisfied by the first fox and hide a second.
    int foxes = 0;
    for (const auto& child : g_stage->children())
        foxes += child->name() == "shout_fox" ? 1 : 0;
    EXPECT_EQ(foxes, 1);
}

TEST_F(StageFlowTest, ADyingFoxIsNeverCleared)
{
    ASSERT_TRUE(start(kStage));
    ASSERT_TRUE(play("idle"));
    die(kFoxDeathStoneBlock);
    sendGameEvent(EVT_CLEAR_GAME);
    // As long as the wait in the test of a normal clear, where the shouting fox is on the stage by
    // this point. Its absence here therefore means that no sequence began, not that it is still to
    // come.
    ASSERT_TRUE(play("wait 2.5"));
    EXPECT_EQ(timesPlayed("sounds/applause.mp3"), 0);
    EXPECT_FALSE(store().contains("clear_level"));
    EXPECT_FALSE(g_stage->childByName("shout_fox"));
    EXPECT_EQ(output().back(), "state fox=2,0 fox_state=7 result=died:3 items=none");
}

TEST_F(StageFlowTest, AClearLeadsBackToTheMapAfterEightSeconds)
{
    ASSERT_TRUE(start(kStage));
    ASSERT_TRUE(play(kWalkToExit));
    // Half a second short of the change of scene, so the stage, its fox and the dimming can still
    // be inspected.
    ASSERT_TRUE(play("wait 7.5"));
    EXPECT_TRUE(g_stage->childByTag(GGameStage::kClearBandsTag));
    EXPECT_EQ(g_stage->childByTag(GGameStage::kDimmingTag)->opacity(), 140);
    EXPECT_EQ(g_fox->getState(), GFox::kStateCheering);
    EXPECT_TRUE(linesStartingWith("scene map").empty());
    // Carries the clock well past the eighth second, to 11.5 s, which leaves room for the change
    // of scene. From here on g_fox is null and must not be dereferenced.
    ASSERT_TRUE(play("wait 4\nidle"));
    EXPECT_EQ(linesStartingWith("scene map"), std::vector<std::string> { "scene map:1" }) << "back on the chapter map";
    EXPECT_EQ(g_fox, nullptr);
}

// Any stage file played as the main chapter's last level: no altar, yet the ending plays out.
TEST_F(StageFlowTest, TheLastLevelWithoutAnAltarStillEnds)
{
    ASSERT_TRUE(start(kStage, {}, 1, 59));
    ASSERT_TRUE(play(kWalkToExit));
    ASSERT_TRUE(play("wait 5.5"));
    EXPECT_TRUE(g_stage->childByTag(GGameStage::kCrystalTag)) << "the crystal of the ending";
    EXPECT_FALSE(g_stage->childByName("shout_fox")) << "no clear sequence on the last level";
    // The ending scene takes over 14.9 s after the clear, through a 2 s fade.
    ASSERT_TRUE(play("wait 12"));
    // Asked of the director because g_stage no longer exists once the ending runs.
    const engine::Scene* running = engine::Director::instance().runningScene();
    ASSERT_TRUE(running);
    EXPECT_TRUE(running->childByTag<GEndingScene>(GEndingScene::kLayerTag));
    EXPECT_EQ(g_stage, nullptr);
}

// --- Pickup countdowns ---------------------------------------------------------------------------

TEST_F(StageFlowTest, ASecondSpeedupAddsToTheSecondsLeft)
{
    ASSERT_TRUE(start(kStage));
    ASSERT_TRUE(play("idle"));
    pickUp(EVT_GET_SPEEDUP, 10);
    EXPECT_TRUE(g_stage->childByName("speedup"));
    EXPECT_EQ(g_stage->childByTag<engine::BitmapLabel>(GGameStage::kSpeedupCounterTag)->string(), "0:10");
    // The extra 0.05 s puts the check just after the sixth tick and not on its edge: 10 - 6 leaves
    // 4.
    ASSERT_TRUE(play("wait 6.05"));
    EXPECT_EQ(stage().getSpeedupSeconds(), 4);
    // The new seconds are added to the 4 left, giving 9. A restart would show 0:05, and keeping
    // the larger value would show 0:05 too.
    pickUp(EVT_GET_SPEEDUP, 5);
    EXPECT_EQ(g_stage->childByTag<engine::BitmapLabel>(GGameStage::kSpeedupCounterTag)->string(), "0:09");
    // The existing counter is updated in place; a second label would be drawn over the first.
    EXPECT_EQ(childrenTagged(GGameStage::kSpeedupCounterTag), 1);
    // Six more ticks take 9 down to 3, the first value in the red range. The 3 s wait further down
    // then runs it out and removes both icon and counter.
    ASSERT_TRUE(play("wait 6"));
    const auto* counter = g_stage->childByTag<engine::BitmapLabel>(GGameStage::kSpeedupCounterTag);
    ASSERT_TRUE(counter);
    EXPECT_EQ(counter->string(), "0:03");
    EXPECT_EQ(counter->color(), engine::Color3B(244, 20, 78)) << "the last three seconds blink in red";
    ASSERT_TRUE(play("wait 3"));
    EXPECT_FALSE(g_stage->childByName("speedup"));
    EXPECT_FALSE(g_stage->childByTag(GGameStage::kSpeedupCounterTag));
    EXPECT_EQ(linesStartingWith("trophy "), std::vector<std::string> { "trophy 3" }) << "the sprinter, once";
}

// A pickup of zero seconds must leave no timer, no icon and no remaining time behind.
TEST_F(StageFlowTest, NoSecondsLeftStartNoCountdown)
{
    ASSERT_TRUE(start(kStage));
    ASSERT_TRUE(play("idle"));
    pickUp(EVT_GET_GHOSTING, 0);
    EXPECT_FALSE(g_stage->isScheduled("ghosting_countdown"));
    EXPECT_FALSE(g_stage->childByName("ghosting"));
    EXPECT_EQ(stage().getGhostSeconds(), 0);
}

TEST_F(StageFlowTest, RetryLeavesNoCountdownRunning)
{
    ASSERT_TRUE(start(kStage));
    ASSERT_TRUE(play("idle"));
    // Both last 20 s, far longer than the 5.5 s before the retry, so neither could have run out by
    // itself. If they are gone afterwards, they were stopped.
    pickUp(EVT_GET_SPEEDUP, 20);
    pickUp(EVT_GET_GHOSTING, 20);
    die(kFoxDeathArrow);
    ASSERT_TRUE(play(kRetryAfterDeath));
    // Fatal on purpose: if the retry button was not hit, the checks below would be looking at the
    // old attempt.
    ASSERT_EQ(linesStartingWith("event EVT_RETRY_STAGE").size(), 1u);
    EXPECT_FALSE(g_stage->isScheduled("speedup_countdown"));
    EXPECT_FALSE(g_stage->isScheduled("ghosting_countdown"));
    EXPECT_FALSE(g_stage->childByName("speedup"));
    EXPECT_FALSE(g_stage->childByTag(GGameStage::kGhostCounterTag));

    // A pickup after the retry counts from its own duration.
    pickUp(EVT_GET_GHOSTING, 3);
    // Seconds left over from the first attempt would be added to the 3, as with a second speedup,
    // and give a larger number.
    EXPECT_EQ(stage().getGhostSeconds(), 3);
    // Two ticks take 3 down to 1, and the next second ends the ghosting.
    ASSERT_TRUE(play("wait 2.05"));
    EXPECT_EQ(stage().getGhostSeconds(), 1);
    ASSERT_TRUE(play("wait 1"));
    EXPECT_FALSE(g_stage->childByName("ghosting"));
    EXPECT_EQ(output().back(), "state fox=2,0 fox_state=1 result=playing items=none");
}

// --- The back key ----------------------------------------------------------------------------------

TEST_F(StageFlowTest, TheQuitDialogComesOnceAndItsButtonsCloseItOrEndTheGame)
{
    ASSERT_TRUE(start(kStage));
    // The second press comes while the dialog is open and must not stack another one.
    ASSERT_TRUE(play("idle\nback\nback"));
    EXPECT_EQ(childrenTagged(GBaseStage::kQuitDialogTag), 1);
    // Cancel, right of the dialog's middle.
    ASSERT_TRUE(play("drag 648 245 648 245\nwait 0.1"));
    EXPECT_EQ(childrenTagged(GBaseStage::kQuitDialogTag), 0);
    EXPECT_FALSE(engine::Director::instance().hasEnded());
    // OK, left of it, ends the game; nothing after it reaches the game.
    ASSERT_TRUE(play("back\ndrag 488 245 488 245\ntap 2 3\nidle"));
    EXPECT_TRUE(engine::Director::instance().hasEnded());
    EXPECT_EQ(output().back(), "state fox=2,0 fox_state=1 result=playing items=none");
    // The dialog's message appears once for the double press and once for the reopening. A third
    // would mean that the ignored press had built a dialog after all.
    EXPECT_EQ(linesStartingWith("message play_msg p12").size(), 2u);
}

} // namespace

// --- Treasure chests -----------------------------------------------------------------------------

namespace {

// Row 0 has a chest on 0,2 giving 7 seconds of speedup, and another on the exit, 0,0, giving 4
// seconds of ghosting.
constexpr const char* kChests = "chest_row.json";

TEST_F(StageFlowTest, AChestStandsRaisedAndSmallerOnItsCell)
{
    ASSERT_TRUE(start(kChests));
    const auto* chest = dynamic_cast<const GHigher*>(GStageInfoCenter::getInstance()->getMapData(0, 2).highObject);
    ASSERT_TRUE(chest);
    // Asks for the cell's position with the chest's own anchor point, so the difference in y is
    // the raise alone.
    const engine::Vec2 plain = GStageInfoCenter::getInstance()->getMapPosition(0, 2, chest->anchorPoint());
    EXPECT_NEAR(chest->position().y, plain.y + 30, 0.01) << "20 on the cell and 10 more on entering";
    EXPECT_FLOAT_EQ(chest->scale(), 0.65f);
}

TEST_F(StageFlowTest, AChestIsCollectedInPassing)
{
    // The dump option makes the player print the board rows that the check below reads.
    ASSERT_TRUE(start(kChests, { .dump = true }));
    ASSERT_TRUE(play("idle\ntap 0 1\nidle\nwait 0.6"));
    EXPECT_EQ(linesStartingWith("event EVT_GET_SPEEDUP"), std::vector<std::string> { "event EVT_GET_SPEEDUP 7" });
    // Takes the latest dump of the row. The third cell, 0,2, is now empty, while the first still
    // carries the chest on the exit.
    EXPECT_EQ(linesStartingWith("row 0").back(), "row 0 901:1171 901:- 901:- 901:- 901:-") << "the chest left its cell";
    EXPECT_TRUE(g_fox->getSpecialFlags() & GFox::kStatusSpeedup);
    EXPECT_EQ(stage().getSpeedupSeconds(), 7);
    EXPECT_EQ(output().back(), "state fox=0,1 fox_state=1 result=playing items=none");
    EXPECT_EQ(linesStartingWith("trophy "), std::vector<std::string> { "trophy 3" });
}

// The fox passes 0,2 on its way to 0,0, so the first gift comes before the clear and the second
// after it.
TEST_F(StageFlowTest, AChestOnTheExitGivesItsGiftAfterTheClear)
{
    ASSERT_TRUE(start(kChests));
    ASSERT_TRUE(play("idle\ntap 0 0\nidle\nwait 1"));
    std::vector<std::string> outcome;
    // Both kinds of event are gathered in one pass to keep their order; two calls of
    // linesStartingWith would lose which came first.
    for (const std::string& line : output())
        if (line.starts_with("event EVT_CLEAR_GAME") || line.starts_with("event EVT_GET_"))
            outcome.push_back(line);
    EXPECT_EQ(outcome, (std::vector<std::string> { "event EVT_GET_SPEEDUP 7", "event EVT_CLEAR_GAME -",
                           "event EVT_GET_GHOSTING 4" }));
    EXPECT_EQ(output().back(), "state fox=0,0 fox_state=8 result=cleared items=none");
}

} // namespace

// --- The trophy notice ---------------------------------------------------------------------------

namespace {

TEST_F(StageFlowTest, TheTrophyNoticeSlidesInOverABackgroundStretchedToItsTitle)
{
    ASSERT_TRUE(start(kStage));
    ASSERT_TRUE(play("idle"));
    stage().obtainTrophy(6);
    // The notice is looked up by its z orders, 101 for the badge and 100 for the background behind
    // it.
    engine::Node* badge = nullptr;
    engine::Node* background = nullptr;
    for (const auto& child : g_stage->children()) {
        if (child->localZOrder() == 101)
            badge = child.get();
        if (child->localZOrder() == 100)
            background = child.get();
    }
    ASSERT_TRUE(badge && background);
    ASSERT_EQ(badge->children().size(), 1u);
    const auto* title = dynamic_cast<const engine::Label*>(badge->children().front().get());
    ASSERT_TRUE(title);
    EXPECT_EQ(linesStartingWith("message play_msg p25").size(), 1u) << "the title is the trophy's message";
    const float width = title->contentSize().width + 90;
    // An empty title would give just the 90 of padding, and the stretch would then prove little.
    EXPECT_GT(width, 150) << "a title of some length";
    // The background is stretched to the padded title: a title 160 wide gives 250 and a scale of
    // 50.
    EXPECT_FLOAT_EQ(background->scaleX(), width / 5);
    // Read before any time passes, so the badge is still at the start of its fade.
    EXPECT_EQ(badge->opacity(), 0);
    const float W = engine::Director::instance().visibleSize().width;
    ASSERT_TRUE(play("wait 0.85"));
    EXPECT_NEAR(badge->position().x, W - width, 0.5);
    EXPECT_NEAR(background->position().x, W, 0.5);
    EXPECT_EQ(badge->opacity(), 255);
    EXPECT_EQ(timesPlayed("sounds/trophy_bell.mp3"), 1);
    // By now 4.65 s have passed and the notice has been removed. The raw badge and background
    // pointers do not keep their nodes alive, so the loop looks at the remaining children instead.
    ASSERT_TRUE(play("wait 3.8"));
    for (const auto& child : g_stage->children())
        EXPECT_LT(child->localZOrder(), 100) << "the notice has gone";
}

} // namespace

// --- The last stage's altar ----------------------------------------------------------------------

namespace {

TEST_F(StageFlowTest, TheAltarSendsItsCrystalToTheExitAfterTheLastClear)
{
    ASSERT_TRUE(start("altar_last.json", {}, 1, 59));
    const GBaseField& field = *g_stage->getFieldLayer();
    // The crystal belongs to the field layer and not to the altar, so the altar can lose its
    // shadow while this pointer stays usable.
    const engine::Node* crystal = field.childByTag(GMulticellHigher::kTreasureTag);
    ASSERT_TRUE(crystal) << "the crystal floats over the altar";
    const auto* altar = dynamic_cast<const GMulticellHigher*>(GStageInfoCenter::getInstance()->getMapData(1, 0).highObject);
    ASSERT_TRUE(altar);
    EXPECT_EQ(altar->children().size(), 1u) << "its shadow";
    ASSERT_TRUE(play("idle\ntap 0 2\nidle\nwait 1.4"));
    // A copy of the position early in the ending. The later check that it lay more than 50 from
    // the target proves that the crystal travelled and was not there from the start.
    const engine::Vec2 over = crystal->position();
    ASSERT_TRUE(play("wait 2.7"));
    // The crystal comes to rest 30 left of the exit cell's centre and 70 off it in y.
    const engine::Vec2 exit = GStageInfoCenter::getInstance()->getMapCenterPosition(0, 2) + engine::Vec2 { -30, 70 };
    EXPECT_LT(crystal->position().distance(exit), 0.5f);
    EXPECT_GT(over.distance(exit), 50.0f);
    EXPECT_TRUE(altar->children().empty()) << "the shadow went with it";
}

} // namespace

// --- Items left over, and the items after a retry ------------------------------------------------

namespace {

// Two small dynamites and an ice tank; the exit lies two cells from the entrance.
constexpr const char* kItems = "items_panel.json";
constexpr const char* kWalkToItemsExit = "idle\ntap 0 3\nidle\n";

struct RecordCase {
    const char* name;
    std::map<std::string, int> before;
    // Whether the three items left over are a new record.
    bool record;
};

void PrintTo(const RecordCase& c, std::ostream* out)
{
    *out << c.name;
}

class RemainRecordTest : public StageFlowTest, public ::testing::WithParamInterface<RecordCase> { };

TEST_P(RemainRecordTest, ANewRecordOfItemsLeftOverIsStoredAndShownTwoSecondsLater)
{
    const RecordCase& c = GetParam();
    for (const auto& [key, value] : c.before)
        store().setInt(key, value);
    ASSERT_TRUE(start(kItems));
    ASSERT_TRUE(play(kWalkToItemsExit));
    // Two of 1001 and one of 1003 remain, which makes the 3 compared with the record. Fatal, since
    // any other count would make every case below meaningless.
    ASSERT_EQ(output().back(), "state fox=0,3 fox_state=8 result=cleared items=1001:2,1003:1");
    // The waits of 1.9 s and 0.2 s lie on either side of the two seconds, so a notice that comes
    // too early fails as well as one that comes too late.
    ASSERT_TRUE(play("wait 1.9"));
    EXPECT_TRUE(linesStartingWith("message play_msg p26").empty()) << "not yet";
    ASSERT_TRUE(play("wait 0.2"));
    // A key that is not stored counts as 0, matching the default passed to getInt. The map is
    // const, so operator[] is not available.
    const int before = c.before.contains("remain_items") ? c.before.at("remain_items") : 0;
    if (c.record) {
        EXPECT_EQ(linesStartingWith("trophy "), std::vector<std::string> { "trophy 7" });
        EXPECT_EQ(linesStartingWith("message play_msg p26").size(), 1u) << "the notice, 2 s after the clear";
        EXPECT_EQ(store().getInt("remain_items", 0), 3);
        // A trophy already at 2 goes back to 1 here, unlike the level trophies, whose stored value
        // blocks a new award.
        EXPECT_EQ(store().getInt("trophies8", 0), 1) << "new again at every record";
    } else {
        EXPECT_TRUE(linesStartingWith("trophy ").empty());
        EXPECT_TRUE(linesStartingWith("message play_msg p26").empty());
        EXPECT_EQ(store().getInt("remain_items", 0), before);
    }
}

// The comparison is strict: 3 beats nothing stored and beats 2, but neither equals-3 nor 5 is
// beaten, and those leave the stored record as it was.
INSTANTIATE_TEST_SUITE_P(Records, RemainRecordTest,
    ::testing::Values(RecordCase { "FirstRecord", {}, true },
        RecordCase { "BeatsTheRecordOfASeenTrophy", { { "remain_items", 2 }, { "trophies8", 2 } }, true },
        RecordCase { "EqualsTheRecord", { { "remain_items", 3 }, { "trophies8", 2 } }, false },
        RecordCase { "BelowTheRecord", { { "remain_items", 5 }, { "trophies8", 2 } }, false }),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(StageFlowTest, AfterARetryThePanelHoldsTheStagesItemsAndAnswersTheNewFox)
{
    ASSERT_TRUE(start(kItems));
    // Uses one 1001, taking it from 2 to 1, so that a restored panel can be told from an untouched
    // one.
    ASSERT_TRUE(play("idle\nitem 1001\nidle"));
    ASSERT_EQ(output().back(), "state fox=1,1 fox_state=1 result=playing items=1001:1,1003:1");
    die(kFoxDeathBomb);
    ASSERT_TRUE(play(kRetryAfterDeath));
    EXPECT_EQ(output().back(), "state fox=1,1 fox_state=1 result=playing items=1001:2,1003:1");
    // Using an item after the retry shows that the panel acts for the new fox. The last 1003 is
    // spent, and its entry disappears from the list instead of showing 0.
    ASSERT_TRUE(play("wait 1\nitem 1003\nidle"));
    EXPECT_EQ(output().back(), "state fox=1,1 fox_state=1 result=playing items=1001:2");
}

} // namespace
