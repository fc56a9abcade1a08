// The GL tests' shared window, pixel reads and scratch pictures.
#include "GlTestSupport.h"

#include "engine/core/Log.h"
#include "engine/platform/sdl/PngWriter.h"
#include "engine/resource/DataFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <unistd.h>

namespace bttest {

engine::DesktopWindow* glWindow()
{
    static std::unique_ptr<engine::DesktopWindow> window = [] {
        engine::WindowConfig config;
        config.width = kWindowSize;
        config.height = kWindowSize;
        config.designWidth = kWindowSize;
        config.vsync = false;
        return engine::DesktopWindow::open(config);
    }();
    return window.get();
}

bool displayTestsMaySkip()
{
    const char* value = std::getenv("BRUSHTRAIL_NO_DISPLAY_TESTS");
    return value && std::string(value) == "1";
}

engine::Color4B pixelAt(const std::vector<std::uint8_t>& frame, int x, int y)
{
    const std::size_t row = kWindowSize - 1 - y;
    const std::size_t i = (row * kWindowSize + x) * 4;
    return {frame.at(i), frame.at(i + 1), frame.at(i + 2), frame.at(i + 3)};
}

namespace {

// Made empty on first use, removed when the program ends.
struct ScratchFolder {
    std::filesystem::path path;
    ScratchFolder() : path(std::filesystem::temp_directory_path() / ("brushtrail-platform-test-" + std::to_string(getpid())))
    {
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~ScratchFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

} // namespace

const std::filesystem::path& scratchData()
{
    static const ScratchFolder folder;
    engine::DataFolder::setRoot(folder.path);
    return folder.path;
}

void writePicture(const std::string& name, int width, int height, const std::vector<std::uint8_t>& rgba)
{
    const auto file = scratchData() / name;
    std::filesystem::create_directories(file.parent_path());
    ASSERT_TRUE(engine::writePng(file, width, height, rgba)) << file;
}

} // namespace bttest
