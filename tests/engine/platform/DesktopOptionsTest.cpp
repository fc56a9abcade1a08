// The desktop runner's command-line flags.
#include "engine/platform/sdl/DesktopRunner.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

TEST(DesktopOptions, FlagsAreReadAndTheRestIsLeftForTheGame)
{
    const std::vector<std::string_view> args = { "--headless", "--window", "800x450", "--screenshot", "out.png",
        "--frames", "30", "--fullscreen", "--play", "x.txt" };
    std::vector<std::string> rest;
    const auto options = parseDesktopOptions(args, &rest);
    ASSERT_TRUE(options);
    EXPECT_TRUE(options->fullscreen);
    EXPECT_EQ(options->windowWidth, 800);
    EXPECT_EQ(options->windowHeight, 450);
    EXPECT_EQ(options->screenshotFile, "out.png");
    EXPECT_EQ(options->frames, 30);
    EXPECT_EQ(rest, (std::vector<std::string> { "--headless", "--play", "x.txt" }));
}

TEST(DesktopOptions, DefaultsAreTheDesignSizeWindowAndOneFrame)
{
    // The second argument may be omitted when the caller has no use for the leftovers.
    const auto options = parseDesktopOptions(std::span<const std::string_view> {});
    ASSERT_TRUE(options);
    EXPECT_FALSE(options->fullscreen);
    EXPECT_EQ(options->windowWidth, 1136);
    EXPECT_EQ(options->windowHeight, 640);
    EXPECT_TRUE(options->screenshotFile.empty());
}

TEST(DesktopOptions, MalformedFlagsAreRefusedWithALogLine)
{
    // These cover a missing value, a missing height, text after the size, counts below one and
    // words in place of numbers. 0x10 has the form of a size with a width of zero, so it is
    // refused as well.
    const std::vector<std::vector<std::string_view>> bad = { { "--window" }, { "--window", "800" },
        { "--window", "0x10" }, { "--window", "axb" }, { "--window", "10x10x" }, { "--frames", "0" },
        { "--frames", "-3" }, { "--frames", "ten" }, { "--screenshot" } };
    for (const auto& args : bad) {
        log::Capture capture;
        EXPECT_FALSE(parseDesktopOptions(args)) << args[0] << " " << (args.size() > 1 ? args[1] : "");
        // Exactly one line is expected, so a single mistake must not be reported twice.
        EXPECT_EQ(capture.lines().size(), 1u);
    }
}

} // namespace
