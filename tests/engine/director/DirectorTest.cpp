// The director: screen metrics, scene switches and the fade, the main-loop step with its
// timers and actions, stopping the loop, ending; and the headless driver that runs it.
#include "engine/action/MoveActions.h"
#include "engine/director/Application.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionFade.h"
#include "engine/platform/headless/HeadlessDriver.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// The director is a singleton shared by the tests, so each test has to leave it reset. Time moves
// only when a test calls step or lets the driver run frames, which makes frame counts exact.
class DirectorTest : public ::testing::Test {
protected:
    // Runs before the members are destroyed, so scenes the director lets go of here can still
    // write to log, which they hold by reference.
    void TearDown() override { director.reset(); }

    // A scene that logs its enter, exit and cleanup, and its timer calls.
    class LoggedScene : public Scene {
    public:
        LoggedScene(std::string name, std::vector<std::string>& log) : m_log(log) { setName(name); }
        // The base class goes first in these overrides, so an entry is written once the scene has
        // finished that stage.
        void onEnter() override
        {
            Scene::onEnter();
            m_log.push_back("enter " + name());
        }
        void onEnterTransitionDidFinish() override
        {
            Scene::onEnterTransitionDidFinish();
            m_log.push_back("shown " + name());
        }
        void onExit() override
        {
            Scene::onExit();
            m_log.push_back("exit " + name());
        }
        void cleanup() override
        {
            Scene::cleanup();
            m_log.push_back("cleanup " + name());
        }

    private:
        std::vector<std::string>& m_log;
    };

    Ref<LoggedScene> logged(const std::string& name) { return Ref<LoggedScene>(new LoggedScene(name, log)); }

    Director& director = Director::instance();
    HeadlessDriver driver;
    std::vector<std::string> log;
};

// The window size in pixels and the part of the world that must then be visible, in design units.
struct ScreenCase {
    Size frame;
    Size visible;
};

class ScreenTable : public DirectorTest, public ::testing::WithParamInterface<ScreenCase> {};

// The width stays at 1136 and the height follows the window's shape: 1136 * 1080 / 1920 = 639, and
// 1136 * 1536 / 2048 = 852. A window half as large as the design, 568 x 320, still shows the full
// 1136 x 640.
TEST_P(ScreenTable, DesignWidthIsAlwaysVisible)
{
    const ScreenCase& c = GetParam();
    director.setFrameSize(c.frame);
    EXPECT_FLOAT_EQ(director.visibleSize().width, c.visible.width);
    EXPECT_NEAR(director.visibleSize().height, c.visible.height, 1e-3f);
    EXPECT_EQ(director.visibleOrigin(), Vec2(0, 0));
    // The window's top-left pixel is the world's top-left point; its bottom-right corner the
    // world's bottom-right.
    const Vec2 topLeft = director.windowToWorld({0, 0});
    const Vec2 bottomRight = director.windowToWorld({c.frame.width, c.frame.height});
    // Window y grows downwards and world y upwards, so window row 0 maps to the full visible
    // height and the bottom row to 0.
    EXPECT_NEAR(topLeft.y, c.visible.height, 1e-3f);
    EXPECT_NEAR(bottomRight.x, c.visible.width, 1e-3f);
    EXPECT_NEAR(bottomRight.y, 0, 1e-3f);
    // A scene takes the visible size at creation, so the frame size has to be set before it.
    EXPECT_EQ(Scene::create()->contentSize(), director.visibleSize());
}

INSTANTIATE_TEST_SUITE_P(Frames, ScreenTable,
                         ::testing::Values(ScreenCase{{1136, 640}, {1136, 640}}, ScreenCase{{1920, 1080}, {1136, 639}},
                                           ScreenCase{{2048, 1536}, {1136, 852}},
                                           ScreenCase{{2400, 1080}, {1136, 511.2f}},
                                           ScreenCase{{568, 320}, {1136, 640}}));

TEST_F(DirectorTest, ANewVisibleSizeIsAnnouncedOnceWithTheScenesAlreadyFitted)
{
    director.setFrameSize({1136, 640});
    director.runWithScene(logged("old"));
    director.replaceScene(logged("new"), 1.0f);
    // Starts the fade, which leaves both scenes alive while the window is resized.
    director.step(0.25f);
    ASSERT_TRUE(director.transition());
    std::vector<Size> heard;
    // The sizes are checked inside the callback because the order matters: a listener that lays
    // out its content must find the fade and both of its scenes already resized.
    auto listener = director.eventDispatcher().addCustomListener(Director::kVisibleSizeChanged, [&](const CustomEvent&) {
        const TransitionFade& fade = *director.transition();
        EXPECT_EQ(fade.contentSize(), director.visibleSize());
        EXPECT_EQ(fade.outgoing()->contentSize(), director.visibleSize());
        EXPECT_EQ(fade.incoming()->contentSize(), director.visibleSize());
        heard.push_back(director.visibleSize());
    });
    director.setFrameSize({800, 800});
    director.setFrameSize({800, 800});
    director.setFrameSize({400, 400}); // the same shape: nothing new to lay out
    director.setFrameSize({1280, 500});
    // Four calls, two announcements. 800 x 800 gives 1136 x 1136, its repeat and 400 x 400 give
    // the same visible size and stay silent, and 1280 x 500 gives 1136 * 500 / 1280 = 443.75.
    EXPECT_EQ(heard, (std::vector<Size>{{1136, 1136}, {1136, 443.75f}}));
    // Has to go before the fade ends: the callback dereferences transition(), which is null when
    // the frame size changes once more below.
    director.eventDispatcher().removeListener(listener.get());

    // One step as long as the whole fade finishes it. The new scene must still follow size changes
    // when it runs on its own.
    director.step(1.0f);
    ASSERT_FALSE(director.transition());
    director.setFrameSize({800, 800});
    EXPECT_EQ(director.runningScene()->contentSize(), (Size{1136, 1136}));
}

