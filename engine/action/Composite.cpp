// Delay, sequence, spawn, repeat, repeat forever, ease and speed.
#include "engine/action/Composite.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

float clampProgress(float t) { return std::clamp(t, 0.0f, 1.0f); }

// Lets callers leave optional steps null; the composites read every child's duration without
// checking.
std::vector<Ref<ActionInterval>> withoutNulls(std::vector<Ref<ActionInterval>> actions)
{
    std::erase(actions, nullptr);
    return actions;
}

// A composite's copy needs children of its own, because each child keeps its own target and
// progress and runs on one target at a time.
std::vector<Ref<ActionInterval>> clonedAll(const std::vector<Ref<ActionInterval>>& actions)
{
    std::vector<Ref<ActionInterval>> copies;
    copies.reserve(actions.size());
    for (const auto& action : actions)
        copies.push_back(cloned(action));
    return copies;
}

} // namespace

// --- DelayTime ----------------------------------------------------------------------------

Ref<DelayTime> DelayTime::create(float duration) { return Ref<DelayTime>(new DelayTime(duration)); }

Ref<Action> DelayTime::clone() const { return keepTag(create(duration())); }

// --- Sequence -----------------------------------------------------------------------------

Ref<Sequence> Sequence::create(std::vector<Ref<ActionInterval>> actions)
{
    actions = withoutNulls(std::move(actions));
    float total = 0;
    for (const auto& action : actions)
        total += action->duration();
    return Ref<Sequence>(new Sequence(std::move(actions), total));
}

Sequence::Sequence(std::vector<Ref<ActionInterval>> actions, float duration)
    : ActionInterval(duration), m_actions(std::move(actions))
{
    float end = 0;
    // Running sum of the durations: children of 1, 0.5 and 2 seconds end at 1, 1.5 and 3.5. It
    // adds in the same order as create(), so the last end matches the total.
    for (const auto& action : m_actions)
        m_ends.push_back(end += action->duration());
}

void Sequence::start(Node* target)
{
    ActionInterval::start(target);
    m_index = 0;
    // Children are started only when their turn comes, so each captures the state that the
    // previous one left. Those below m_started have been started and need a stop or abandon.
    m_started = 0;
}

bool Sequence::reach(std::size_t i)
{
    if (i >= m_started) {
        m_actions[i]->start(target());
        m_started = i + 1;
    }
    // Starting a child may cost the sequence its target; false tells update() to return without
    // touching the children again.
    return target() != nullptr;
}

void Sequence::update(float t)
{
    const std::size_t n = m_actions.size();
    const float now = clampProgress(t) * duration();
    // Float rounding grows with the length, so the tolerance does too: 10 seconds allow 1e-5,
    // while anything up to 1 second allows 1e-6.
    const float tolerance = static_cast<float>(kActionTimeTolerance) * std::max(duration(), 1.0f);
    std::size_t current = 0; // the first child that has not ended by `now`
    // A child of length 0 ends together with the one before it, so both are passed in the same
    // update. At t = 1 every child is passed and `current` is n.
    while (current < n && m_ends[current] <= now + tolerance)
        ++current;

    // Going back (an easing can do that): children after `current` return to their start.
    for (; m_index > current; --m_index) {
        // After the last child m_index is n, which is never below m_started, so this test also
        // keeps the index in range.
        if (m_index < m_started) {
            m_actions[m_index]->update(0);
            if (!target())
                return;
        }
    }
    // Going forward: every child passed over ends, in order, even several in one step.
    for (; m_index < current; ++m_index) {
        if (!reach(m_index))
            return;
        // Sent even to a child that was never updated before, so a long frame cannot skip its
        // effect. Passed children stay started until stop(), so that going back can still update
        // them.
        m_actions[m_index]->update(1);
        if (!target())
            return;
    }
    if (current < n && reach(current)) {
        // With ends 1, 1.5 and 3.5 and now = 2, the third child gets (2 - 1.5) / 2 = 0.25. Its
        // duration cannot be 0 here, since its end lies beyond `now` and the previous end does
        // not.
        const float begin = current == 0 ? 0.0f : m_ends[current - 1];
        m_actions[current]->update(clampProgress((now - begin) / m_actions[current]->duration()));
    }
}

void Sequence::stop()
{
    // Children that were never reached have no target, and stop() is meant for started actions
    // only.
    for (std::size_t i = 0; i < m_started; ++i)
        m_actions[i]->stop();
    ActionInterval::stop();
}

void Sequence::abandon()
{
    for (std::size_t i = 0; i < m_started; ++i)
        m_actions[i]->abandon();
    ActionInterval::abandon();
}

Ref<Action> Sequence::clone() const { return keepTag(create(clonedAll(m_actions))); }

// --- Spawn --------------------------------------------------------------------------------

Ref<Spawn> Spawn::create(std::vector<Ref<ActionInterval>> actions)
{
    actions = withoutNulls(std::move(actions));
    float longest = 0;
    for (const auto& action : actions)
        longest = std::max(longest, action->duration());
    return Ref<Spawn>(new Spawn(std::move(actions), longest));
}

Spawn::Spawn(std::vector<Ref<ActionInterval>> actions, float duration)
    : ActionInterval(duration), m_actions(std::move(actions)), m_last(m_actions.size())
{
}

