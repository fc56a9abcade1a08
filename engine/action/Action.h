// The timed base of every action: started on a target node, stepped once per frame by the
// action manager, stopped once when done. Finite actions map their progress t (0..1) to the
// target's state in update(t); composites drive their children through update(t).
#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Node.h"

namespace engine {

// Frame times are sums of float steps; comparisons of elapsed time against an end allow this much
// rounding, in seconds.
inline constexpr double kActionTimeTolerance = 1e-6;

class Action : public RefCounted {
public:
    // Begins on target: captures the start values it animates from. The target is not owned.
    virtual void start(Node* target);
    // Advances by dt seconds.
    virtual void step(float dt) = 0;
    [[nodiscard]] virtual bool isDone() const = 0;
    // Ends a started action. Forgets the target; never changes it.
    virtual void stop();
    // Forgets the target without touching it, as when the target goes away mid-action; a
    // composite abandons its children too, so a step in progress ends at once.
    virtual void abandon();
    // A fresh, unstarted copy with the same parameters and tag.
    [[nodiscard]] virtual Ref<Action> clone() const = 0;

    // The node the action runs on; null before start and after stop or abandon.
    [[nodiscard]] Node* target() const noexcept { return m_target; }
    [[nodiscard]] int tag() const noexcept { return m_tag; }
    void setTag(int tag) noexcept { m_tag = tag; }

protected:
    Action() = default;
    // For clone(): gives the copy this action's tag.
    [[nodiscard]] Ref<Action> keepTag(Ref<Action> copy) const
    {
        copy->setTag(m_tag);
        return copy;
    }

private:
    Node* m_target = nullptr;
    int m_tag = kNoTag;
};

// An action of known length. step() turns elapsed time into progress for update(t).
class ActionInterval : public Action {
public:
    [[nodiscard]] float duration() const noexcept { return m_duration; }
    // Applies progress t: 0 at the start, 1 at the end (easings may go a little beyond).
    virtual void update(float t) = 0;

    void start(Node* target) override;
    void step(float dt) override;
    [[nodiscard]] bool isDone() const override { return m_finished; }

protected:
    // Negative durations count as 0.
    explicit ActionInterval(float duration);

private:
    float m_duration;
    double m_elapsed = 0;
    bool m_finished = false;
};

// An action that happens at one instant (duration 0): perform() runs once per start, on the
// first update, whatever its progress.
class ActionInstant : public ActionInterval {
public:
    void start(Node* target) override;
    void update(float t) final;

protected:
    ActionInstant() : ActionInterval(0) {}
    virtual void perform() = 0;

private:
    bool m_performed = false;
};

// clone() keeping the static type: cloned(moveBy) is a Ref<MoveBy>.
template <class T>
[[nodiscard]] Ref<T> cloned(const Ref<T>& action)
{
    const Ref<Action> copy = action->clone();
    return Ref<T>(static_cast<T*>(copy.get()));
}

} // namespace engine
