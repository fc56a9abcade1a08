// The timed base of actions: start, step and stop bookkeeping shared by every action.
#include "engine/action/Action.h"

#include <algorithm>
#include <cassert>

namespace engine {

void Action::start(Node* target)
{
    assert(target && "an action needs a target");
    // stop() and abandon() both clear m_target, so a finished action can be started again.
    assert(!m_target && "an action runs on one target at a time");
    m_target = target;
}

void Action::stop() { m_target = nullptr; }

void Action::abandon() { m_target = nullptr; }

ActionInterval::ActionInterval(float duration) : m_duration(std::max(duration, 0.0f)) {}

void ActionInterval::start(Node* target)
{
    Action::start(target);
    m_elapsed = 0;
    m_finished = false;
}

void ActionInterval::step(float dt)
{
    m_elapsed += dt;
    // A zero duration finishes on the first step, so the division below never sees it. The end
    // always passes exactly 1, even when the elapsed time is a little short or long.
    m_finished = m_elapsed + kActionTimeTolerance >= m_duration;
    update(m_finished ? 1.0f : static_cast<float>(m_elapsed / m_duration));
}

void ActionInstant::start(Node* target)
{
    ActionInterval::start(target);
    m_performed = false;
}

void ActionInstant::update(float)
{
    if (m_performed || !target())
        return;
    // Set before perform(), so an update made from inside it cannot perform twice.
    m_performed = true;
    perform();
}

} // namespace engine