TEST_F(DirectorTest, ReplaceTakesEffectAtTheEndOfTheNextStep)
{
    director.runWithScene(logged("a"));
    // Only queues the scene, so code that is still running in the current step keeps its scene
    // alive.
    director.replaceScene(logged("b"));
    EXPECT_EQ(director.runningScene()->name(), "a");
    log.clear();
    director.step();
    EXPECT_EQ(director.runningScene()->name(), "b");
    // The old scene is taken down completely before the new one enters. Without a fade the new
    // scene counts as shown straight away.
    EXPECT_EQ(log, (std::vector<std::string>{"exit a", "cleanup a", "enter b", "shown b"}));
}

// Frames are counted from the start of the fade, not from the start of the test.
struct FadeFrame {
    int frame;
    float darkness;
    const char* shown; // the scene inside the fade
};

// One second is 60 frames, 30 to darken and 30 to uncover. Darkness is frame / 30 up to the half
// and (60 - frame) / 30 after it, so frames 15 and 45 both give 0.5.
TEST_F(DirectorTest, FadeDarkensSwapsAtTheHalfAndUncovers)
{
    director.runWithScene(logged("old"));
    director.replaceScene(logged("new"), 1.0f);
    director.step(); // the fade starts at the end of this step
    TransitionFade* fade = director.transition();
    ASSERT_NE(fade, nullptr);
    // Input is off for the length of the fade and comes back with its end, checked at the bottom
    // of the test.
    EXPECT_FALSE(director.eventDispatcher().isInputEnabled());
    log.clear();
    const FadeFrame frames[] = {{15, 0.5f, "old"}, {29, 29 / 30.0f, "old"}, {30, 1, "new"}, {45, 0.5f, "new"}};
    int frame = 0;
    for (const FadeFrame& f : frames) {
        // Runs only the frames since the last row, so the rows have to be in ascending order.
        driver.runFrames(f.frame - frame);
        frame = f.frame;
        EXPECT_NEAR(fade->darkness(), f.darkness, 1e-3f) << "frame " << f.frame;
        // The cover is the last child and so drawn over the scene, which is the first. Its opacity
        // is the darkness on a scale of 255, give or take one for rounding.
        const Node* cover = fade->children().back().get();
        EXPECT_NEAR(cover->opacity(), f.darkness * 255, 1) << "frame " << f.frame;
        EXPECT_EQ(fade->children().front()->name(), f.shown) << "frame " << f.frame;
        // At the swap the new scene has entered but isn't yet reported as shown; that follows when
        // the cover is gone.
        if (f.frame == 30) {
            EXPECT_EQ(log, (std::vector<std::string>{"exit old", "cleanup old", "enter new"}));
        }
    }
    driver.runFrames(60 - frame);
    EXPECT_EQ(director.transition(), nullptr);
    EXPECT_EQ(director.runningScene()->name(), "new");
    EXPECT_EQ(log.back(), "shown new");
    EXPECT_TRUE(director.eventDispatcher().isInputEnabled());
}

TEST_F(DirectorTest, FadeRunsTheOldSceneFirstAndTheNewOneAfterTheHalf)
{
    std::vector<std::string> ticks;
    const Ref<Scene> older = Scene::create(), newer = Scene::create();
    // A quarter of a second is 15 frames. The old scene would tick next in frame 45, but it is
    // swapped out in frame 31. The new scene's timer starts counting there, which gives 46 and 61.
    older->schedule([&](float) { ticks.push_back("old " + std::to_string(director.frameCount())); }, "t", 0.25f);
    newer->schedule([&](float) { ticks.push_back("new " + std::to_string(director.frameCount())); }, "t", 0.25f);
    director.runWithScene(older);
    director.replaceScene(newer, 1.0f);
    driver.runFrames(61);
    // Frame 1 starts the fade; the swap comes 30 frames later.
    EXPECT_EQ(ticks, (std::vector<std::string>{"old 15", "old 30", "new 46", "new 61"}));
}

