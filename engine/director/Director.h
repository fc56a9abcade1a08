// The main loop's owner: the running scene and its transitions, the clock, the screen metrics,
// and the scheduler, action manager and event dispatcher that every node uses.
#pragma once

#include "engine/action/ActionManager.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/event/EventDispatcher.h"
#include "engine/schedule/Scheduler.h"

#include <cstdint>
#include <functional>

namespace engine {

class Node;
class Scene;
class TransitionFade;

class Director {
public:
    static Director& instance();
    // The director while it exists; null before its first use and during its destruction.
    [[nodiscard]] static Director* ifAlive() noexcept;

    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    [[nodiscard]] Scheduler& scheduler() noexcept { return m_scheduler; }
    [[nodiscard]] ActionManager& actionManager() noexcept { return m_actions; }
    [[nodiscard]] EventDispatcher& eventDispatcher() noexcept { return m_events; }

    // --- Scenes ----------------------------------------------------------------------------
    // The root that is drawn and walked: the current scene, or the fade while one runs.
    [[nodiscard]] Scene* runningScene() const noexcept { return m_running.get(); }
    // The first scene: it enters at once. With a scene already running this is replaceScene.
    void runWithScene(Ref<Scene> scene);
    // The switch happens at the end of the next step: the old scene exits and is cleaned up,
    // then the new one enters. Requests during a fade wait for its end; the last one wins.
    void replaceScene(Ref<Scene> scene);
    // Through a fade: the screen darkens to `color` over the first half while the old scene
    // still runs; at the half the old scene exits and the new one enters; the second half
    // uncovers it. Touches and keys are off for the whole fade.
    void replaceScene(Ref<Scene> scene, float fadeSeconds, Color3B color = Color3B::black());
    // The fade now running, or null.
    [[nodiscard]] TransitionFade* transition() const noexcept { return m_transition; }

    // --- Main loop -------------------------------------------------------------------------
    // One frame: per-frame updates and timers, actions, the fade, a pending scene switch, then
    // the draw hook. Does nothing while the animation is stopped or after end().
    void step(float dt);
    void step() { step(m_frameInterval); }
    void stopAnimation() noexcept { m_animating = false; }
    void startAnimation() noexcept { m_animating = true; }
    [[nodiscard]] bool isAnimating() const noexcept { return m_animating; }
    [[nodiscard]] float frameInterval() const noexcept { return m_frameInterval; }
    void setFrameInterval(float seconds) noexcept { m_frameInterval = seconds; }
    // Virtual time and frames that step() has run.
    [[nodiscard]] double totalTime() const noexcept { return m_totalTime; }
    [[nodiscard]] std::uint64_t frameCount() const noexcept { return m_frames; }
    // Called at the end of every step with the running scene (the renderer draws there).
    void setDrawHook(std::function<void(Node& root)> hook) { m_drawHook = std::move(hook); }
    [[nodiscard]] const std::function<void(Node& root)>& drawHook() const noexcept { return m_drawHook; }

    // Asks the application to end: steps stop; the platform runner then calls purge().
    void end() noexcept { m_ended = true; }
    [[nodiscard]] bool hasEnded() const noexcept { return m_ended; }
    // Exits and releases the scenes and forgets every timer, action, listener and finger.
    void purge();
    // purge(), then the clock, screen metrics and loop state as at start (for tests and tools
    // that run the engine more than once).
    void reset();

    // --- Screen ----------------------------------------------------------------------------
    // Sent (no payload) after the visible size changed, once the running scene has taken the
    // new size: whatever is laid out against the window lays itself out again.
    static constexpr const char* kVisibleSizeChanged = "director_visible_size_changed";
    // The window in pixels; the design resolution is fitted to it by width.
    void setFrameSize(Size pixels);
    [[nodiscard]] Size frameSize() const noexcept { return m_frameSize; }
    void setDesignResolution(Size points);
    [[nodiscard]] Size designResolution() const noexcept { return m_design; }
    // The whole design width, and the height that the window's aspect ratio gives it.
    [[nodiscard]] Size visibleSize() const noexcept { return m_visible; }
    [[nodiscard]] Vec2 visibleOrigin() const noexcept { return {}; }
    // Window pixel (top-left origin, y down) to world point ((0, 0) bottom-left, y up).
    [[nodiscard]] Vec2 windowToWorld(Vec2 pixel) const noexcept;

private:
    Director();
    ~Director();
    void applyPendingScene();
    void switchTo(Ref<Scene> scene);
    void startFade(Ref<Scene> scene, float seconds, Color3B color);
    void finishFade();
    // Recomputes the visible size; true when it changed.
    bool updateVisibleSize();
    void announceVisibleSize();

    Scheduler m_scheduler;
    ActionManager m_actions;
    EventDispatcher m_events;

    Ref<Scene> m_running;
    TransitionFade* m_transition = nullptr;
    struct Pending {
        Ref<Scene> scene;
        float fadeSeconds = 0;
        Color3B color;
    };
    Pending m_pending;

    std::function<void(Node&)> m_drawHook;
    Size m_frameSize;
    Size m_design;
    Size m_visible;
    float m_frameInterval = 1.0f / 60;
    double m_totalTime = 0;
    std::uint64_t m_frames = 0;
    bool m_animating = true;
    bool m_ended = false;
};

} // namespace engine
