// The front end's scenes up close, on the virtual clock with touches and keys through the engine:
// the title's landscape, the intro's last page, the ending's book and the credits. The ways
// between the scenes are played through the headless player (tests/game/app/test_front_end.cpp).
#include "game/field/FieldTestSupport.h"

#include "app/GAppDelegate.h"
#include "app/GGameScene.h"
#include "engine/scene/Label.h"
#include "engine/text/Font.h"
#include "engine/text/Utf8.h"
#include "map/GMapScene.h"
#include "engine/store/KeyValueStore.h"
#include "map/GGameProgress.h"
#include "scenes/GCreditScene.h"
#include "scenes/GEndingScene.h"
#include "scenes/GIntroScene.h"
#include "scenes/GTitleScene.h"
#include "text/GMsgCenter.h"

#include <string>
#include <vector>

using namespace DenGame;

namespace {

using Op = engine::RecordingAudioBackend::Op;

// The layer of type T in the running scene, once no fade runs.
template <class T> T* shownLayer()
{
    const engine::Director& director = engine::Director::instance();
    const engine::Scene* scene = director.runningScene();
    // A null result can mean no running scene, a fade still in progress or no such layer. A test
    // that finds a layer therefore also knows that its scene has finished fading in.
    if (!scene || director.transition())
        return nullptr;
    // Only the scene's direct children are searched, and the first one that is a T, or derived
    // from it, wins.
    for (const auto& child : scene->children())
        if (auto* layer = dynamic_cast<T*>(child.get()))
            return layer;
    return nullptr;
}

// Records each message the game shows in `shown` and offers two ways in: startAtTitle() launches
// the whole app, while the other tests hand one scene straight to the director.
class FrontSceneTest : public fieldtest::EngineTest {
protected:
    void SetUp() override
    {
        fieldtest::EngineTest::SetUp();
        // The observer captures this fixture, so it must not outlive it; TearDown puts an empty
        // one in its place.
        GMsgCenter::setShownObserver([this](const std::string& section, const std::string& key,
                                         const std::string& folder, const std::string&) {
            // One entry reads like "play_msg p15 en"; the fourth argument is left out.
            shown.push_back(section + " " + key + " " + folder);
        });
    }
    void TearDown() override
    {
        GMsgCenter::setShownObserver({});
        GMsgCenter::release();
        fieldtest::EngineTest::TearDown();
    }

    // Starts the game as a player does: at the title, its fade-ins over.
    void startAtTitle()
    {
        // A failed ASSERT here leaves only this helper, not the test that called it, so tests that
        // need the title layer look it up and check it again.
        ASSERT_TRUE(driver.launch(m_app));
        ASSERT_NE(shownLayer<GTitleScene>(), nullptr);
        driver.runSeconds(3);
    }
    // The next-scene code of the loading scene on screen, -1 when none is.
    [[nodiscard]] static int loadingCode()
    {
        // During the fade into the loading scene this still gives -1, because shownLayer() finds
        // nothing while a transition runs.
        const auto* loading = shownLayer<GGameScene>();
        return loading ? loading->getNextScene() : -1;
    }
    void tapScreen() { driver.tap({ 568, 320 }); }

