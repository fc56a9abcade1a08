// Node timers and per-frame updates on the main loop's clock, paused and resumed per node.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class Node;

class Scheduler {
public:
    using Callback = std::function<void(float dt)>;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // A timer of `target` under `key`: calls cb repeat + 1 times (forever with kRepeatForever),
    // every `interval` seconds (0: every frame). The first call comes after `delay` when it is
    // above 0, else after one interval. A key already in use is replaced. Frames longer than the
    // interval make up every call that fell due. `paused` is the target's pause state.
    void schedule(Node* target, std::string_view key, Callback cb, float interval, unsigned repeat,
                  float delay, bool paused);
    void unschedule(const Node* target, std::string_view key);
    void unscheduleAll(const Node* target);
    [[nodiscard]] bool isScheduled(const Node* target, std::string_view key) const;

    // target->update(dt) once per frame, before every timer.
    void scheduleUpdate(Node* target, bool paused);
    void unscheduleUpdate(const Node* target);

    // A paused target's timers and update keep their progress and wait.
    void setPaused(const Node* target, bool paused);

    // One main-loop tick: updates, then timers. Changes made by the callbacks are safe: a timer
    // scheduled now first counts time from the next tick; a removed one is never called again.
    void update(float dt);

    // Forgets every timer and update.
    void clear();

    [[nodiscard]] std::size_t timerCount() const;

private:
    struct Timer;
    struct Target;

    Target* find(const Node* target) const;
    Target& findOrAdd(Node* target, bool paused);
    void runTimer(Target& target, Timer& timer, float dt);
    void purge();

    // Targets in the order they first scheduled something; `m_index` finds them.
    std::vector<std::unique_ptr<Target>> m_targets;
    std::unordered_map<const Node*, Target*> m_index;
    bool m_updating = false;
    bool m_needsPurge = false;
};

} // namespace engine
