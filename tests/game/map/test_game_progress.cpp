// Saved progress: the start-up values, clearing, skipping and the chapter buttons over a fresh
// in-memory store, the first-run path to the map, and a damaged save file.
#include "support/TempFolder.h"

#include "app/GGlobals.h"
#include "engine/core/Log.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/SqliteStore.h"
#include "map/GGameProgress.h"
#include "text/GAVCenter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace DenGame;
using engine::DeviceLanguage;

namespace {

// Asks for the installed store on each call, because SetUp and some tests replace it with
// install(); a reference kept across a replacement would outlive its store.
engine::KeyValueStore& store() { return engine::KeyValueStore::instance(); }

// A copy of the five global variables that progress operations read and write, so that a case can
// set them and compare them in one step. The default values are the state that SetUp and TearDown
// put back. The cases fill it by position, so the order of the fields matters.
struct Globals {
    int chapter = 0;
    // Stage number within the chapter; 0 in the main chapter stands for the tutorial.
    int level = 0;
    // News for the map, as the cases show it: 1 after a first clear, 2 after clearing a stage that
    // had been skipped, 0 after a replay.
    int newclear = 0;
    // In the cases 1 goes with the "en" fonts, 2 with "kr", and 3 (Russian) with "en" again, so
    // the language and the font folder have to be checked separately.
    int language = 0;
    std::string fontFolder;
    bool operator==(const Globals&) const = default;
};

// Lets a failed EXPECT_EQ on two Globals print readable fields instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Globals& g)
{
    return out << "{chapter " << g.chapter << ", level " << g.level << ", newclear " << g.newclear << ", language "
               << g.language << ", fonts '" << g.fontFolder << "'}";
}

Globals currentGlobals() { return {g_chapter, g_level, g_newclear, g_language, g_fontFolder}; }

void setGlobals(const Globals& g)
{
    g_chapter = g.chapter;
    g_level = g.level;
    g_newclear = g.newclear;
    g_language = g.language;
    g_fontFolder = g.fontFolder;
}

// Gives each test an empty in-memory store and zeroed globals, so no test sees keys or levels left
// by another or touches the store that was installed before it.
class ProgressTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // install() hands back the store it replaces. It is kept here, so a test may install
        // further stores of its own and TearDown can still restore the first one.
        m_previous = engine::KeyValueStore::install(std::make_unique<engine::MemoryStore>());
        setGlobals({});
    }
    void TearDown() override
    {
        engine::KeyValueStore::install(std::move(m_previous));
        // The sound centre is a single shared object; releasing it makes the next getInstance()
        // start afresh instead of carrying this test's sound state along.
        GAVCenter::release();
        setGlobals({});
    }

private:
    std::unique_ptr<engine::KeyValueStore> m_previous;
};

enum class Op { Startup, RecordClear, Skip, FinishTutorial, MainChapterButton, ExtraChapterButton, StartStage7 };

struct StoredKey {
    std::string key;
    std::optional<int> value; // empty: the key must be absent
};

// One row of the table: the stored keys and the globals before, the operation, then the globals
// and keys after it. All five globals are compared, but only the keys listed in expected are
// looked at, so a key that must stay untouched or absent has to be named there.
struct ProgressCase {
    const char* name;
    std::vector<std::pair<std::string, int>> stored;
    Globals before;
    Op op;
    // Matters to Op::Startup only; run() ignores it for the other operations.
    DeviceLanguage device;
    Globals after;
    std::vector<StoredKey> expected;
};

// Shows the case by its name in test output, since the struct has no stream operator.
void PrintTo(const ProgressCase& c, std::ostream* out) { *out << c.name; }

class ProgressTable : public ProgressTest, public ::testing::WithParamInterface<ProgressCase> { };

// Turns the enum value of a case into the call under test. Apart from the device language and the
// fixed arguments here, the operations take their input from the globals and the store, which is
// why the caller must fill both first.
void run(Op op, DeviceLanguage device)
{
    switch (op) {
    case Op::Startup:
        GGameProgress::loadStartupValues(device);
        break;
    case Op::RecordClear:
        GGameProgress::recordClearedStage();
        break;
    case Op::Skip:
        GGameProgress::skipStage();
        break;
    case Op::FinishTutorial:
        GGameProgress::finishTutorial();
        break;
    case Op::MainChapterButton:
        GGameProgress::selectChapter(kMainChapter);
        break;
    case Op::ExtraChapterButton:
        GGameProgress::selectChapter(kExtraChapter);
        break;
    case Op::StartStage7:
        GGameProgress::startStage(7);
        break;
    }
}

