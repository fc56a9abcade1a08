// The hint panel as the player meets it: a step button for every step the stage has, a step
// zooming the board to its first cell and marking its cells, switching and closing, the bell,
// and the hint button held off while an action runs.
#include "game/app/PlayerTestSupport.h"

#include "engine/resource/SpriteFrameCache.h"
#include "field/GBaseStage.h"
#include "ui/GHintPanel.h"
#include "ui/GSpriteButton.h"

namespace {

using DenGame::GHintPanel;

// Steps: h1 null; h2 small dynamite at (3, 1), the fox at (2, 2), ice tank at (1, 3); h3 the fox
// at (4, 4).
constexpr const char* kStage = "hints.json";

class HintPanelTest : public playertest::PlayerTest {
protected:
    static GHintPanel& panel() { return *DenGame::g_stage->childByTag<GHintPanel>(GHintPanel::kTag); }
    static DenGame::GBaseField& field() { return *DenGame::g_stage->getFieldLayer(); }
    // The names of the hint markers on the board, in child order.
    static std::vector<std::string> markers()
    {
        std::vector<std::string> names;
        for (const auto& child : field().children())
            if (child->name().starts_with("tag_hint_"))
                names.push_back(child->name());
        std::sort(names.begin(), names.end());
        return names;
    }
    [[nodiscard]] int bellsStarted() const
    {
        int started = 0;
        for (const auto& call : audio->calls(engine::RecordingAudioBackend::Op::Play))
            if (call.file.ends_with("ding_loop.mp3")) {
                EXPECT_TRUE(call.loop);
                EXPECT_FLOAT_EQ(call.volume, 0.8f);
                ++started;
            }
        return started;
    }
    [[nodiscard]] bool bellPlaying() const
    {
        for (const int id : audio->playingIds())
            if (audio->fileOf(id).ends_with("ding_loop.mp3"))
                return true;
        return false;
    }
};

TEST_F(HintPanelTest, EveryStepTheStageHasGetsItsButtonAndNoOther)
{
    ASSERT_TRUE(start(kStage));
    std::vector<std::pair<int, float>> steps;
    for (const auto& child : panel().children())
        if (child->tag() >= GHintPanel::kStepTag)
            steps.emplace_back(child->tag(), child->position().y);
    EXPECT_EQ(steps, (std::vector<std::pair<int, float>> { { 11, 300.0f }, { 12, 230.0f } }));
}

TEST_F(HintPanelTest, AStepZoomsToItsFirstCellAndMarksEachOfItsCells)
{
    ASSERT_TRUE(start(kStage));
    ASSERT_TRUE(play("idle\nhint 2\nwait 2"));
    EXPECT_EQ(panel().getShownGroup(), 2);
    EXPECT_FLOAT_EQ(field().scale(), 0.7f);
    // The first cell sits 50 points below the middle of the window.
    const engine::Vec2 first
        = field().convertToWorldSpace(DenGame::GStageInfoCenter::getInstance()->getMapCenterPosition(3, 1));
    const engine::Size window = engine::Director::instance().visibleSize();
    EXPECT_NEAR(first.x, window.width / 2, 1);
    EXPECT_NEAR(first.y, window.height / 2 - 50, 1);
    const std::vector<std::string> expected { "tag_hint_fox2", "tag_hint_indicator1_1", "tag_hint_indicator1_2",
        "tag_hint_indicator1_3", "tag_hint_indicator1_4", "tag_hint_indicator2_1", "tag_hint_indicator2_2",
        "tag_hint_indicator2_3", "tag_hint_indicator2_4", "tag_hint_indicator3_1", "tag_hint_indicator3_2",
        "tag_hint_indicator3_3", "tag_hint_indicator3_4", "tag_hint_item1", "tag_hint_item3" };
    EXPECT_EQ(markers(), expected);
    EXPECT_TRUE(bellPlaying());

    // Another step takes the three markers away first; the bell goes on.
    ASSERT_TRUE(play("hint 3\nwait 1"));
    EXPECT_EQ(markers(),
        (std::vector<std::string> { "tag_hint_fox1", "tag_hint_indicator1_1", "tag_hint_indicator1_2",
            "tag_hint_indicator1_3", "tag_hint_indicator1_4" }));
    EXPECT_EQ(bellsStarted(), 1) << "the bell restarted";
    ASSERT_TRUE(play("hint 3\nwait 1"));
    EXPECT_EQ(bellsStarted(), 1) << "pressing the shown step again restarted the bell";

    // Closing (a tap on the board) folds everything away and stops the bell.
    ASSERT_TRUE(play("tap 4 1\nidle\nwait 1"));
    EXPECT_FALSE(panel().isOpen());
    EXPECT_TRUE(markers().empty());
    EXPECT_FALSE(bellPlaying());
}

TEST_F(HintPanelTest, TheHintButtonStaysOffWhileAnActionRunsWhateverItsAnimationDoes)
{
    ASSERT_TRUE(start(kStage));
    ASSERT_TRUE(play("idle\nhint\nwait 1"));
    ASSERT_TRUE(panel().isOpen());
    // An action starts: the panel folds away and its hint button comes back, held off.
    field().increaseActionObject();
    ASSERT_TRUE(play("wait 2"));
    EXPECT_FALSE(panel().isOpen());
    const auto* hint = panel().childByTag<DenGame::GSpriteButton>(GHintPanel::kHintTag);
    EXPECT_FALSE(hint->isButtonEnabled());
    field().decreaseActionObject();
    EXPECT_TRUE(hint->isButtonEnabled());
}

TEST_F(HintPanelTest, AMarkerWithoutItsPictureShowsItsBracketsAlone)
{
    ASSERT_TRUE(start(kStage));
    engine::SpriteFrameCache::instance().removeFrames("user_item.plist");
    ASSERT_TRUE(play("idle\nhint 2\nwait 2"));
    const std::vector<std::string> names = markers();
    EXPECT_EQ(std::count(names.begin(), names.end(), "tag_hint_item1"), 0);
    EXPECT_EQ(std::count(names.begin(), names.end(), "tag_hint_fox2"), 1);
    EXPECT_EQ(names.size(), 12u + 1u);
}

TEST_F(HintPanelTest, TheBellStopsWhenThePanelLeaves)
{
    ASSERT_TRUE(start(kStage));
    ASSERT_TRUE(play("idle\nhint 3\nwait 1"));
    ASSERT_TRUE(bellPlaying());
    panel().removeFromParent(true);
    EXPECT_FALSE(bellPlaying());
    EXPECT_TRUE(markers().empty());
}

TEST_F(HintPanelTest, AStageWithoutHintsHasNoPanel)
{
    ASSERT_TRUE(start("items_panel.json"));
    EXPECT_EQ(DenGame::g_stage->childByTag(GHintPanel::kTag), nullptr);
    const auto error = playUntilError("idle\nhint 1");
    ASSERT_TRUE(error);
    EXPECT_EQ(error->message, "the stage has no hint panel");
}

} // namespace