TEST_F(DirectorTest, StoppedAnimationRunsNothing)
{
    const Ref<Scene> scene = Scene::create();
    const Ref<Node> node = Node::create();
    scene->addChild(node);
    director.runWithScene(scene);
    int calls = 0;
    node->schedule([&](float) { ++calls; }, "t", 0);
    node->runAction(MoveBy::create(1.0f, {60, 0}));
    // Stops the director, not the driver: the 30 frames below still run, yet no timer, action or
    // clock may advance.
    director.stopAnimation();
    driver.runFrames(30);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(node->position(), Vec2(0, 0));
    EXPECT_EQ(director.totalTime(), 0);
    director.startAnimation();
    driver.runFrames(30);
    // Interval 0 means one call per frame. Exactly 30 shows that the frames spent stopped are not
    // made up for afterwards.
    EXPECT_EQ(calls, 30);
    EXPECT_NEAR(node->position().x, 30, 1e-3f);
}

TEST_F(DirectorTest, NodeActionsPauseResumeAndStopWithTheNode)
{
    const Ref<Scene> scene = Scene::create();
    director.runWithScene(scene);
    const Ref<Node> node = Node::create();
    // Started while the node is outside any scene. The action is kept but doesn't advance, so the
    // first 10 frames add nothing to the position.
    node->runAction(MoveBy::create(1.0f, {60, 0}));
    driver.runFrames(10);
    EXPECT_EQ(node->position().x, 0); // waits until the node enters
    scene->addChild(node);
    driver.runFrames(30);
    node->pause();
    driver.runFrames(30);
    // The move covers one unit per frame, 60 in 60 frames. The 30 paused frames leave x at 30, and
    // 15 more after resuming bring it to 45.
    EXPECT_NEAR(node->position().x, 30, 1e-3f);
    node->resume();
    driver.runFrames(15);
    EXPECT_NEAR(node->position().x, 45, 1e-3f);
    EXPECT_EQ(node->runningActionCount(), 1u);
    // The action is only three quarters done here, so the count drops to 0 because of the removal
    // and not because it finished.
    node->removeFromParent();
    EXPECT_EQ(node->runningActionCount(), 0u);
}

TEST_F(DirectorTest, EndStopsTheLoopAndPurgeReleasesTheScene)
{
    const Ref<Scene> scene = Scene::create();
    director.runWithScene(scene);
    int calls = 0;
    scene->schedule([&](float) { ++calls; }, "t", 0);
    int draws = 0;
    director.setDrawHook([&](Node& root) {
        EXPECT_EQ(&root, scene.get());
        ++draws;
    });
    driver.runFrames(2);
    // Only the two frames before this reach the timer and the draw hook; the five after it do
    // nothing, though the scene is still held until purge.
    director.end();
    driver.runFrames(5);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(draws, 2);
    EXPECT_TRUE(director.hasEnded());
    director.purge();
    EXPECT_EQ(director.runningScene(), nullptr);
    EXPECT_FALSE(scene->isRunning());
    // The reference left is the one held by this test, so the director has given up its own.
    EXPECT_EQ(scene->refCount(), 1);
}

TEST_F(DirectorTest, RunUntilStopsWhenTheConditionHoldsOrTimeRunsOut)
{
    const Ref<Scene> scene = Scene::create();
    director.runWithScene(scene);
    bool done = false;
    scene->scheduleOnce([&](float) { done = true; }, "done", 0.5f);
    // Gives up after 0.25 s, which is 15 frames, because the timer fires only at 0.5 s.
    EXPECT_FALSE(driver.runUntil([&] { return done; }, 0.25));
    EXPECT_EQ(director.frameCount(), 15u);
    // Carries on from frame 15 and returns in frame 30, when the timer fires, without using up the
    // limit of 10 s.
    EXPECT_TRUE(driver.runUntil([&] { return done; }, 10));
    EXPECT_EQ(director.frameCount(), 30u);
}

TEST_F(DirectorTest, DriverReportsTheAppLifecycle)
{
    // The app itself stops and restarts the director in its callbacks; the driver only reports the
    // change. The second spent in the background therefore adds no frames, and the one after it
    // adds 60.
    struct App : Application {
        std::vector<std::string> calls;
        bool applicationDidFinishLaunching() override
        {
            calls.push_back("launch");
            Director::instance().runWithScene(Scene::create());
            return true;
        }
        void applicationDidEnterBackground() override
        {
            calls.push_back("background");
            Director::instance().stopAnimation();
        }
        void applicationWillEnterForeground() override
        {
            calls.push_back("foreground");
            Director::instance().startAnimation();
        }
    } app;
    ASSERT_TRUE(driver.launch(app));
    driver.enterBackground(app);
    driver.runSeconds(1);
    EXPECT_EQ(director.frameCount(), 0u);
    driver.enterForeground(app);
    driver.runSeconds(1);
    EXPECT_EQ(director.frameCount(), 60u);
    EXPECT_EQ(app.calls, (std::vector<std::string>{"launch", "background", "foreground"}));
}

} // namespace