TEST_P(ProgressTable, OperationSetsGlobalsAndKeys)
{
    const ProgressCase& c = GetParam();
    for (const auto& [key, value] : c.stored)
        store().setInt(key, value);
    // Set after the store is filled and right before the operation, so any difference found
    // afterwards comes from the operation itself.
    setGlobals(c.before);

    run(c.op, c.device);

    EXPECT_EQ(currentGlobals(), c.after);
    for (const StoredKey& k : c.expected) {
        // The fallback -999 is not an expected value in any case, so an absent key cannot pass for
        // a stored one, not even for a stored 0.
        if (k.value)
            EXPECT_EQ(store().getInt(k.key, -999), *k.value) << k.key;
        else
            EXPECT_FALSE(store().contains(k.key)) << k.key;
    }
}

constexpr auto Other = DeviceLanguage::Other;
// Starting points shared by the cases: stage 5 of the main chapter and stage 3 of the extra one,
// with no news. They must stay above kCases, which copies them while the file's constants are
// being initialised in order.
const Globals kStage5{1, 5, 0, 1, "en"};
const Globals kExtraStage3{2, 3, 0, 1, "en"};

// Start-up picks the stage after the stored clear level, up to the chapter's last: 58 gives 59,
// and 59 stays 59; the extra chapter ends at 18. An absent clear_level means the tutorial (level
// 0), while a stored 0 means stage 1. Skipping works from the stored clear level and not from the
// current stage: at stage 5 with clear_level 7 it marks stage 8 and moves there. Damaged values
// are clamped when read, so -7 counts as 0 and the skip marks stage 1.
const ProgressCase kCases[] = {
    {"FreshInstallStartsAtTheTutorialInEnglishWithSound", {}, {}, Op::Startup, Other, {1, 0, 0, 1, "en"},
        {{"current_language", 1}, {"sound_on", 1}, {"clear_level", std::nullopt}}},
    {"TitleAfterTheTutorialOpensStageOne", {{"clear_level", 0}, {"saw_intro", 1}}, {}, Op::Startup, Other,
        {1, 1, 0, 1, "en"}, {}},
    {"TitleAfterStage58GivesTheLastStage", {{"clear_level", 58}}, {}, Op::Startup, Other, {1, 59, 0, 1, "en"}, {}},
    {"TitleAfterTheLastStageStaysOnIt", {{"clear_level", 59}}, {}, Op::Startup, Other, {1, 59, 0, 1, "en"}, {}},
    {"TitleInTheExtraChapterFromNothing", {{"current_chapter", 2}}, {}, Op::Startup, Other, {2, 1, 0, 1, "en"}, {}},
    {"TitleInTheExtraChapterAfterItsLastStage", {{"current_chapter", 2}, {"clear_level2", 18}}, {}, Op::Startup, Other,
        {2, 18, 0, 1, "en"}, {}},
    {"TitleResetsTheNewsForTheMap", {{"clear_level", 3}}, {1, 4, 2, 0, ""}, Op::Startup, Other, {1, 4, 0, 1, "en"}, {}},
    {"KoreanDeviceUsesKoreanFonts", {}, {}, Op::Startup, DeviceLanguage::Korean, {1, 0, 0, 2, "kr"},
        {{"current_language", 2}}},
    {"RussianDeviceKeepsTheEnglishFonts", {}, {}, Op::Startup, DeviceLanguage::Russian, {1, 0, 0, 3, "en"},
        {{"current_language", 3}}},
    {"StoredLanguageWinsOverTheDevice", {{"current_language", 2}}, {}, Op::Startup, DeviceLanguage::Russian,
        {1, 0, 0, 2, "kr"}, {{"current_language", 2}}},
    {"SoundStaysOffOnceTheIntroWasSeen", {{"sound_on", 0}, {"saw_intro", 1}}, {}, Op::Startup, Other,
        {1, 0, 0, 1, "en"}, {{"sound_on", 0}}},
    {"SoundComesBackOnWhileTheIntroWasNeverSeen", {{"sound_on", 0}}, {}, Op::Startup, Other, {1, 0, 0, 1, "en"},
        {{"sound_on", 1}}},
    {"DamagedValuesStayInRange", {{"current_chapter", 9}, {"clear_level", -40}, {"current_language", 12}}, {},
        Op::Startup, Other, {1, 0, 0, 1, "en"}, {{"current_language", 1}}},

    {"FirstClearRaisesTheClearKey", {{"clear_level", 4}}, kStage5, Op::RecordClear, Other, {1, 5, 1, 1, "en"},
        {{"clear_level", 5}}},
    {"FirstClearOfTheExtraChapter", {{"clear_level2", 2}}, kExtraStage3, Op::RecordClear, Other, {2, 3, 1, 1, "en"},
        {{"clear_level2", 3}, {"clear_level", std::nullopt}}},
    {"ReplayChangesNothing", {{"clear_level", 9}, {"giveup_level_6", 1}}, kStage5, Op::RecordClear, Other, kStage5,
        {{"clear_level", 9}, {"giveup_level_6", 1}, {"giveup_level_5", std::nullopt}}},
    {"ClearingASkippedStageDeletesItsSkipKey", {{"clear_level", 9}, {"giveup_level_5", 1}}, kStage5, Op::RecordClear,
        Other, {1, 5, 2, 1, "en"}, {{"clear_level", 9}, {"giveup_level_5", std::nullopt}}},
    {"ClearingASkippedExtraStage", {{"clear_level2", 5}, {"giveup_level2_3", 1}, {"giveup_level_3", 1}}, kExtraStage3,
        Op::RecordClear, Other, {2, 3, 2, 1, "en"},
        {{"clear_level2", 5}, {"giveup_level2_3", std::nullopt}, {"giveup_level_3", 1}}},

    {"SkipMarksTheFirstStageNotDone", {{"clear_level", 7}}, kStage5, Op::Skip, Other, {1, 8, 0, 1, "en"},
        {{"clear_level", 8}, {"giveup_level_8", 1}}},
    {"SkipWithNothingDoneInTheExtraChapter", {}, kExtraStage3, Op::Skip, Other, {2, 1, 0, 1, "en"},
        {{"clear_level2", 1}, {"giveup_level2_1", 1}, {"giveup_level_1", std::nullopt}}},

    {"TheLastStageIsNeverSkipped", {{"clear_level2", 17}}, kExtraStage3, Op::Skip, Other, kExtraStage3,
        {{"clear_level2", 17}, {"giveup_level2_18", std::nullopt}}},
    {"DamagedClearLevelAboveTheCountSkipsNothing", {{"clear_level", 400}}, kStage5, Op::Skip, Other, kStage5,
        {{"clear_level", 400}, {"giveup_level_60", std::nullopt}, {"giveup_level_401", std::nullopt}}},
    {"DamagedClearLevelBelowZeroReadsAsZero", {{"clear_level", -7}}, kStage5, Op::Skip, Other, {1, 1, 0, 1, "en"},
        {{"clear_level", 1}, {"giveup_level_1", 1}}},
    {"DamagedClearLevelBelowZeroIsRaisedByAFirstClear", {{"clear_level2", -3}}, kExtraStage3, Op::RecordClear, Other,
        {2, 3, 1, 1, "en"}, {{"clear_level2", 3}}},
    {"ExtraChapterButtonWithADamagedClearLevel", {{"clear_level2", 99}}, kStage5, Op::ExtraChapterButton, Other,
        {2, 18, 0, 1, "en"}, {}},

    // A player with progress who plays the tutorial again keeps it.
    {"FinishingTheTutorialAgainKeepsTheClearKey", {{"clear_level", 12}}, {1, 0, 0, 1, "en"}, Op::FinishTutorial, Other,
        {1, 1, 0, 1, "en"}, {{"clear_level", 12}}},
    {"FinishingTheTutorialTheFirstTimeWritesZero", {}, {1, 0, 0, 1, "en"}, Op::FinishTutorial, Other,
        {1, 1, 0, 1, "en"}, {{"clear_level", 0}}},

    {"MainChapterButtonWithNothingStored", {}, kExtraStage3, Op::MainChapterButton, Other, {1, 1, 0, 1, "en"}, {}},
    {"MainChapterButtonAfterTheLastStage", {{"clear_level", 59}}, kExtraStage3, Op::MainChapterButton, Other,
        {1, 59, 0, 1, "en"}, {}},
    {"ExtraChapterButtonAfterStage17", {{"clear_level2", 17}}, kStage5, Op::ExtraChapterButton, Other,
        {2, 18, 0, 1, "en"}, {}},
    {"ExtraChapterButtonAfterTheLastStage", {{"clear_level2", 18}}, kStage5, Op::ExtraChapterButton, Other,
        {2, 18, 0, 1, "en"}, {}},

    {"StartingAStageRemembersTheChapter", {{"current_chapter", 1}}, kExtraStage3, Op::StartStage7, Other,
        {2, 7, 0, 1, "en"}, {{"current_chapter", 2}}},
};

