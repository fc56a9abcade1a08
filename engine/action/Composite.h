// Actions made of actions: delay, sequence, spawn, repeat, repeat forever, eased and
// time-scaled actions. Children are owned; an action instance belongs to one composite at a time.
// Composites drive their children by progress and clamp it to 0..1.
#pragma once

#include "engine/action/Action.h"
#include "engine/action/Easing.h"

#include <concepts>
#include <vector>

namespace engine {

// Anything that converts to a timed action: the children of a sequence or spawn.
template <class A>
concept IntervalRef = std::convertible_to<A, Ref<ActionInterval>>;

template <IntervalRef... A>
std::vector<Ref<ActionInterval>> intervalList(A&&... actions)
{
    return {Ref<ActionInterval>(std::forward<A>(actions))...};
}

// The base of composites that drive one inner action: the inner action starts with the
// composite and stops or is abandoned before it.
template <class Base, class Inner>
class Wrapping : public Base {
public:
    void start(Node* target) override
    {
        Base::start(target);
        m_action->start(target);
    }
    void stop() override
    {
        m_action->stop();
        Base::stop();
    }
    void abandon() override
    {
        m_action->abandon();
        Base::abandon();
    }

protected:
    template <class... BaseArgs>
    explicit Wrapping(Ref<Inner> action, BaseArgs... baseArgs) : Base(baseArgs...), m_action(std::move(action))
    {
    }

    Ref<Inner> m_action;
};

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
    template <IntervalRef... A>
    static Ref<Sequence> create(A&&... actions)
    {
        return create(intervalList(std::forward<A>(actions)...));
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
    template <IntervalRef... A>
    static Ref<Spawn> create(A&&... actions)
    {
        return create(intervalList(std::forward<A>(actions)...));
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
class Repeat : public Wrapping<ActionInterval, ActionInterval> {
public:
    static Ref<Repeat> create(Ref<ActionInterval> action, unsigned times);
    void start(Node* target) override;
    void update(float t) override;
    [[nodiscard]] Ref<Action> clone() const override;

private:
    Repeat(Ref<ActionInterval> action, unsigned times);
    unsigned m_times;
    unsigned m_done = 0; // runs completed since start
};

// Restarts its action each time it ends, for as long as it runs; time left over at the end of
// one run goes into the next.
class RepeatForever : public Wrapping<Action, ActionInterval> {
public:
    static Ref<RepeatForever> create(Ref<ActionInterval> action);
    void start(Node* target) override;
    void step(float dt) override;
    [[nodiscard]] bool isDone() const override { return false; }
    [[nodiscard]] Ref<Action> clone() const override;

private:
    explicit RepeatForever(Ref<ActionInterval> action) : Wrapping(std::move(action)) {}
    double m_time = 0; // into the current run
};

// Applies an easing curve to an action's progress.
class Ease : public Wrapping<ActionInterval, ActionInterval> {
public:
    static Ref<Ease> create(Ref<ActionInterval> action, Easing easing);
    void update(float t) override;
    [[nodiscard]] Ref<Action> clone() const override;

private:
    Ease(Ref<ActionInterval> action, Easing easing);
    Easing m_easing;
};

// Runs any action (also one that repeats forever) at a time scale that can change while it runs.
class Speed : public Wrapping<Action, Action> {
public:
    static Ref<Speed> create(Ref<Action> action, float speed);
    void step(float dt) override;
    [[nodiscard]] bool isDone() const override { return m_action->isDone(); }
    [[nodiscard]] Ref<Action> clone() const override;

    [[nodiscard]] float speed() const noexcept { return m_speed; }
    void setSpeed(float speed) noexcept { m_speed = speed; }
    [[nodiscard]] Action* inner() const noexcept { return m_action.get(); }

private:
    Speed(Ref<Action> action, float speed) : Wrapping(std::move(action)), m_speed(speed) {}
    float m_speed;
};

} // namespace engine
