// Runs the actions of every node: one list per target, stepped once per frame. Actions may
// change the scene while they run (remove their own node, stop or start actions anywhere).
#pragma once

#include "engine/action/Action.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class ActionManager {
public:
    ActionManager() = default;
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;
    // Drops every action (as removeAllActions) without touching any target.
    ~ActionManager();

    // Starts the action on target at once (capturing its start values); it is first stepped by
    // the next update. `paused` is the target's pause state, which applies to all its actions.
    // Actions added during an update are first stepped by the next one.
    void addAction(Ref<Action> action, Node* target, bool paused);
    // Drops every action of the target without touching the target again (it may be going away).
    void removeAllActionsFromTarget(Node* target);
    // The same for every target at once.
    void removeAllActions();
    // Drops one running action (it ends where it is, without stop()); nothing when not running.
    void removeAction(Action* action);
    // Drops the first action of the target with that tag.
    void removeActionByTag(int tag, Node* target);
    // The first running action of the target with that tag; null when none.
    [[nodiscard]] Action* actionByTag(int tag, const Node* target) const;
    [[nodiscard]] std::size_t runningActionCount(const Node* target) const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);

    // Steps every action of every target that is not paused, in the order they were added; a
    // finished action is dropped and its stop() runs once.
    void update(float dt);

private:
    struct Target {
        Node* node = nullptr; // null once its actions were all removed
        std::vector<Ref<Action>> actions; // null slots are dropped after the update
        std::size_t running = 0;
        bool paused = false;
    };

    [[nodiscard]] Target* find(const Node* node) const;
    // Empties the slot of a running action; the action is returned so that it is released last.
    [[nodiscard]] Ref<Action> takeOut(Target& target, std::size_t slot);
    // Takes a running action out and abandons it.
    void drop(Target& target, std::size_t slot);
    // Drops the first running action of the target (if any) that `match` picks.
    template <class Match>
    void dropFirst(Target* target, Match match);
    // Drops empty slots and targets once enough have piled up (never during an update), so that
    // removing many actions costs linear time overall.
    void compactSometimes();
    void compact();

    // Targets in order of arrival; a removed target stays (with a null node) until compact().
    std::vector<std::unique_ptr<Target>> m_targets;
    std::unordered_map<const Node*, Target*> m_byNode;
    std::size_t m_pending = 0; // slots and targets emptied since the last compact()
    bool m_updating = false;
};

} // namespace engine