// The case name becomes part of the test name, so it must be unique and made of letters, digits
// and underscores only.
INSTANTIATE_TEST_SUITE_P(Progress, ProgressTable, ::testing::ValuesIn(kCases),
    [](const auto& test) { return std::string(test.param.name); });

// Each loadStartupValues() stands for another visit to the title. The next screen moves from intro
// to tutorial to map as the stored keys grow, and finishing the tutorial is what makes the level
// go from 0 to 1.
TEST_F(ProgressTest, FirstRunGoesThroughIntroAndTutorialToTheMap)
{
    GGameProgress::loadStartupValues(Other);
    EXPECT_EQ(GGameProgress::getTitleNext(), GTitleNext::Intro);

    GGameProgress::setIntroSeen();
    GGameProgress::loadStartupValues(Other);
    EXPECT_EQ(GGameProgress::getTitleNext(), GTitleNext::TutorialStage);

    GGameProgress::finishTutorial();
    // The fallback -1 tells a written 0 from an absent key; only the written 0 opens stage 1 at
    // the next start.
    EXPECT_EQ(store().getInt("clear_level", -1), 0);
    GGameProgress::loadStartupValues(Other);
    EXPECT_EQ(g_level, 1);
    EXPECT_EQ(GGameProgress::getTitleNext(), GTitleNext::ChapterMap);
}

