// Actions that happen at one instant: place, show, hide, call back, remove the node.
#pragma once

#include "engine/action/Action.h"
#include "engine/core/Math.h"

#include <functional>

namespace engine {

class Place : public ActionInstant {
public:
    static Ref<Place> create(Vec2 position);
    [[nodiscard]] Ref<Action> clone() const override;

private:
    explicit Place(Vec2 position) : m_position(position) {}
    void perform() override;
    Vec2 m_position;
};

// Show, hide or toggle the node's visibility.
class SetVisible : public ActionInstant {
public:
    enum class Mode { Show, Hide, Toggle };
    static Ref<SetVisible> create(Mode mode);
    [[nodiscard]] Ref<Action> clone() const override;

private:
    explicit SetVisible(Mode mode) : m_mode(mode) {}
    void perform() override;
    Mode m_mode;
};

struct Show {
    static Ref<SetVisible> create() { return SetVisible::create(SetVisible::Mode::Show); }
};

struct Hide {
    static Ref<SetVisible> create() { return SetVisible::create(SetVisible::Mode::Hide); }
};

struct ToggleVisibility {
    static Ref<SetVisible> create() { return SetVisible::create(SetVisible::Mode::Toggle); }
};

// Calls a function, with or without the node the action runs on (the sender). The function may
// change the scene freely: remove the node, stop actions, run new ones.
class CallFunc : public ActionInstant {
public:
    static Ref<CallFunc> create(std::function<void()> fn);
    static Ref<CallFunc> create(std::function<void(Node* sender)> fn);
    [[nodiscard]] Ref<Action> clone() const override;

private:
    explicit CallFunc(std::function<void(Node*)> fn) : m_fn(std::move(fn)) {}
    void perform() override;
    std::function<void(Node*)> m_fn;
};

// Removes the node from its parent, by default with cleanup (its actions and timers stop).
class RemoveSelf : public ActionInstant {
public:
    static Ref<RemoveSelf> create(bool cleanup = true);
    [[nodiscard]] Ref<Action> clone() const override;

private:
    explicit RemoveSelf(bool cleanup) : m_cleanup(cleanup) {}
    void perform() override;
    bool m_cleanup;
};

} // namespace engine
