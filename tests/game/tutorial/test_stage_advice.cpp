// The advice a stage opens before play, as the player meets it: the presenter fox with the pages
// of the stage's item, play held until the last page is closed, and no advice after a retry; and
// the tutorial balloon's pages on their own.
#include "game/app/PlayerTestSupport.h"

#include "app/GameEvents.h"
#include "field/GBaseField.h"
#include "field/GBaseStage.h"
#include "fox/GFox.h"
#include "tutorial/GStageBrushtrail.h"
#include "tutorial/GTutorialBalloon.h"
#include "ui/GSpriteButton.h"
#include "ui/GStageUi.h"
#include "app/GGlobals.h"
#include "support/Files.h"
#include "text/GMsgCenter.h"

#include <filesystem>
#include <regex>

namespace {

using namespace DenGame;

// The player's walk stage (the exit at (0, 3)) with the air mattress's advice, two pages.
constexpr const char* kStage = "advice_mattress.json";

// Runs stages through the player's script commands and looks into the layer that holds the advice.
// Both helpers search afresh from g_stage on each call, so they also hold after a retry, and
// balloon() gives null once the advice is closed.
class StageAdviceTest : public playertest::PlayerTest {
protected:
    static engine::Node& top() { return *g_stage->getBrushtrailLayer(); }
    static GTutorialBalloon* balloon() { return top().childByName<GTutorialBalloon>(GStageBrushtrail::kBalloonName); }
};

TEST_F(StageAdviceTest, PlayWaitsUntilTheLastPageOfTheAdviceIsClosed)
{
    ASSERT_TRUE(start(kStage));
    ASSERT_TRUE(play("idle"));
    ASSERT_NE(balloon(), nullptr);
    EXPECT_NE(top().childByName(GStageBrushtrail::kFoxName), nullptr);
    EXPECT_NE(top().childByName(GStageBrushtrail::kVeilName), nullptr);
    EXPECT_TRUE(linesStartingWith("event EVT_START_GAME").empty());
    const auto* ui = dynamic_cast<const GStageUi*>(g_stage->getUiLayer());
    EXPECT_FALSE(ui->optionButton()->isButtonEnabled());
    // The first page has a next button, no close; the board takes no taps meanwhile.
    ASSERT_EQ(playUntilError("press close")->message, "the scene on screen has no 'close' to press");
    // The same tap is sent again after the advice is closed and then walks the fox to (2, 3). That
    // shows the cell can be reached and that it was the advice that held the fox at (2, 0).
    ASSERT_TRUE(play("tap 2 3\nidle"));
    EXPECT_EQ(g_fox->getCurrentRowcol(), MRowcol(2, 0)) << "the fox walked under the advice";
    ASSERT_TRUE(play("press next\nidle"));
    ASSERT_TRUE(play("press close\nidle"));
    EXPECT_EQ(balloon(), nullptr);
    // Only the text of p7 is spelled out. The p8 line is taken from the output itself, so what is
    // checked for it is that it follows p7 and that no other play message was shown.
    EXPECT_EQ(linesStartingWith("message play_msg "),
        (std::vector<std::string> { "message play_msg p7 en \"This air mattress fills a hole,\\nso the fox can walk across it.\"",
            linesStartingWith("message play_msg p8")[0] }));
    EXPECT_EQ(linesStartingWith("event EVT_START_GAME").size(), 1u);
    EXPECT_TRUE(ui->optionButton()->isButtonEnabled());
    // The balloon goes at once, but the fox and the veil take a moment longer, hence the wait
    // before they are looked for.
    ASSERT_TRUE(play("wait 0.5\ntap 2 3\nidle"));
    EXPECT_EQ(top().childByName(GStageBrushtrail::kFoxName), nullptr);
    EXPECT_EQ(top().childByName(GStageBrushtrail::kVeilName), nullptr);
    EXPECT_EQ(output().back(), "state fox=2,3 fox_state=1 result=playing items=none");
}

TEST_F(StageAdviceTest, ARetryStartsWithoutTheAdvice)
{
    ASSERT_TRUE(start(kStage));
    ASSERT_TRUE(play("idle\npress next\nidle\npress close\nidle\npress option\nidle\npress opt-retry\nidle"));
    EXPECT_EQ(balloon(), nullptr);
    // The single p7 line is from the first start; the retry adds none. The start event comes
    // twice, once when the advice is closed and once for the retry.
    EXPECT_EQ(linesStartingWith("message play_msg p7").size(), 1u);
    EXPECT_EQ(linesStartingWith("event EVT_START_GAME").size(), 2u);
    ASSERT_TRUE(play("tap 2 3\nidle"));
    EXPECT_EQ(output().back(), "state fox=2,3 fox_state=1 result=playing items=none");
}

TEST_F(StageAdviceTest, ABalloonTurnsItsPagesAndCallsBackOnlyAfterTheLast)
{
    // A stage without advice, so its layer can serve as the parent for balloons made here.
    ASSERT_TRUE(start("player_walk.json"));
    auto empty = GTutorialBalloon::create();
    empty->show(&top(), 2, "empty", 0, {});
    EXPECT_EQ(top().childByName("empty"), nullptr) << "a balloon without pages shows nothing";

    // The local variable hides the fixture's balloon() for the rest of this test.
    auto balloon = GTutorialBalloon::create();
    for (const char* text : { "one", "two", "three" })
        balloon->addContent({ 600, 200 }, { 100, 400 }, "", 1, {}, text, { 40, -40 }, 30, engine::Color3B::black());
    int closed = 0;
    balloon->show(&top(), 2, "pages", 0.1f, [&closed](engine::Node*) { ++closed; });
    // Goes past the 0.1 s delay given to show(), so the first page is up before the button is
    // used.
    ASSERT_TRUE(play("wait 0.5"));
    // The handler is called directly, without a sender. With three pages, the first two calls turn
    // from one to two and from two to three; the third closes the balloon and calls back.
    for (int page = 0; page < 2; ++page) {
        EXPECT_FALSE(balloon->isLastPage());
        balloon->onButtonCallback(nullptr);
        EXPECT_EQ(closed, 0);
    }
    EXPECT_TRUE(balloon->isLastPage());
    balloon->onButtonCallback(nullptr);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(top().childByName("pages"), nullptr);
}

// The all-clear scene keeps its presenter for a while: fox and veil go together when it is over.
TEST_F(StageAdviceTest, APresenterSentOffLaterStaysWithItsVeilUntilThen)
{
    ASSERT_TRUE(start("player_walk.json"));
    // Casting to a reference throws if the layer is of another type, which fails the test here and
    // not at a later call.
    auto& presenter = dynamic_cast<GStageBrushtrail&>(top());
    presenter.showTutorialFox(true, 0);
    // The 2 is a delay in seconds: after 1.5 s the fox and veil are still there, after 2.5 s both
    // are gone. The exact child count works because this stage's layer holds nothing else.
    presenter.showTutorialFox(false, 2);
    ASSERT_TRUE(play("wait 1.5"));
    EXPECT_EQ(top().children().size(), 2u) << "the fox and its veil";
    ASSERT_TRUE(play("wait 1"));
    EXPECT_TRUE(top().children().empty());
}

// Every page of the six item advices, in each language: its picture sits above its text, and
// the text stays inside the box.
struct AdvicePage {
    // Written into the stage file as its "tutorial" number, from 1 to 6.
    int step;
    int language;
};

void PrintTo(const AdvicePage& page, std::ostream* out)
{
    *out << "advice " << page.step << " in language " << page.language;
}

class AdviceLayout : public StageAdviceTest, public testing::WithParamInterface<AdvicePage> {
protected:
    void TearDown() override
    {
        // The language is global, so it is set back to English, and the catalogue holding the
        // other language's texts is dropped with it.
        StageAdviceTest::TearDown();
        setGameLanguage(kLanguageEnglish);
        GMsgCenter::release();
    }
};

TEST_P(AdviceLayout, ThePictureSitsAboveTheTextInsideTheBox)
{
    const AdvicePage& advice = GetParam();
    // Both steps come before start(), so that the stage finds no texts loaded in an earlier
    // language.
    setGameLanguage(advice.language);
    GMsgCenter::release();
    // Makes the stage for this advice from the one fixture: for step 4, "tutorial": 1 becomes
    // "tutorial": 4. The pattern must match the file's spelling, space included, because without a
    // match the text comes back unchanged and each case would test advice 1.
    const std::string stage = std::regex_replace(support::readFile(support::fixtureStage(kStage)),
        std::regex(R"("tutorial": 1)"), "\"tutorial\": " + std::to_string(advice.step));
    const std::filesystem::path file = std::filesystem::path(testing::TempDir()) / "advice_layout.json";
    support::writeFile(file, stage);
    ASSERT_TRUE(start(file.string()));
    ASSERT_TRUE(play("idle"));
    // Has no page limit. It ends at the last page, or at a fatal check when there is no balloon or
    // no next button.
    for (int page = 1;; ++page) {
        GTutorialBalloon* shown = balloon();
        ASSERT_NE(shown, nullptr);
        const engine::Node* text = shown->childByTag(GTutorialBalloon::kTextTag);
        ASSERT_NE(text, nullptr);
        // Bounding boxes are in the parent's space, here the balloon's, so the text, picture and
        // slices can be compared directly.
        const engine::Rect words = text->boundingBox();
        // The box is drawn from slices under the contents; the picture is the other content.
        float boxBottom = 0;
        int pictures = 0;
        for (const auto& child : shown->children()) {
            if (child.get() == text || child->tag() == GTutorialBalloon::kButtonMenuTag)
                continue;
            // Contents share one z-order and the slices have others, so this alone tells them
            // apart. A second item at the text's level would count as a picture and fail the count
            // below.
            if (child->localZOrder() == text->localZOrder()) {
                ++pictures;
                EXPECT_GE(child->boundingBox().minY(), words.maxY()) << "page " << page << ": the picture runs into the text";
            } else {
                // Finds the lowest edge of the slices, which is the bottom of the box.
                boxBottom = std::min(boxBottom, child->boundingBox().minY());
            }
        }
        EXPECT_EQ(pictures, 1) << "page " << page;
        EXPECT_GE(words.minY(), boxBottom) << "page " << page << ": the text runs out of the box";
        if (shown->isLastPage())
            break;
        ASSERT_TRUE(play("press next\nidle"));
    }
}

INSTANTIATE_TEST_SUITE_P(Items, AdviceLayout,
    testing::ValuesIn([] {
        // Six advices in three languages give 18 cases. The lambda is called on the spot to build
        // the list.
        std::vector<AdvicePage> pages;
        for (int step = 1; step <= 6; ++step)
            for (int language : { kLanguageEnglish, kLanguageKorean, kLanguageRussian })
                pages.push_back({ step, language });
        return pages;
    }()));

} // namespace
