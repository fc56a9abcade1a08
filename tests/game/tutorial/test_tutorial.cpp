// The tutorial as a player meets it, on its own stage file: the eight steps with their texts,
// hands and refusals, played end to end into the chapter map; the item buttons the steps allow;
// what a finish records; the frame without option button or number; and the way on without
// the tutorial's file.
#include "game/app/PlayerTestSupport.h"

#include "app/GStageLoadFailure.h"
#include "engine/resource/DataFolder.h"
#include "engine/store/KeyValueStore.h"
#include "stage/StageReader.h"
#include "items/GItemPanel.h"
#include "tutorial/GTutorialField.h"
#include "tutorial/GTutorialIndicator.h"
#include "ui/GSpriteButton.h"
#include "ui/GStageUi.h"

#include <algorithm>

namespace {

using namespace DenGame;

// The lesson, step by step, as a player plays it. Each part ends with the balloon of the next
// step closed (or, for the last, on the map).
// Step 0: "f5" to "f7", then the hand at (1, 3) comes after the exit sign.
constexpr const char* kWelcome = "idle\npress next\nidle\npress next\nidle\npress close\nidle\n";
// Step 1: the walk to (1, 3) and "f8".
constexpr const char* kWalk = "tap 1 3\nidle\npress close\nidle\n";
// Step 2: the big dynamite is put on (0, 3), which the lesson refuses with "f10".
constexpr const char* kWrongCell = "place 0 3\nbutton 2\nidle\n";
// Step 2: the big dynamite on (2, 3), then "f11" to "f15".
constexpr const char* kBigDynamite = "item 1002\nplace 2 3\nbutton 2\nidle\n"
                                     "press next\nidle\npress next\nidle\npress next\nidle\npress next\nidle\n"
                                     "press close\nidle\n";
// Step 3: away to (0, 3) and set it off; a tap while it blows up gets "p3"; then "f16".
constexpr const char* kBigBlast = "tap 0 3\nidle\nselect 1002\nbutton 3\nwait 0.5\ntap 0 3\nidle\npress close\nidle\n";
// Step 4: the small dynamite dragged to (0, 2), then "f17".
constexpr const char* kSmallDynamite = "item 1001\nplace 0 2\nbutton 2\nidle\npress close\nidle\n";
// Step 5: back to (1, 3) and set it off, then "f19".
constexpr const char* kSmallBlast = "tap 1 3\nidle\nselect 1001\nbutton 3\nidle\npress close\nidle\n";
// Step 6: the last stick lands on (2, 3) by itself; away and set it off, then "f20".
constexpr const char* kAnyItem = "item 1001\nbutton 2\nidle\ntap 0 3\nidle\nselect 1001\nbutton 3\nidle\npress close\nidle\n";
// Step 7: out through the door at (2, 0); "f21" comes 1.5 s later, and its close opens the map.
constexpr const char* kWalkOut = "tap 2 0\nidle\npress close\nuntil map\n";

class TutorialTest : public playertest::PlayerTest {
protected:
    static GTutorialField& field() { return *dynamic_cast<GTutorialField*>(g_stage->getFieldLayer()); }
    static GSpriteButton* itemButton(int code)
    {
        int count = 0;
        const auto* panel = g_stage->childByTag<GItemPanel>(GItemPanel::kTag);
        return panel ? panel->findItem(code, count) : nullptr;
    }
    static bool itemEnabled(int code)
    {
        const GSpriteButton* button = itemButton(code);
        return button && button->isButtonEnabled();
    }
    // The keys of the texts put on screen so far, in order ("f5", "p3", ...).
    [[nodiscard]] std::vector<std::string> shownKeys() const
    {
        std::vector<std::string> keys;
        for (const std::string& line : linesStartingWith("message ")) {
            const std::size_t key = line.find(' ', line.find(' ') + 1) + 1;
            keys.push_back(line.substr(key, line.find(' ', key) - key));
        }
        return keys;
    }
    void playWholeLesson()
    {
        for (const char* part : { kWelcome, kWalk, kBigDynamite, kBigBlast, kSmallDynamite, kSmallBlast, kAnyItem, kWalkOut })
            ASSERT_TRUE(play(part));
    }
};

TEST_F(TutorialTest, TheWholeLessonPlaysThroughToTheChapterMap)
{
    ASSERT_TRUE(startTutorial());
    ASSERT_TRUE(play(kWelcome));
    EXPECT_EQ(field().getStep(), GTutorialField::kStepWalk);
    ASSERT_NE(field().hand(), nullptr) << "no hand at the cell to walk to";
    ASSERT_TRUE(play(kWalk));
    EXPECT_EQ(field().getStep(), GTutorialField::kStepBigDynamite);
    // The hand points down at the big dynamite's button, the panel's second.
    const GSpriteButton* big = itemButton(1002);
    ASSERT_NE(big, nullptr);
    ASSERT_NE(field().hand(), nullptr);
    const engine::Vec2 button = big->convertToWorldSpace({ big->contentSize().width / 2, big->contentSize().height / 2 });
    const engine::Vec2 hand = field().hand()->parent()->convertToWorldSpace(field().hand()->position());
    EXPECT_NEAR(hand.x, button.x, 1);
    EXPECT_GT(hand.y, button.y);

    // Picked, the stick lands beside the fox; the hand shows its cell.
    ASSERT_TRUE(play("item 1002"));
    ASSERT_NE(field().hand(), nullptr);
    EXPECT_EQ(field().hand()->parent(), &field());
    int row = -1;
    int col = -1;
    const engine::Vec2 pointed = field().hand()->position() - engine::Vec2 { 0, 102 };
    ASSERT_TRUE(GStageInfoCenter::getInstance()->hitTest(pointed.x, pointed.y, row, col));
    EXPECT_EQ(MRowcol(row, col), MRowcol(2, 3));

    // A stick on the wrong cell goes back to the panel, and the step waits for the right one.
    ASSERT_TRUE(play(kWrongCell));
    EXPECT_EQ(shownKeys().back(), "f10");
    EXPECT_EQ(field().getStep(), GTutorialField::kStepBigDynamite);
    EXPECT_TRUE(field().getPlacedItems().empty());
    EXPECT_EQ(output().back(), "state fox=1,3 fox_state=1 result=playing items=1001:2,1002:1");
    EXPECT_TRUE(itemEnabled(1002)) << "the stick cannot be picked again";
    ASSERT_NE(field().hand(), nullptr);
    EXPECT_EQ(field().hand()->parent(), g_stage) << "the hand is not back at the button";
    // Cancelled before it is placed, the same.
    ASSERT_TRUE(play("item 1002\nbutton 1\nidle"));
    ASSERT_NE(field().hand(), nullptr);
    EXPECT_EQ(field().hand()->parent(), g_stage);
    EXPECT_EQ(output().back(), "state fox=1,3 fox_state=1 result=playing items=1001:2,1002:1");

    ASSERT_TRUE(play(kBigDynamite));
    EXPECT_EQ(field().getStep(), GTutorialField::kStepBlastBig);
    ASSERT_TRUE(play(kBigBlast));
    EXPECT_EQ(field().getStep(), GTutorialField::kStepSmallDynamite);
    ASSERT_TRUE(play(kSmallDynamite));
    EXPECT_EQ(field().getStep(), GTutorialField::kStepBlastSmall);
    ASSERT_TRUE(play(kSmallBlast));
    EXPECT_EQ(field().getStep(), GTutorialField::kStepAnyItem);
    ASSERT_TRUE(play(kAnyItem));
    EXPECT_EQ(field().getStep(), GTutorialField::kStepWalkOut);
    ASSERT_TRUE(play(kWalkOut));

    EXPECT_EQ(shownKeys(), (std::vector<std::string> { "f5", "f6", "f7", "f8", "f10", "f11", "f12", "f13", "f14",
                               "f15", "p3", "f16", "f17", "f19", "f20", "f21" }));
    EXPECT_EQ(linesStartingWith("scene "),
        (std::vector<std::string> { "scene loading:0", "scene tutorial", "scene loading:1", "scene map:1" }));
    EXPECT_EQ(linesStartingWith("event EVT_CLEAR_GAME").size(), 1u);
    EXPECT_EQ(engine::KeyValueStore::instance().getInt("clear_level", -1), 0);
    EXPECT_EQ(g_level, 1);
}

TEST_F(TutorialTest, FinishingAgainKeepsThePlayersStages)
{
    engine::KeyValueStore::instance().setInt("clear_level", 12);
    ASSERT_TRUE(startTutorial());
    playWholeLesson();
    EXPECT_EQ(linesStartingWith("scene map:1").size(), 1u);
    EXPECT_EQ(engine::KeyValueStore::instance().getInt("clear_level", -1), 12);
    EXPECT_EQ(g_level, 1);
}

// Only the steps that pick an item let one be picked, and only the one they name: a spare stick
// set off early would leave the free choice with nothing to place.
TEST_F(TutorialTest, ItemButtonsAllowOnlyWhatTheStepAsksFor)
{
    ASSERT_TRUE(startTutorial());
    ASSERT_TRUE(play(kWelcome));
    EXPECT_FALSE(itemEnabled(1001));
    EXPECT_FALSE(itemEnabled(1002));
    ASSERT_EQ(playUntilError("item 1001\nplace 0 3")->message, "no item is being placed");
    // Nor does the fox walk anywhere but to the hand.
    ASSERT_TRUE(play("tap 3 4\nidle"));
    EXPECT_EQ(g_fox->getCurrentRowcol(), MRowcol(4, 4));

    ASSERT_TRUE(play(kWalk));
    EXPECT_FALSE(itemEnabled(1001));
    EXPECT_TRUE(itemEnabled(1002));
    ASSERT_TRUE(play(kBigDynamite));
    EXPECT_FALSE(itemEnabled(1001)) << "the small stick is free while the big one waits";
    ASSERT_TRUE(play("tap 0 3\nidle\nselect 1002\nbutton 3\nidle"));
    // The blast is over: the field gives play back, but the next step has not asked yet.
    EXPECT_FALSE(itemEnabled(1001));
    ASSERT_EQ(playUntilError("item 1001\nplace 0 2")->message, "no item is being placed");
    ASSERT_TRUE(play("press close\nidle"));
    EXPECT_TRUE(itemEnabled(1001));
    ASSERT_TRUE(play(kSmallDynamite));
    // The second stick stays in the panel until the free choice.
    EXPECT_FALSE(itemEnabled(1001));
    ASSERT_EQ(playUntilError("item 1001\nplace 1 2")->message, "no item is being placed");
    ASSERT_TRUE(play(kSmallBlast));
    EXPECT_TRUE(itemEnabled(1001)) << "the free choice has its stick";
}

TEST_F(TutorialTest, HasNoOptionButtonAndNoStageNumber)
{
    ASSERT_TRUE(startTutorial());
    const auto* ui = dynamic_cast<const GStageUi*>(g_stage->getUiLayer());
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->optionButton(), nullptr);
    EXPECT_EQ(ui->levelText(), "");
    ASSERT_EQ(playUntilError("press option")->message, "the scene on screen has no 'option' to press");
}

// The game's own tutorial file, as the stage checker reads it: nothing to report.
TEST_F(TutorialTest, ItsStageFileChecksClean)
{
    const auto text = engine::DataFolder::readText("stage/stage1_0.json");
    ASSERT_TRUE(text);
    std::vector<StageProblem> problems;
    const auto document = readStageDocument(*text, &problems);
    ASSERT_TRUE(document);
    for (const StageProblem& problem : problems)
        ADD_FAILURE() << problem.place << ": " << problem.message;
}

// A player whose tutorial file is missing still reaches the stages.
TEST_F(TutorialTest, WithoutItsStageFileTheChapterMapOpens)
{
    ASSERT_TRUE(startTutorial("no_such_tutorial.json"));
    ASSERT_TRUE(play("until map"));
    EXPECT_EQ(linesStartingWith("scene map:1").size(), 1u);
    EXPECT_TRUE(failedStageFile().empty());
    EXPECT_TRUE(linesStartingWith("scene end").empty());
}

} // namespace
