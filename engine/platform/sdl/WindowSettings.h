// The window's size and the fullscreen choice, remembered between runs as keys of the saved
// settings: a run started without --window or --fullscreen opens as the last one was left.
#pragma once

#include "engine/platform/sdl/DesktopRunner.h"

namespace engine {

class KeyValueStore;

// The keys: the window's size in screen units when it was last a plain window (neither
// fullscreen nor maximised), and whether it was fullscreen.
inline constexpr const char* kWindowWidthKey = "window_width";
inline constexpr const char* kWindowHeightKey = "window_height";
inline constexpr const char* kWindowFullscreenKey = "window_fullscreen";
// A remembered size smaller than this is not taken.
inline constexpr int kSmallestWindowSide = 200;

struct WindowSettings {
    int width = 0;
    int height = 0;
    bool fullscreen = false;
};

// What the command line left open, from the store.
void applySavedWindow(DesktopOptions& options, const KeyValueStore& store);
// Writes the size (when set) and the fullscreen choice.
void saveWindow(KeyValueStore& store, const WindowSettings& settings);

} // namespace engine
