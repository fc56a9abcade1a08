// A picture of the clear sequence as the game draws it: the fox walks onto the exit through the
// headless player in this process, then the scene is drawn into a real window. The dark bands
// close in on the top and the bottom, the board is dimmed, "STAGE" and "CLEAR!" stand on the left
// and the cheering fox on the right.
#include "PlayerTestSupport.h"

#if defined(BRUSHTRAIL_GAME_EXE) && defined(BRUSHTRAIL_GAME_HAS_WINDOW)

#include "engine/platform/sdl/DesktopWindow.h"
#include "engine/platform/sdl/PngWriter.h"
#include "engine/render/DrawList.h"
#include "engine/render/SceneRenderer.h"
#include "engine/scene/Scene.h"

#include <cstdlib>
#include <cstring>

namespace {

constexpr int kWidth = 1136;
constexpr int kHeight = 640;

// A rectangle of the picture, in pixels from the top-left.
struct Patch {
    int x, y, width, height;
};

class ScreenshotOfTheClear : public playertest::PlayerTest {
protected:
    void SetUp() override
    {
        playertest::PlayerTest::SetUp();
        engine::WindowConfig config;
        config.vsync = false;
        m_window = engine::DesktopWindow::open(config);
    }
    void TearDown() override
    {
        playertest::PlayerTest::TearDown();
        m_window.reset();
    }
    [[nodiscard]] bool hasWindow() const { return m_window != nullptr; }

    // The running scene as the window shows it: RGBA rows top-down.
    std::vector<std::uint8_t> draw()
    {
        engine::DrawList list;
        engine::SceneRenderer::render(*engine::Director::instance().runningScene(), list);
        m_window->render(list);
        return m_window->readPixels();
    }

private:
    std::unique_ptr<engine::DesktopWindow> m_window;
};

double brightness(const std::vector<std::uint8_t>& picture, Patch patch)
{
    double sum = 0;
    for (int y = patch.y; y < patch.y + patch.height; ++y)
        for (int x = patch.x; x < patch.x + patch.width; ++x) {
            const std::uint8_t* p = &picture[(static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)) * 4];
            sum += 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2];
        }
    return sum / (patch.width * patch.height);
}

// The part of the patch where the two pictures differ clearly.
double changedPart(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b, Patch patch)
{
    int changed = 0;
    for (int y = patch.y; y < patch.y + patch.height; ++y)
        for (int x = patch.x; x < patch.x + patch.width; ++x) {
            const std::size_t at = (static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)) * 4;
            int difference = 0;
            for (int c = 0; c < 3; ++c)
                difference = std::max(difference, std::abs(int(a[at + c]) - int(b[at + c])));
            changed += difference > 40 ? 1 : 0;
        }
    return double(changed) / (patch.width * patch.height);
}

TEST_F(ScreenshotOfTheClear, BandsDimmingLettersAndTheCheeringFox)
{
    if (!hasWindow()) {
        const char* skip = std::getenv("BRUSHTRAIL_NO_DISPLAY_TESTS");
        if (skip && std::strcmp(skip, "1") == 0)
            GTEST_SKIP() << "no display (BRUSHTRAIL_NO_DISPLAY_TESTS=1)";
        FAIL() << "cannot open a window: run under with-display.sh";
    }
    ASSERT_TRUE(start("player_walk.json"));
    ASSERT_TRUE(play("idle"));
    const std::vector<std::uint8_t> before = draw();
    ASSERT_EQ(before.size(), std::size_t(kWidth) * kHeight * 4);
    // The clear sequence starts 2 s after the clear; 1 s later everything has come in.
    ASSERT_TRUE(play("tap 0 3\nidle\nwait 3"));
    ASSERT_EQ(output().back(), "state fox=0,3 fox_state=8 result=cleared items=none");
    const std::vector<std::uint8_t> after = draw();
    const std::filesystem::path file = std::filesystem::path(BRUSHTRAIL_BINARY_DIR) / "test-home" / "stage_clear.png";
    std::filesystem::create_directories(file.parent_path());
    EXPECT_TRUE(engine::writePng(file.string(), kWidth, kHeight, after));

    // The dark bands along the top and the bottom edge, on the left where nothing covers them.
    EXPECT_LT(brightness(after, { 10, 5, 300, 50 }), 20);
    EXPECT_LT(brightness(after, { 10, kHeight - 45, 300, 40 }), 20);
    // The board between them is dimmed, not hidden.
    const double board = brightness(before, { 500, 300, 136, 60 });
    const double dimmed = brightness(after, { 500, 300, 136, 60 });
    EXPECT_GT(dimmed, board * 0.3);
    EXPECT_LT(dimmed, board * 0.6);
    // "STAGE" ends 500 points in, 230 below the top; "CLEAR!" 650 points in, 330 below the top.
    EXPECT_GT(changedPart(before, after, { 300, 215, 190, 30 }), 0.3) << "STAGE";
    EXPECT_GT(changedPart(before, after, { 450, 315, 190, 30 }), 0.3) << "CLEAR!";
    // The cheering fox stands at the right edge.
    EXPECT_GT(changedPart(before, after, { kWidth - 260, 300, 240, 300 }), 0.4) << "the fox";
}

} // namespace

#endif
