// The game's side of the application lifecycle: start-up, and the trips to the background.
#pragma once

#include "engine/director/Application.h"

namespace DenGame {

// The scene the game starts with: the title as the finished game does, the intro (to look at
// it), the chapter map on the saved progress (as the title leads there), the tutorial through its
// loading scene, or straight through the loading scene into the stage that g_chapter and g_level
// name.
enum class GFirstScene { Title, Intro, ChapterMap, Tutorial, Stage };

class GAppDelegate : public engine::Application {
public:
    explicit GAppDelegate(GFirstScene first = GFirstScene::Title)
        : m_first(first)
    {
    }

    // 1/60 s frames on a 1136 x 640 design fitted by width, the sound centre, the texts of play
    // in the stored language, then the first scene.
    bool applicationDidFinishLaunching() override;
    // Stops the animation loop, then pauses every sound.
    void applicationDidEnterBackground() override;
    // Restarts the animation loop, then resumes every sound.
    void applicationWillEnterForeground() override;

private:
    GFirstScene m_first;
};

} // namespace DenGame
