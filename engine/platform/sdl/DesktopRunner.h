// The desktop main loop: opens the window and the audio device, starts the application, then
// turns SDL events into touches and keys, steps the Director and draws every frame.
//
// Another platform's backend provides the same pieces: a GL context and a renderer that executes
// a DrawList (SceneRenderer builds it from Director::setDrawHook), an AudioBackend installed in
// AudioEngine, input fed to EventDispatcher::dispatchTouches / dispatchKey in design points, and
// the Application's start-up and background / foreground calls.
#pragma once

#include "engine/director/Application.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct DesktopOptions {
    bool fullscreen = false;
    // Window size in screen units (--window WxH).
    int windowWidth = 1136;
    int windowHeight = 640;
    // Whether the command line chose the size or fullscreen; what it leaves open comes from
    // the saved settings, and only what the player changes during the run is saved again.
    bool windowGiven = false;
    bool fullscreenGiven = false;
    // The window's icon, a PNG in the data folder.
    std::string iconFile;
    // Frame statistics once a second (--stats; F3 turns them on and off).
    bool stats = false;
    // With a file, renders `frames` frames on a fixed 1/60 s clock, writes the last picture
    // there as PNG and exits; focus changes are ignored then.
    std::string screenshotFile;
    int frames = 1;
};

// Reads --fullscreen, --window WxH, --screenshot FILE.png, --frames N and --stats. Arguments it does
// not know are appended to `rest` (when given) for the game. Empty (and a log line) when a flag
// is malformed.
[[nodiscard]] std::optional<DesktopOptions> parseDesktopOptions(
    std::span<const std::string_view> args, std::vector<std::string>* rest = nullptr);
[[nodiscard]] std::optional<DesktopOptions> parseDesktopOptions(
    int argc, const char* const* argv, std::vector<std::string>* rest = nullptr);

// Runs the application until it ends or the window is closed; the process's exit code (0 when
// it ended normally and, in screenshot mode, the picture was written). Outside screenshot mode
// the window opens as the saved settings remember it, where the options leave that open.
[[nodiscard]] int runDesktop(Application& app, const DesktopOptions& options);

// A message box over the desktop for a fault the player must see (the terminal may be hidden);
// it waits for the player. Does nothing where no box can be shown.
void showErrorBox(const std::string& title, const std::string& message);

} // namespace engine