    std::vector<std::string> shown;

private:
    GAppDelegate m_app { GFirstScene::Title };
};

TEST_F(FrontSceneTest, AFreshInstallHearsTheTitleEvenWithSoundSwitchedOffBefore)
{
    // The switch has to be stored as off before the launch, because the launch is what must
    // overrule it.
    engine::KeyValueStore::instance().setBool(KEY_SOUND_ON, false);
    startAtTitle();
    EXPECT_TRUE(GAVCenter::getInstance()->isSoundOn());
    const auto plays = audio->calls(Op::Play);
    ASSERT_FALSE(plays.empty());
    EXPECT_EQ(plays.front().file, "sounds/game_logo.mp3");
    EXPECT_FLOAT_EQ(plays.front().volume, 0.7f);
}

TEST_F(FrontSceneTest, TheTitleLandscapeCoversTheWindowThroughItsDriftAndAResize)
{
    startAtTitle();
    // The resize comes after the title has been set up for the old window, so the layers must
    // follow the new size and not just fit the one they were created for.
    engine::Director::instance().setFrameSize({ 1136, 852 });
    driver.runSeconds(2);
    const engine::Size window = engine::Director::instance().visibleSize();
    ASSERT_EQ(window.height, 852);
    const auto* title = shownLayer<GTitleScene>();
    ASSERT_NE(title, nullptr);
    int layers = 0;
    for (const auto& child : title->children()) {
        // The landscape layers are told from the title's other children by being sprites at least
        // 1600 wide.
        if (!dynamic_cast<const engine::Sprite*>(child.get()) || child->contentSize().width < 1600)
            continue;
        ++layers;
        const engine::Rect box = child->boundingBox();
        // A layer covers the window when its box reaches past all four edges: from x = -20 to 1150
        // covers a width of 1136, from 5 to 1150 leaves a gap on the left.
        EXPECT_LE(box.minX(), 0);
        EXPECT_GE(box.maxX(), window.width);
        EXPECT_LE(box.minY(), 0);
        EXPECT_GE(box.maxY(), window.height);
    }
    // Without this count the test would pass with no layer found, as the loop would have checked
    // nothing.
    EXPECT_EQ(layers, 2);
}

TEST_F(FrontSceneTest, TheLastIntroPageLeavesOnceHoweverOftenItIsTapped)
{
    engine::Director::instance().runWithScene(GIntroScene::createScene());
    driver.runSeconds(1);
    auto* intro = shownLayer<GIntroScene>();
    ASSERT_NE(intro, nullptr);
    // The intro opens on page 1, so kPageCount - 1 taps reach the last page. The 1.6 s after each
    // tap let the page change finish before the next one.
    for (int page = 1; page < GIntroScene::kPageCount; ++page) {
        tapScreen();
        driver.runSeconds(1.6);
    }
    ASSERT_EQ(intro->getPage(), GIntroScene::kPageCount);
    const double firstTap = engine::Director::instance().totalTime();
    tapScreen();
    // Taps while the last page slides out change nothing: the tutorial comes 0.8 s after the first.
    for (int i = 0; i < 4; ++i) {
        // The extra taps fall about 0.15, 0.3, 0.45 and 0.6 s after the first, all inside the 0.8
        // s. If a tap restarted the wait, the last would put the arrival near 0.6 + 0.8 + 0.4 =
        // 1.8 s, far outside the tolerance below.
        driver.runSeconds(0.15);
        tapScreen();
    }
    ASSERT_TRUE(driver.runUntil([] { return loadingCode() >= 0; }, 3));
    EXPECT_NEAR(engine::Director::instance().totalTime() - firstTap, 0.8 + 0.4, 0.1);
    // The count runs over the whole test, so leaving twice would show up as a third call.
    EXPECT_EQ(audio->calls(Op::StopAll).size(), 2u) << "once on entering the intro, once on leaving it";
}

TEST_F(FrontSceneTest, CreditsOverAStageCloseOnceAndLeaveTheStage)
{
    auto scene = engine::Scene::create();
    // A plain layer stands in for the stage; it must still hang on the scene once the credits have
    // gone.
    auto below = engine::Layer::create();
    scene->addChild(below, 1);
    engine::Director::instance().runWithScene(scene);
    GCreditScene* credits = GCreditScene::showOver(scene.get());
    ASSERT_NE(credits, nullptr);
    EXPECT_FALSE(credits->isFromEnding());
    EXPECT_EQ(GCreditScene::showOver(scene.get()), credits) << "one credits layer for two presses";
    driver.runSeconds(1);
    // The first tap starts the closing, and the other two reach credits that are already closing.
    for (int i = 0; i < 3; ++i)
        tapScreen();
    EXPECT_TRUE(credits->isClosing());
    EXPECT_EQ(scene->childByName(GEndingScene::kCreditsName), credits) << "the credits stay 0.1 s";
    driver.runSeconds(0.2);
    // From here on the credits are looked up by name, since the old pointer may no longer be
    // valid.
    EXPECT_EQ(scene->childByName(GEndingScene::kCreditsName), nullptr);
    EXPECT_EQ(below->parent(), scene.get());
    EXPECT_FALSE(engine::Director::instance().hasEnded());
}

TEST_F(FrontSceneTest, TheCreditsNameTheGameItsMakersAndItsFontsInLettersTheirFontCarries)
{
    auto scene = engine::Scene::create();
    engine::Director::instance().runWithScene(scene);
    GCreditScene* credits = GCreditScene::showOver(scene.get());
    ASSERT_NE(credits, nullptr);
    driver.runFrames(1);
    std::vector<const engine::Label*> labels;
    // The labels hang one level down, on a child of the credits layer, so the search goes through
    // the grandchildren.
    for (const auto& child : credits->children())
        for (const auto& grandchild : child->children())
            if (const auto* label = dynamic_cast<const engine::Label*>(grandchild.get()))
                labels.push_back(label);
    // A line added to or taken from the credits needs this number changed too.
    ASSERT_EQ(labels.size(), 22u) << "the lines of the credits' layout";
    std::string all;
    for (const engine::Label* label : labels) {
        SCOPED_TRACE(label->string());
        EXPECT_EQ(label->font().path(), "locale/fonts/en/fontr1.ttf");
        EXPECT_EQ(label->position().x, fieldtest::kWindow.width / 2);
        // The font is loaded again from the label's own path and size, so the letters are checked
        // against the file the label uses.
        auto font = engine::text::Font::load(label->font().path(), label->font().pixelSize());
        ASSERT_TRUE(font);
        for (const char32_t letter : engine::text::decodeUtf8(label->string()))
            EXPECT_NE(font->glyph(letter).index, 0u) << "U+" << std::hex << static_cast<unsigned>(letter);
        // The line break keeps the end of one label and the start of the next from forming a match
        // together.
        all += label->string() + "\n";
    }
    EXPECT_EQ(labels.front()->string(), "Credits");
    EXPECT_EQ(labels.front()->position().y, fieldtest::kWindow.height - 40);
    for (const char* part : { "Brushtrail team", "art generator", "sound generator", "DejaVu", "Bitstream Vera",
             "Nanum", "SIL Open Font License" })
        EXPECT_NE(all.find(part), std::string::npos) << part;
}

TEST_F(FrontSceneTest, TheEndingTellsItsStoryThenRollsTheCreditsOverIt)
{
    engine::Director::instance().runWithScene(GEndingScene::createScene());
    auto* ending = shownLayer<GEndingScene>();
    ASSERT_NE(ending, nullptr);
    const engine::Node* book = ending->childByName(GEndingScene::kBookName);
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(shown, (std::vector<std::string> { "play_msg p15 en" }));
    // The second text is due at 6.5 s; the 0.1 s on top is margin.
    driver.runSeconds(6.6);
    EXPECT_EQ(shown, (std::vector<std::string> { "play_msg p15 en", "play_msg p16 en" }));
    driver.runSeconds(11 - 6.6);
    // The first text is gone after 11 s; the two pictures and the second text stay on the book.
    EXPECT_EQ(book->children().size(), 3u);
    EXPECT_EQ(ending->childByName(GEndingScene::kCreditsName), nullptr);
    // 11 s have passed, so this runs 7.6 s more, to 18.6 s: just after the credits' start at 6.5 +
    // 12 = 18.5 s.
    driver.runSeconds(6.5 + 12 - 11 + 0.1);
    auto* credits = ending->childByName<GCreditScene>(GEndingScene::kCreditsName);
    ASSERT_NE(credits, nullptr);
    EXPECT_TRUE(credits->isFromEnding());
    EXPECT_EQ(credits->localZOrder(), 100);

    // The back key on the ending ends the game, the credits still running on it; touches on the
    // credits over the ending go back to the map, once.
    driver.backKey();
    EXPECT_TRUE(engine::Director::instance().hasEnded());
    // The reset clears the ended state so that a second ending can play from its beginning.
    // Pointers into the first ending must not be used after this, which is why `credits` is looked
    // up afresh.
    engine::Director::instance().reset();
    engine::Director::instance().runWithScene(GEndingScene::createScene());
    driver.runSeconds(6.5 + 12 + 0.1);
    credits = shownLayer<GEndingScene>()->childByName<GCreditScene>(GEndingScene::kCreditsName);
    ASSERT_NE(credits, nullptr);
    // Counted just before the taps, so the difference is what the three taps caused: one stop, not
    // three.
    const std::size_t stops = audio->calls(Op::StopAll).size();
    for (int i = 0; i < 3; ++i)
        tapScreen();
    EXPECT_TRUE(credits->isClosing());
    EXPECT_EQ(audio->calls(Op::StopAll).size(), stops + 1);
    // The map layer is found only once the fade to it is over, so this time has to cover both the
    // closing and the fade.
    driver.runSeconds(1.1);
    EXPECT_NE(shownLayer<GMapScene>(), nullptr);
}

} // namespace
