// Start-up through the loading scene into a normal stage, and the app's trips to the background.
#include "FieldTestSupport.h"

#include "app/GAppDelegate.h"
#include "app/GGameScene.h"
#include "field/GGameStage.h"

using namespace DenGame;
using fieldtest::EngineTest;

namespace {

// The layer that the running scene shows, once no fade runs.
template <class T> T* shownLayer()
{
    const engine::Scene* scene = engine::Director::instance().runningScene();
    // Gives null during a fade, so waiting for a layer also waits until the change of scene is
    // complete.
    if (!scene || engine::Director::instance().transition())
        return nullptr;
    // Looks at direct children only and returns the first one of the wanted class.
    for (const auto& child : scene->children())
        if (auto* layer = dynamic_cast<T*>(child.get()))
            return layer;
    return nullptr;
}

} // namespace

// Launches the app as the platform would and follows it from the loading layer to the running
// stage, checking that the global stage pointer names the layer on show.
TEST_F(EngineTest, StartUpGoesThroughTheLoadingSceneIntoTheStage)
{
    g_chapter = 1;
    g_level = 1;
    // Set before the launch, and for the same chapter and level as the globals, so that the stage
    // reads the fixture when the loading scene creates it.
    setStageFileOverride(1, 1, fieldtest::fixtureStage("field_layout.json"));
    GAppDelegate app(GFirstScene::Stage);
    ASSERT_TRUE(driver.launch(app));
    const auto* loading = shownLayer<GGameScene>();
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->tag(), GGameScene::kLayerTag);
    EXPECT_EQ(loading->getNextScene(), GGameScene::kNormalStage);

    // Stops 0.1 s short of the change. The wait that follows then needs about 0.1 + 1 = 1.1 s,
    // within its limit of 1.5 s.
    driver.runSeconds(1.1);
    EXPECT_NE(shownLayer<GGameScene>(), nullptr) << "the loading scene shows for 1.2 s";
    // 1.2 s, then a 1 s fade.
    ASSERT_TRUE(driver.runUntil([] { return shownLayer<GGameStage>() != nullptr; }, 1.5));
    EXPECT_EQ(g_stage, shownLayer<GGameStage>());
    EXPECT_NE(g_stage->getFieldLayer(), nullptr);
    EXPECT_NE(g_stage->getBrushtrailLayer(), nullptr);
}

TEST_F(EngineTest, BackgroundPausesEverySoundAndForegroundResumesThem)
{
    GAppDelegate app;
    using Op = engine::RecordingAudioBackend::Op;
    driver.enterBackground(app);
    EXPECT_FALSE(engine::Director::instance().isAnimating());
    // Exactly one call is expected: sounds are paused together, and a single trip to the
    // background must not pause them twice.
    EXPECT_EQ(audio->calls(Op::PauseAll).size(), 1u);
    driver.enterForeground(app);
    EXPECT_TRUE(engine::Director::instance().isAnimating());
    EXPECT_EQ(audio->calls(Op::ResumeAll).size(), 1u);
}

TEST_F(EngineTest, BackKeyAsksBeforeLeavingTheGame)
{
    g_chapter = 1;
    g_level = 1;
    setStageFileOverride(1, 1, fieldtest::fixtureStage("field_layout.json"));
    // Goes straight to the stage without the app or the loading scene, as the key is handled
    // there.
    engine::Director::instance().runWithScene(GBaseStage::createScene(fieldtest::kNormalStageCode));
    driver.runFrames(1);
    driver.backKey();
    // The key alone must not end the game; only the tap on the dialog's button below may do that.
    EXPECT_FALSE(engine::Director::instance().hasEnded());
    ASSERT_TRUE(g_stage->childByTag(GBaseStage::kQuitDialogTag));
    // The dialog's OK button, left of its middle.
    driver.tap({ 488, 245 });
    EXPECT_TRUE(engine::Director::instance().hasEnded());
}
