// Shared set-up of the GL tests: one small window where one design point is one pixel, pixel
// reads, and PNG pictures written into a scratch data folder.
#pragma once

#include "engine/core/Math.h"
#include "engine/platform/sdl/DesktopWindow.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace bttest {

inline constexpr int kWindowSize = 64;

// The window shared by the GL tests (opened on first use), or null after a test failure or a
// skip when there is no display. Call with GL_WINDOW_OR_SKIP below.
engine::DesktopWindow* glWindow();

// True when BRUSHTRAIL_NO_DISPLAY_TESTS=1 allows tests without a display to skip.
bool displayTestsMaySkip();

// The RGBA of the last rendered frame at a design point ((0, 0) bottom-left).
engine::Color4B pixelAt(const std::vector<std::uint8_t>& frame, int x, int y);
// Expects the colour channels (not alpha) of two pixels to be within `tolerance` of each other.
void expectNear(engine::Color4B actual, engine::Color4B expected, int tolerance = 2);
// RGBA pixels of one colour for a picture of the given size.
std::vector<std::uint8_t> solidPixels(int width, int height, engine::Color4B colour);

// A scratch data folder for this test program, made empty on first use and set as the
// engine's data root.
const std::filesystem::path& scratchData();
// Writes a straight-alpha RGBA picture (rows top-down) as a PNG into the scratch folder.
void writePicture(const std::string& name, int width, int height, const std::vector<std::uint8_t>& rgba);

} // namespace bttest

#define GL_WINDOW_OR_SKIP(window)                                                                                      \
    engine::DesktopWindow* window = bttest::glWindow();                                                                \
    if (!window) {                                                                                                     \
        if (bttest::displayTestsMaySkip())                                                                             \
            GTEST_SKIP() << "no display (BRUSHTRAIL_NO_DISPLAY_TESTS=1)";                                              \
        FAIL() << "cannot open a GL window: run under with-display.sh";                                                \
    }