void Spawn::start(Node* target)
{
    ActionInterval::start(target);
    for (const auto& action : m_actions)
        action->start(target);
    // -1 lies outside the range of progress, so the first update reaches every child, even with
    // progress 0.
    std::fill(m_last.begin(), m_last.end(), -1.0f);
}

void Spawn::update(float t)
{
    const float now = clampProgress(t) * duration();
    for (std::size_t i = 0; i < m_actions.size(); ++i) {
        const float d = m_actions[i]->duration();
        // Children of 1 and 3 seconds at t = 0.5 have now = 1.5, so the first gets 1 and the
        // second 0.5. A child of length 0 gets its end on the first update.
        const float progress = d > 0 ? clampProgress(now / d) : 1.0f;
        // A shorter child gets its end once, then stays out of the way of later actions.
        if (progress == m_last[i])
            continue;
        m_last[i] = progress;
        m_actions[i]->update(progress);
        if (!target())
            return;
    }
}

void Spawn::stop()
{
    for (const auto& action : m_actions)
        action->stop();
    ActionInterval::stop();
}

void Spawn::abandon()
{
    for (const auto& action : m_actions)
        action->abandon();
    ActionInterval::abandon();
}

Ref<Action> Spawn::clone() const { return keepTag(create(clonedAll(m_actions))); }

// --- Repeat -------------------------------------------------------------------------------

Ref<Repeat> Repeat::create(Ref<ActionInterval> action, unsigned times)
{
    return Ref<Repeat>(new Repeat(std::move(action), times));
}

// `action` is passed on without a move because the other argument reads its duration, and the
// order in which arguments are evaluated is not fixed.
Repeat::Repeat(Ref<ActionInterval> action, unsigned times)
    : Wrapping(action, action->duration() * static_cast<float>(times)), m_times(times)
{
}

void Repeat::start(Node* target)
{
    Wrapping::start(target);
    m_done = 0;
}

void Repeat::update(float t)
{
    // At the end, or when the child has no length, all the runs are completed in this one update.
    unsigned done = m_times;
    float progress = 1;
    if (t < 1 && m_action->duration() > 0) {
        const float runs = clampProgress(t) * static_cast<float>(m_times);
        // Three runs at t = 0.5 give 1.5: one run done and the second half way. The small addition
        // counts 1.999995 as two finished runs; the clamp below then turns the slightly negative
        // rest into 0.
        done = std::min(m_times, static_cast<unsigned>(std::floor(runs + 1e-5f)));
        progress = clampProgress(runs - static_cast<float>(done));
    }
    while (m_done < done) {
        m_action->update(1);
        if (!target())
            return;
        // The last run is not restarted, so the child stays at its end. Between runs the restart
        // captures new start values, and the next run goes on from where this one ended.
        if (++m_done < m_times) {
            m_action->stop();
            m_action->start(target());
        }
    }
    // An easing that goes back does not undo finished runs; the current one waits at its start.
    if (m_done < m_times)
        m_action->update(done < m_done ? 0.0f : progress);
}

Ref<Action> Repeat::clone() const { return keepTag(create(cloned(m_action), m_times)); }

// --- RepeatForever ------------------------------------------------------------------------

Ref<RepeatForever> RepeatForever::create(Ref<ActionInterval> action)
{
    return Ref<RepeatForever>(new RepeatForever(std::move(action)));
}

void RepeatForever::start(Node* target)
{
    Wrapping::start(target);
    m_time = 0;
}

void RepeatForever::step(float dt)
{
    const double length = m_action->duration();
    m_time += dt;
    // A run of length 0 happens once per step.
    while (length <= 0 || m_time + kActionTimeTolerance >= length) {
        // Each completed run gets its end, even several in one step: with a length of 1 and 2.5
        // seconds gathered, two runs finish and the third starts at 0.5.
        m_action->update(1);
        if (!target())
            return;
        m_action->stop();
        m_action->start(target());
        // Without this return a child of length 0 would loop forever.
        if (length <= 0)
            return;
        // The leftover time goes to the next run, so the rhythm does not drift. The tolerance may
        // end a run slightly early, and max() keeps that from leaving a negative time.
        m_time = std::max(0.0, m_time - length);
    }
    m_action->update(static_cast<float>(m_time / length));
}

Ref<Action> RepeatForever::clone() const { return keepTag(create(cloned(m_action))); }

// --- Ease ---------------------------------------------------------------------------------

Ref<Ease> Ease::create(Ref<ActionInterval> action, Easing easing)
{
    return Ref<Ease>(new Ease(std::move(action), easing));
}

Ease::Ease(Ref<ActionInterval> action, Easing easing) : Wrapping(action, action->duration()), m_easing(easing) {}

// The eased value is passed on unclamped, so overshoot reaches a simple child; a Sequence, Spawn
// or Repeat inside limits it to 0..1 itself.
void Ease::update(float t) { m_action->update(m_easing(t)); }

Ref<Action> Ease::clone() const { return keepTag(create(cloned(m_action), m_easing)); }

// --- Speed --------------------------------------------------------------------------------

Ref<Speed> Speed::create(Ref<Action> action, float speed) { return Ref<Speed>(new Speed(std::move(action), speed)); }

void Speed::step(float dt) { m_action->step(dt * m_speed); }

Ref<Action> Speed::clone() const { return keepTag(create(m_action->clone(), m_speed)); }

} // namespace engine