// Level 0 means the tutorial in the main chapter only; in the extra chapter it must not send the
// player there.
TEST_F(ProgressTest, ExtraChapterAtLevelZeroStillOpensTheMap)
{
    GGameProgress::setIntroSeen();
    g_chapter = kExtraChapter;
    g_level = 0;
    EXPECT_EQ(GGameProgress::getTitleNext(), GTitleNext::ChapterMap);
}

TEST_F(ProgressTest, SoundSwitchSurvivesARestartOnceTheIntroWasSeen)
{
    struct Case {
        bool sawIntro;
        bool soundAfterRestart;
    };
    for (const Case c : {Case{true, false}, Case{false, true}}) {
        SCOPED_TRACE(c.sawIntro ? "intro seen" : "intro never seen");
        // A new store for each round, otherwise the intro key set in the first round would still
        // be there in the second.
        engine::KeyValueStore::install(std::make_unique<engine::MemoryStore>());
        if (c.sawIntro)
            GGameProgress::setIntroSeen();
        // Drops the centre of the previous round, so that soundOff() acts on one made over the new
        // store.
        GAVCenter::release();
        GAVCenter::getInstance()->soundOff();

        // Quit, start again: the sound centre starts first, then the title, then a stage.
        GAVCenter::release();
        GAVCenter::getInstance();
        // With the intro unseen this turns sound_on back to 1 although the centre already exists,
        // so the second round also checks that the centre ends up with the corrected value.
        GGameProgress::loadStartupValues(Other);
        GAVCenter::getInstance()->init();
        EXPECT_EQ(GAVCenter::getInstance()->isSoundOn(), c.soundAfterRestart);
    }
}

TEST_F(ProgressTest, SkippedStagesCountAsDoneButNotCleared)
{
    g_chapter = kMainChapter;
    // From an empty store the two calls skip stages 1 and 2 and leave the clear level at 2.
    // Clearing stage 1 afterwards removes only its own skip key, so stage 2 still counts as done
    // and as skipped.
    GGameProgress::skipStage();
    GGameProgress::skipStage();
    g_level = 1;
    GGameProgress::recordClearedStage();

    EXPECT_TRUE(GGameProgress::isStageDone(kMainChapter, 2));
    EXPECT_FALSE(GGameProgress::isStageDone(kMainChapter, 3));
    EXPECT_FALSE(GGameProgress::isStageSkipped(kMainChapter, 1));
    EXPECT_TRUE(GGameProgress::isStageSkipped(kMainChapter, 2));
    EXPECT_TRUE(GGameProgress::hasSkippedStage(kMainChapter));
    EXPECT_FALSE(GGameProgress::hasSkippedStage(kExtraChapter));

    g_level = 2;
    GGameProgress::recordClearedStage();
    EXPECT_FALSE(GGameProgress::hasSkippedStage(kMainChapter));
}

