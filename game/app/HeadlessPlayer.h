// Plays a script on the real game without a window: the engine runs on the virtual clock, the
// script's touches and keys go in through the engine's input path, and every game event comes
// out as one line, "event NAME PAYLOAD", followed at the end by the state of play.
#pragma once

#include "app/HeadlessPlayerScript.h"
#include "engine/event/EventListener.h"
#include "engine/platform/headless/HeadlessDriver.h"

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace engine {
class Application;
class Node;
class Scene;
}

namespace DenGame {

class GBaseField;

class HeadlessPlayer {
public:
    // Virtual seconds that `idle` waits at most.
    static constexpr double kIdleLimitSeconds = 60;
    // Virtual seconds that start() waits at most for the first scene.
    static constexpr double kStartLimitSeconds = 30;
    // Virtual seconds that a swipe waits at most for the strip to settle.
    static constexpr double kSwipeSettleSeconds = 5;

    // Virtual seconds that `button` waits at most for its button to come in.
    static constexpr double kButtonLimitSeconds = 2;

    struct Options {
        // The grid (floor and upper object codes per cell) after every `idle`.
        bool dump = false;
        // Every stored key and value, sorted by key, after the state line.
        bool dumpStore = false;
        // Every line starts with the virtual time, "t=12.350 ".
        bool times = false;
        // A command that finds nothing to act on writes "skipped LINE: why" and play goes on.
        bool keepGoing = false;
    };

    // Listens to every game event from now on and writes its lines to `out`.
    HeadlessPlayer(std::ostream& out, Options options);
    ~HeadlessPlayer();
    HeadlessPlayer(const HeadlessPlayer&) = delete;
    HeadlessPlayer& operator=(const HeadlessPlayer&) = delete;

    // Starts the application and runs it until its first scene is on screen (a stage: past the
    // loading scene, laid out, the fade over). False when the game ends first (a stage that
    // cannot be loaded) or nothing comes.
    [[nodiscard]] bool start(engine::Application& app);
    // The same for an application that has been started already (a window's first frames).
    [[nodiscard]] bool waitForFirstScene();
    // Runs the commands in order, then writes the state line
    // "state fox=R,C fox_state=N result=cleared|died:KIND|playing items=CODE:COUNT,...|none".
    // A command that finds nothing to act on (an item the panel does not hold, a button that is
    // not shown) stops the script: its line and why come back.
    [[nodiscard]] std::optional<PlayScriptError> play(const std::vector<PlayCommand>& commands);

private:
    // An empty text when the command ran, else why it could not.
    std::string run(const PlayCommand& command);
    // The item commands (HeadlessPlayerItems.cpp).
    std::string tapItemButton(int code);
    std::string dragSelectedItem(int row, int col);
    std::string tapPlacedItem(int code);
    std::string tapActionButton(int tag);
    std::string tapHint(int step);
    // Taps the node once the actions that bring it in are over.
    void tapWhenSettled(engine::Node& node);
    [[nodiscard]] static bool itemsSettled();
    [[nodiscard]] static bool switchFloorsSettled();
    [[nodiscard]] static std::string panelItems();
    // " exit=open" or " exit=closed" in a stage with an exit gate, else nothing.
    [[nodiscard]] static std::string exitGate();
    // One output line, with the virtual time first when asked for.
    void writeLine(const std::string& text);
    // The field of the stage on screen, or null.
    [[nodiscard]] static GBaseField* stageField();
    // Scenes (HeadlessPlayerScenes.cpp).
    // The scene the player sees: the running one, or during a fade the one it is going to.
    [[nodiscard]] static engine::Scene* sceneOnScreen();
    // "scene NAME" when another scene has come, "scene end" once the game has ended.
    void reportScene();
    [[nodiscard]] static bool isFirstSceneReady();
    [[nodiscard]] static bool isSettled();
    std::string press(const PlayCommand& command);
    void swipe(const PlayCommand& command);
    void until(const PlayCommand& command);
    void tapCell(int row, int col);
    void pinch(float scale);
    void idle();
    void dumpGrid();
    void writeState();
    void dumpStore();
    void onEvent(const engine::CustomEvent& event);

    engine::HeadlessDriver m_driver;
    std::ostream& m_out;
    Options m_options;
    std::vector<engine::Ref<engine::EventListenerCustom>> m_listeners;
    // How play ended so far: "playing" until the stage is cleared or the fox dies.
    std::string m_result = "playing";
    // The scene last reported and its name.
    const engine::Scene* m_scene = nullptr;
    std::string m_sceneName;
    bool m_endReported = false;
    // While the scene line itself is written.
    bool m_writingScene = false;
    // The draw hook that was there before the player's; it is called first and put back.
    std::function<void(engine::Node&)> m_previousDrawHook;
};

} // namespace DenGame
