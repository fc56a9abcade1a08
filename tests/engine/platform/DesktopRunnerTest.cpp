// The desktop runner end to end: an application started in screenshot mode draws its scene
// and leaves the picture in a PNG file.
#include "GlTestSupport.h"

#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/sdl/DesktopRunner.h"
#include "engine/platform/sdl/WindowSettings.h"
#include "engine/resource/PngDecoder.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Scene.h"
#include "engine/store/MemoryStore.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

using namespace engine;

namespace {

// Runs small applications through runDesktop() and checks what they leave behind: the exit code, a
// picture file, and the window's size and fullscreen state in the key-value store. The Director is
// shared by the whole process, so a test that ran an application reads what it needs from it and
// then resets it for the next test. TestApp counts its callbacks and can refuse to start, while
// WindowChangingApp acts from inside the running loop. The last two tests need no run: one opens
// windows directly, the other works on a store alone.
class TestApp : public Application {
public:
    // When false, launching returns before any scene exists, which is how a failed start is
    // played.
    bool startOk = true;
    int launches = 0, backgrounds = 0, foregrounds = 0;

    bool applicationDidFinishLaunching() override
    {
        // Counted before the early return, so a refused launch counts as well.
        ++launches;
        if (!startOk)
            return false;
        Director& director = Director::instance();
        Ref<Scene> scene = Scene::create();
        // Lower half one colour, upper half another: the picture's rows must not be upside down.
        const Size visible = director.visibleSize();
        scene->addChild(ColorLayer::create({ 10, 200, 30, 255 }, { visible.width, visible.height / 2 }));
        auto top = ColorLayer::create({ 200, 20, 90, 255 }, { visible.width, visible.height / 2 });
        top->setPosition(0, visible.height / 2);
        scene->addChild(top);
        director.runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override { ++backgrounds; }
    void applicationWillEnterForeground() override { ++foregrounds; }
};

TEST(DesktopRunner, ScreenshotModeWritesTheRenderedPictureAfterNFrames)
{
    // Asks for the shared window first, so that a machine with no display skips or fails here and
    // not inside the runner.
    GL_WINDOW_OR_SKIP(window);
    const auto file = bttest::scratchData() / "runner-shot.png";
    const std::vector<std::string_view> args = { "--window", "160x90", "--screenshot", file.c_str(), "--frames", "3" };
    const auto options = parseDesktopOptions(args);
    ASSERT_TRUE(options);
    TestApp app;
    int result = 0;
    {
        log::Capture quiet; // no audio device here
        result = runDesktop(app, *options);
    }
    EXPECT_EQ(result, 0);
    EXPECT_EQ(app.launches, 1);
    // The scene never ends by itself, so the count shows that --frames stopped the loop. It has to
    // be read before the reset below.
    EXPECT_EQ(Director::instance().frameCount(), 3u);
    Director::instance().reset();

    std::ifstream in(file, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const DecodedImage image = decodePng(bytes, file.string());
    ASSERT_FALSE(image.empty());
    EXPECT_EQ(image.width, 160);
    EXPECT_EQ(image.height, 90);
    auto at = [&](int x, int y) {
        // Rows are stored top-down with four bytes a pixel: for (80, 80) the offset is (80 * 160 +
        // 80) * 4 = 51520. The cast keeps the multiplication in size_t.
        const std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
        return Color4B { p[0], p[1], p[2], p[3] };
    };
    // Row 80 of 90 lies in the lower half, so it must have the colour of the layer left at the
    // scene's origin. A picture written upside down would swap the two results.
    EXPECT_EQ(at(80, 80), (Color4B { 10, 200, 30, 255 })); // near the bottom of the picture
    EXPECT_EQ(at(80, 10), (Color4B { 200, 20, 90, 255 })); // near the top
}

TEST(DesktopRunner, AnApplicationThatFailsToStartEndsTheRunWithAnError)
{
    GL_WINDOW_OR_SKIP(window);
    DesktopOptions options;
    options.windowWidth = 64;
    options.windowHeight = 64;
    options.screenshotFile = (bttest::scratchData() / "never.png").string();
    TestApp app;
    app.startOk = false;
    int result = 0;
    {
        log::Capture capture;
        result = runDesktop(app, options);
        EXPECT_TRUE(capture.contains("did not start"));
    }
    EXPECT_EQ(result, 1);
    // A run that never started must not leave a picture, not even an empty one.
    EXPECT_FALSE(std::filesystem::exists(options.screenshotFile));
    Director::instance().reset();
}

// Plays the player's part in a running window: resizes it, then presses F11, then closes it.
class WindowChangingApp : public Application {
public:
    bool applicationDidFinishLaunching() override
    {
        Ref<Scene> scene = Scene::create();
        // The callback captures the app itself, so the app must stay alive for as long as the
        // scheduler can call it.
        Director::instance().scheduler().schedule(
            scene.get(), "player", [this](float) { act(); }, 0, kRepeatForever, 0, false);
        Director::instance().runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override { }
    void applicationWillEnterForeground() override { }

    bool fullscreenAfterF11 = false;

private:
    void act()
    {
        // The app is handed no window, so it takes the one whose GL context is current. The tests'
        // shared window exists too, so this relies on the runner's context being current during
        // the loop.
        SDL_Window* window = SDL_GL_GetCurrentWindow();
        ++m_frame;
        // The steps lie several calls apart because a window system may apply a resize or a
        // fullscreen switch late, and the loop needs some frames to pick up the events that
        // follow.
        if (m_frame == 3) {
            SDL_SetWindowSize(window, 320, 240);
        } else if (m_frame == 10) {
            SDL_Event press {};
            press.type = SDL_KEYDOWN;
            press.key.keysym.sym = SDLK_F11;
            // Goes through SDL's queue, so the loop meets it as it would a real key press.
            SDL_PushEvent(&press);
        } else if (m_frame == 16) {
            // SDL's desktop fullscreen flag includes this bit, so either kind of fullscreen
            // counts. It is read before end(), while the window is still open.
            fullscreenAfterF11 = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
            Director::instance().end();
        }
    }
    int m_frame = 0;
};

TEST(DesktopRunner, TheWindowAsThePlayerLeftItIsRememberedForTheNextRun)
{
    GL_WINDOW_OR_SKIP(window);
    // The run saves to the installed store, so a store in memory takes its place beforehand and
    // keeps the real settings untouched. The earlier store is handed back and kept for the end of
    // the test.
    auto previous = KeyValueStore::install(std::make_unique<MemoryStore>());
    KeyValueStore& store = KeyValueStore::instance();
    DesktopOptions options;
    options.windowWidth = 200;
    options.windowHeight = 200;
    WindowChangingApp app;
    {
        log::Capture quiet;
        EXPECT_EQ(runDesktop(app, options), 0);
    }
    Director::instance().reset();
    EXPECT_TRUE(app.fullscreenAfterF11);
    // The window was fullscreen when the run ended, yet the saved size is the 320 x 240 it had as
    // a window, so leaving fullscreen later has a size to go back to.
    EXPECT_EQ(store.getInt(kWindowWidthKey, 0), 320);
    EXPECT_EQ(store.getInt(kWindowHeightKey, 0), 240);
    EXPECT_TRUE(store.getBool(kWindowFullscreenKey, false));

    // The next run opens so, unless its command line says otherwise.
    DesktopOptions next;
    applySavedWindow(next, store);
    EXPECT_EQ(next.windowWidth, 320);
    EXPECT_EQ(next.windowHeight, 240);
    EXPECT_TRUE(next.fullscreen);
    const std::vector<std::string_view> args = { "--window", "640x400" };
    auto given = parseDesktopOptions(args);
    ASSERT_TRUE(given);
    // The store still says 320 x 240 and fullscreen; the explicit size must win over both.
    applySavedWindow(*given, store);
    EXPECT_EQ(given->windowWidth, 640);
    EXPECT_FALSE(given->fullscreen) << "a size on the command line asks for a window";
    // Puts the earlier store back. The MemoryStore behind `store` is handed out by this call and
    // dropped, so `store` must not be used after it.
    KeyValueStore::install(std::move(previous));
}

TEST(DesktopWindow, ShowsTheIconItIsGiven)
{
    GL_WINDOW_OR_SKIP(window);
    // Writing the picture also makes the scratch folder the data root, which is why the plain name
    // "icon.png" can be found below.
    bttest::writePicture("icon.png", 32, 32, bttest::solidPixels(32, 32, { 230, 120, 30, 255 }));
    log::Capture quiet;
    for (const auto& [file, shown] : { std::pair { "icon.png", true }, std::pair { "missing_icon.png", false } }) {
        WindowConfig config;
        config.width = 64;
        config.height = 64;
        config.iconFile = file;
        const std::unique_ptr<DesktopWindow> opened = DesktopWindow::open(config);
        ASSERT_TRUE(opened);
        // A missing icon file must not keep the window from opening; it only leaves it without an
        // icon.
        EXPECT_EQ(opened->hasIcon(), shown) << file;
    }
    // Each window opened above brought its own GL context. Later tests draw in the shared window,
    // so its context is made current again.
    window->makeCurrent();
}

TEST(WindowSettings, OnlySensibleSizesAreTakenOrKept)
{
    MemoryStore store;
    // 40 x 30 is too small to keep, so no width is written, but the fullscreen choice is saved
    // regardless of the size.
    saveWindow(store, { 40, 30, false });
    EXPECT_FALSE(store.contains(kWindowWidthKey));
    EXPECT_TRUE(store.contains(kWindowFullscreenKey));
    // Written by hand, past the check in saveWindow(), to test the check on reading. Only the
    // width is too small, yet the height of 900 is refused with it and both defaults stay.
    store.setInt(kWindowWidthKey, 100);
    store.setInt(kWindowHeightKey, 900);
    DesktopOptions options;
    applySavedWindow(options, store);
    EXPECT_EQ(options.windowWidth, 1136) << "a window too small to play in is not reopened";
    EXPECT_EQ(options.windowHeight, 640);
}

} // namespace