TEST_F(ProgressTest, TheLastStageIsNotCountedAsSkipped)
{
    // The key is written directly because skipStage() refuses the last stage. Stage 17 is then
    // tried as well, to show that the limit lies exactly at 18.
    store().setBool(GGameProgress::getGiveupKey(kExtraChapter, 18), true);
    EXPECT_FALSE(GGameProgress::hasSkippedStage(kExtraChapter));
    store().setBool(GGameProgress::getGiveupKey(kExtraChapter, 17), true);
    EXPECT_TRUE(GGameProgress::hasSkippedStage(kExtraChapter));
}

TEST_F(ProgressTest, TrophiesAreEarnedOnceAndSeenOnce)
{
    EXPECT_TRUE(GGameProgress::awardTrophy(6));
    EXPECT_FALSE(GGameProgress::awardTrophy(6));
    // Trophy indexes start at 0 and the stored keys at 1, so index 6 is kept under trophies7.
    EXPECT_EQ(store().getInt("trophies7", -1), kTrophyNew);
    EXPECT_TRUE(GGameProgress::hasNewTrophy());

    GGameProgress::setTrophySeen(6);
    GGameProgress::setTrophySeen(3); // never earned: stays unearned
    EXPECT_EQ(GGameProgress::getTrophyState(6), kTrophySeen);
    EXPECT_EQ(GGameProgress::getTrophyState(3), kTrophyNotEarned);
    EXPECT_FALSE(GGameProgress::hasNewTrophy());
    // A trophy already seen is not awarded again, which would make it new once more.
    EXPECT_FALSE(GGameProgress::awardTrophy(6));
}

// A record needs strictly more left-over items than the stored best: after 3, neither 2 nor
// another 3 counts, but 4 does. The stored best stays at 3 in between.
TEST_F(ProgressTest, EveryRemainingItemsRecordMakesTheLastTrophyNewAgain)
{
    struct Step {
        int leftOver;
        bool record;
        int stored;
    };
    const Step steps[] = {{0, false, 0}, {3, true, 3}, {2, false, 3}, {3, false, 3}, {4, true, 4}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.leftOver);
        // Clears the new mark of the round before, so kTrophyNew below can only come from this
        // round's record. In the first round the trophy is not earned yet, and marking it seen
        // leaves it that way.
        GGameProgress::setTrophySeen(7);
        EXPECT_EQ(GGameProgress::recordRemainItems(step.leftOver), step.record);
        EXPECT_EQ(GGameProgress::getRemainItems(), step.stored);
        EXPECT_EQ(GGameProgress::getTrophyState(7),
            step.record           ? kTrophyNew
                : step.stored > 0 ? kTrophySeen
                                  : kTrophyNotEarned);
    }
}

TEST_F(ProgressTest, CorruptSaveFileStartsFromTheDefaults)
{
    const support::TempFolder folder("brushtrail-progress");
    const std::filesystem::path file = folder.path() / "progress.sqlite";
    // Filler followed by text, without the header of an SQLite file, so the store cannot open it
    // as a database.
    std::string garbage(4096, '\x5a');
    garbage += "not a store at all";
    support::writeFile(file, garbage);

    // Must exist before the store is made, to catch what is logged while the damaged file is
    // opened.
    engine::log::Capture capture;
    engine::KeyValueStore::install(std::make_unique<engine::SqliteStore>(file));
    GGameProgress::loadStartupValues(Other);
    // The same values as on a fresh install.
    EXPECT_EQ(currentGlobals(), (Globals{1, 0, 0, 1, "en"}));
    EXPECT_EQ(GGameProgress::getTitleNext(), GTitleNext::Intro);
    EXPECT_TRUE(capture.contains(".corrupt"));

    // The recovered store keeps what is written from now on.
    g_level = 4;
    GGameProgress::recordClearedStage();
    // The new store is built on the same file before install() lets go of the old one, so both are
    // open for a moment. Reading back 4 shows that the clear reached the file and not just the
    // first object.
    engine::KeyValueStore::install(std::make_unique<engine::SqliteStore>(file));
    EXPECT_EQ(GGameProgress::getClearLevel(kMainChapter), 4);

    // Replaces the SQLite store while the temporary folder still exists; folder goes out of scope
    // at the end of this body, before TearDown runs.
    engine::KeyValueStore::install(std::make_unique<engine::MemoryStore>());
}

} // namespace
