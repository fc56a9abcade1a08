// The desktop runner end to end: an application started in screenshot mode draws its scene
// and leaves the picture in a PNG file.
#include "GlTestSupport.h"

#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/sdl/DesktopRunner.h"
#include "engine/resource/PngDecoder.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

using namespace engine;

namespace {

class TestApp : public Application {
public:
    bool startOk = true;
    int launches = 0, backgrounds = 0, foregrounds = 0;

    bool applicationDidFinishLaunching() override
    {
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
    EXPECT_EQ(Director::instance().frameCount(), 3u);
    Director::instance().reset();

    std::ifstream in(file, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const DecodedImage image = decodePng(bytes, file.string());
    ASSERT_FALSE(image.empty());
    EXPECT_EQ(image.width, 160);
    EXPECT_EQ(image.height, 90);
    auto at = [&](int x, int y) {
        const std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
        return Color4B { p[0], p[1], p[2], p[3] };
    };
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
    EXPECT_FALSE(std::filesystem::exists(options.screenshotFile));
    Director::instance().reset();
}

} // namespace
