// What a platform runner calls on the game: start-up and the app's trips to the background.
#pragma once

namespace engine {

class Application {
public:
    virtual ~Application() = default;
    // Once, before the first frame. False when the game cannot start.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
};

} // namespace engine
