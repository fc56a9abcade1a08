// The action manager: per-target action lists, stepped each frame, safe against changes made by
// the actions themselves while they run.
#include "engine/action/ActionManager.h"

#include <cassert>

namespace engine {

ActionManager::~ActionManager() { removeAllActions(); }

ActionManager::Target* ActionManager::find(const Node* node) const
{
    const auto it = m_byNode.find(node);
    return it == m_byNode.end() ? nullptr : it->second;
}

void ActionManager::addAction(Ref<Action> action, Node* target, bool paused)
{
    assert(action && target);
    Target* entry = find(target);
    if (!entry) {
        entry = m_targets.emplace_back(std::make_unique<Target>()).get();
        entry->node = target;
        m_byNode.emplace(target, entry);
    }
    // The newest call decides for the whole target: adding an unpaused action also resumes the
    // actions already in the list.
    entry->paused = paused;
    // The list holds its reference and the count is right before start() runs. `running` must
    // equal the number of non-null slots, because compact() relies on it.
    entry->actions.push_back(action);
    ++entry->running;
    action->start(target);
}

Ref<Action> ActionManager::takeOut(Target& target, std::size_t slot)
{
    Ref<Action> action = std::move(target.actions[slot]);
    // The slot is emptied, not erased, so the indices used by a running update() still point at
    // the same actions.
    target.actions[slot] = nullptr;
    --target.running;
    ++m_pending;
    return action;
}

void ActionManager::drop(Target& target, std::size_t slot)
{
    // The returned reference lives until the end of this statement, which keeps the action alive
    // through abandon().
    takeOut(target, slot)->abandon();
    compactSometimes();
}

void ActionManager::removeAllActionsFromTarget(Node* node)
{
    const auto it = m_byNode.find(node);
    if (it == m_byNode.end())
        return;
    Target& target = *it->second;
    // Unlinked first, so calls made by the dropped actions no longer find this record. An action
    // added to the same node from then on gets a new record at the end of m_targets.
    m_byNode.erase(it);
    // Released last: an action's destructor may free nodes, which call back here.
    const std::vector<Ref<Action>> dropped = std::move(target.actions);
    target.actions.clear();
    // A null node tells a running update() to leave this record's list, and lets compact() free
    // it.
    target.node = nullptr;
    target.running = 0;
    ++m_pending;
    for (const auto& action : dropped) {
        if (action)
            action->abandon();
    }
    compactSometimes();
}

void ActionManager::removeAllActions()
{
    // Released last, as above.
    std::vector<Ref<Action>> dropped;
    for (const auto& target : m_targets) {
        for (auto& action : target->actions) {
            if (action)
                dropped.push_back(std::move(action));
        }
        target->actions.clear();
        target->node = nullptr;
        target->running = 0;
    }
    m_byNode.clear();
    // Counting every record puts m_pending over the threshold at once, so the lists are compacted
    // here, or at the end of the update in progress.
    m_pending += m_targets.size();
    for (const auto& action : dropped)
        action->abandon();
    compactSometimes();
}

template <class Match>
void ActionManager::dropFirst(Target* target, Match match)
{
    if (!target)
        return;
    for (std::size_t i = 0; i < target->actions.size(); ++i) {
        if (target->actions[i] && match(*target->actions[i])) {
            drop(*target, i);
            return;
        }
    }
}

void ActionManager::removeAction(Action* action)
{
    // The action's own target leads to the list to search. A child inside a composite has a target
    // too but no slot of its own, so nothing matches and nothing is dropped.
    if (action && action->target())
        dropFirst(find(action->target()), [action](const Action& a) { return &a == action; });
}

void ActionManager::removeActionByTag(int tag, Node* node)
{
    dropFirst(find(node), [tag](const Action& a) { return a.tag() == tag; });
}

Action* ActionManager::actionByTag(int tag, const Node* node) const
{
    if (const Target* target = find(node)) {
        for (const auto& action : target->actions) {
            if (action && action->tag() == tag)
                return action.get();
        }
    }
    return nullptr;
}

std::size_t ActionManager::runningActionCount(const Node* node) const
{
    const Target* target = find(node);
    return target ? target->running : 0;
}

void ActionManager::pauseTarget(Node* node)
{
    if (Target* target = find(node))
        target->paused = true;
}

void ActionManager::resumeTarget(Node* node)
{
    if (Target* target = find(node))
        target->paused = false;
}

void ActionManager::update(float dt)
{
    assert(!m_updating && "the action manager is not re-entrant");
    m_updating = true;
    // Targets and actions added from here on wait for the next update. Target records stay
    // allocated until compact(), so `target` stays valid whatever the actions do.
    const std::size_t targetCount = m_targets.size();
    // Goes by index because an action may add targets and make the vector reallocate; the records
    // themselves do not move.
    for (std::size_t i = 0; i < targetCount; ++i) {
        Target* target = m_targets[i].get();
        const std::size_t actionCount = target->actions.size();
        // The node is tested before the slot is read: removing all actions clears the vector, and
        // actionCount would then reach past its end. Pausing the target from one of its actions
        // also holds back the rest of its list in this update.
        for (std::size_t j = 0; j < actionCount && target->node && !target->paused; ++j) {
            const Ref<Action> action = target->actions[j]; // alive while it runs, even if removed
            if (!action)
                continue;
            action->step(dt);
            // The step may have removed this action or the whole target, in which case it was
            // already abandoned and must not be stopped as well. Taking it out before stop() means
            // that it no longer counts as running while stop() executes.
            if (target->node && target->actions[j] == action && action->isDone())
                takeOut(*target, j)->stop();
        }
    }
    m_updating = false;
    // Must follow the reset of m_updating, or the compaction would be refused.
    compactSometimes();
}

void ActionManager::compactSometimes()
{
    // Waits until the pending count reaches a quarter of the target records: with 100 records,
    // compaction runs at 25 pending removals. Each full pass is thus paid for by many removals.
    if (!m_updating && m_pending > 0 && 4 * m_pending >= m_targets.size())
        compact();
}

void ActionManager::compact()
{
    for (const auto& target : m_targets) {
        // A target whose actions all ended is still in the map, so it is unlinked there before its
        // node is cleared; the erase at the end would otherwise leave a dangling pointer in
        // m_byNode.
        if (target->node && target->running == 0) {
            m_byNode.erase(target->node);
            target->node = nullptr;
        } else if (target->node && target->actions.size() != target->running) {
            // More slots than running actions means that some are null. Erasing them keeps the
            // order of the others.
            std::erase(target->actions, nullptr);
        }
    }
    std::erase_if(m_targets, [](const std::unique_ptr<Target>& target) { return !target->node; });
    m_pending = 0;
}

} // namespace engine
