// The GL tests' shared window, pixel reads and scratch pictures.
#include "GlTestSupport.h"
#include "support/TempFolder.h"

#include "engine/core/Log.h"
#include "engine/platform/sdl/PngWriter.h"
#include "engine/resource/DataFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <dlfcn.h>
#include <memory>

// The GL drivers keep a few allocations for the life of the process. The sanitizer build reports
// them as leaks when the drivers are unloaded at exit, naming no module; keeping the drivers
// loaded lets these suppressions name them.
extern "C" const char* __lsan_default_suppressions()
{
    // One suppression to a line; each matches as a part of the module, file or function names in a
    // leak's stack.
    return "leak:swrast_dri.so\nleak:libEGL_mesa.so\nleak:libGLX_mesa.so\nleak:libLLVM\nleak:libX11.so\n"
           "leak:libXrandr.so\nleak:libXi.so\nleak:libXcursor.so\nleak:libxkbcommon.so\nleak:libwayland-\n"
           "leak:libEGL.so\nleak:libGL.so\nleak:libGLX.so\nleak:libGLdispatch.so\nleak:libgbm.so\nleak:libglapi.so\n"
           "leak:libdbus-1.so\nleak:libasound.so\n";
}

namespace bttest {

namespace {

// Opens each driver library once with RTLD_NODELETE, so the dlclose() that follows drops the
// handle but leaves the library mapped until the process ends.
void keepDriversLoaded()
{
    for (const char* lib : { "libEGL_mesa.so.0", "libGLX_mesa.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so",
             "/usr/lib/aarch64-linux-gnu/dri/swrast_dri.so", "libLLVM-15.so.1", "libX11.so.6", "libXrandr.so.2",
             "libXi.so.6", "libXcursor.so.1", "libxkbcommon.so.0", "libwayland-client.so.0", "libwayland-egl.so.1",
             "libEGL.so.1", "libGL.so.1", "libGLX.so.0", "libGLdispatch.so.0", "libgbm.so.1", "libglapi.so.0" }) {
        // Which of these exist depends on the machine, so one that cannot be loaded is passed
        // over.
        if (void* handle = dlopen(lib, RTLD_NOW | RTLD_NODELETE))
            dlclose(handle);
    }
}

} // namespace

// The static is set up by the first call only. A failed open is remembered as well: later calls
// return null without trying again.
engine::DesktopWindow* glWindow()
{
    static std::unique_ptr<engine::DesktopWindow> window = [] {
        keepDriversLoaded();
        engine::WindowConfig config;
        config.width = kWindowSize;
        config.height = kWindowSize;
        // Design width equal to window width makes the scale 1, which pixelAt() relies on.
        config.designWidth = kWindowSize;
        config.vsync = false;
        return engine::DesktopWindow::open(config);
    }();
    return window.get();
}

bool displayTestsMaySkip()
{
    const char* value = std::getenv("BRUSHTRAIL_NO_DISPLAY_TESTS");
    // Only the exact value "1" counts; unset, empty or "true" leaves a missing display a failure.
    return value && std::string(value) == "1";
}

engine::Color4B pixelAt(const std::vector<std::uint8_t>& frame, int x, int y)
{
    // Frame rows run top-down while y counts from the bottom: y = 0 is row 63, and (10, 4) is row
    // 59, byte (59 * 64 + 10) * 4 = 15144.
    const std::size_t row = kWindowSize - 1 - y;
    const std::size_t i = (row * kWindowSize + x) * 4;
    return { frame.at(i), frame.at(i + 1), frame.at(i + 2), frame.at(i + 3) };
}

void expectNear(engine::Color4B actual, engine::Color4B expected, int tolerance)
{
    EXPECT_NEAR(actual.r, expected.r, tolerance);
    EXPECT_NEAR(actual.g, expected.g, tolerance);
    EXPECT_NEAR(actual.b, expected.b, tolerance);
}

std::vector<std::uint8_t> solidPixels(int width, int height, engine::Color4B colour)
{
    // Widened before multiplying, so a large picture does not overflow int.
    std::vector<std::uint8_t> px(static_cast<std::size_t>(width) * height * 4);
    for (std::size_t i = 0; i < px.size(); i += 4) {
        px[i] = colour.r;
        px[i + 1] = colour.g;
        px[i + 2] = colour.b;
        px[i + 3] = colour.a;
    }
    return px;
}

const std::filesystem::path& scratchData()
{
    // Made on first use, removed when the program ends.
    static const support::TempFolder folder("brushtrail-platform-test");
    // Set on each call, not just the first, because another test may have pointed the data root
    // elsewhere in between.
    engine::DataFolder::setRoot(folder.path());
    return folder.path();
}

void writePicture(const std::string& name, int width, int height, const std::vector<std::uint8_t>& rgba)
{
    const auto file = scratchData() / name;
    std::filesystem::create_directories(file.parent_path());
    // A failed assertion returns from this helper only; the calling test is marked as failed but
    // runs on.
    ASSERT_TRUE(engine::writePng(file, width, height, rgba)) << file;
}

} // namespace bttest
