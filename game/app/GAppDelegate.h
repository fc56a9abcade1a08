// The game's side of the application lifecycle: start-up, and the trips to the background.
#pragma once

#include "engine/director/Application.h"

namespace DenGame {

class GAppDelegate : public engine::Application {
public:
    // 1/60 s frames on a 1136 x 640 design fitted by width, the sound centre, and the loading
    // scene leading to the stage that g_chapter and g_level name.
    bool applicationDidFinishLaunching() override;
    // Stops the animation loop, then pauses every sound.
    void applicationDidEnterBackground() override;
    // Restarts the animation loop, then resumes every sound.
    void applicationWillEnterForeground() override;
};

} // namespace DenGame
