// Actions made of actions: delay, sequence, spawn, repeat, repeat forever, eased and
// time-scaled actions. Children are owned; an action instance belongs to one composite at a time.
// Composites drive their children by progress and clamp it to 0..1.
#pragma once

#include "engine/action/Action.h"
#include "engine/action/Easing.h"

#include <concepts>
#include <vector>

namespace engine {

// Waits; with the other composites it spaces out what happens.
class DelayTime : public ActionInterval {
public:
    static Ref<DelayTime> create(float duration);
    void update(float) override {}
    [[nodiscard]] Ref<Action> clone() const override;

private:
    explicit DelayTime(float duration) : ActionInterval(duration) {}
};

// Runs its actions one after another; each starts (capturing its start values) when the one
// before has ended. Null entries are skipped, so optional steps can be passed as null.
class Sequence : public ActionInterval {
public:
    static Ref<Sequence> create(std::vector<Ref<ActionInterval>> actions);
    template <class... A>
        requires(std::convertible_to<A, Ref<ActionInterval>> && ...)
    static Ref<Sequence> create(A&&... actions)
    {
        return create(std::vector<Ref<ActionInterval>>{Ref<ActionInterval>(std::forward<A>(actions))...});
    }

    void start(Node* target) override;
    void update(float t) override;
    void stop() override;
    void abandon() override;
    [[nodiscard]] Ref<Action> clone() const override;

private:
    Sequence(std::vector<Ref<ActionInterval>> actions, float duration);
    // Starts child i on first arrival; false when the target went away meanwhile.
    bool reach(std::size_t i);

    std::vector<Ref<ActionInterval>> m_actions;
    std::vector<float> m_ends; // end time of each child
    std::size_t m_index = 0;   // children before it are at their end state
    std::size_t m_started = 0; // children before it have been started
};

// Runs its actions together; it lasts as long as the longest. Null entries are skipped.
class Spawn : public ActionInterval {
public:
    static Ref<Spawn> create(std::vector<Ref<ActionInterval>> actions);
    template <class... A>
        requires(std::convertible_to<A, Ref<ActionInterval>> && ...)
    static Ref<Spawn> create(A&&... actions)
    {
        return create(std::vector<Ref<ActionInterval>>{Ref<ActionInterval>(std::forward<A>(actions))...});
    }

    void start(Node* target) override;
    void update(float t) override;
    void stop() override;
    void abandon() override;
    [[nodiscard]] Ref<Action> clone() const override;

private:
    Spawn(std::vector<Ref<ActionInterval>> actions, float duration);
    std::vector<Ref<ActionInterval>> m_actions;
    std::vector<float> m_last; // last progress given to each child
};

// Runs its action `times` times in a row, restarting it each time.
class Repeat : public ActionInterval {
public:
    static Ref<Repeat> create(Ref<ActionInterval> action, unsigned times);
    void start(Node* target) override;
    void update(float t) override;
    void stop() override;
    void abandon() override;
    [[nodiscard]] Ref<Action> clone() const override;

private:
    Repeat(Ref<ActionInterval> action, unsigned times);
    Ref<ActionInterval> m_action;
    unsigned m_times;
    unsigned m_done = 0; // runs completed since start
};

// Restarts its action each time it ends, for as long as it runs; time left over at the end of
// one run goes into the next.
class RepeatForever : public Action {
public:
    static Ref<RepeatForever> create(Ref<ActionInterval> action);
    void start(Node* target) override;
    void step(float dt) override;
    [[nodiscard]] bool isDone() const override { return false; }
    void stop() override;
    void abandon() override;
    [[nodiscard]] Ref<Action> clone() const override;

private:
    explicit RepeatForever(Ref<ActionInterval> action) : m_action(std::move(action)) {}
    Ref<ActionInterval> m_action;
    double m_time = 0; // into the current run
};

// Applies an easing curve to an action's progress.
class Ease : public ActionInterval {
public:
    static Ref<Ease> create(Ref<ActionInterval> action, Easing easing);
    void start(Node* target) override;
    void update(float t) override;
    void stop() override;
    void abandon() override;
    [[nodiscard]] Ref<Action> clone() const override;

private:
    Ease(Ref<ActionInterval> action, Easing easing);
    Ref<ActionInterval> m_action;
    Easing m_easing;
};

// Runs any action (also one that repeats forever) at a time scale that can change while it runs.
class Speed : public Action {
public:
    static Ref<Speed> create(Ref<Action> action, float speed);
    void start(Node* target) override;
    void step(float dt) override;
    [[nodiscard]] bool isDone() const override { return m_action->isDone(); }
    void stop() override;
    void abandon() override;
    [[nodiscard]] Ref<Action> clone() const override;

    [[nodiscard]] float speed() const noexcept { return m_speed; }
    void setSpeed(float speed) noexcept { m_speed = speed; }
    [[nodiscard]] Action* inner() const noexcept { return m_action.get(); }

private:
    Speed(Ref<Action> action, float speed) : m_action(std::move(action)), m_speed(speed) {}
    Ref<Action> m_action;
    float m_speed;
};

} // namespace engine
