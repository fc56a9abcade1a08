// Instant actions.
#include "engine/action/InstantActions.h"

namespace engine {

// Performs a single change on the target node at one instant: placing it, setting its visibility,
// calling a function or removing it from its parent. The work sits in perform(), which reads the
// target when it runs. Clones are rebuilt from the stored parameters and passed through keepTag.
Ref<Place> Place::create(Vec2 position) { return Ref<Place>(new Place(position)); }

void Place::perform() { target()->setPosition(m_position); }

Ref<Action> Place::clone() const { return keepTag(create(m_position)); }

Ref<SetVisible> SetVisible::create(Mode mode) { return Ref<SetVisible>(new SetVisible(mode)); }

void SetVisible::perform()
{
    Node& node = *target();
    switch (m_mode) {
    case Mode::Show: node.setVisible(true); break;
    case Mode::Hide: node.setVisible(false); break;
    case Mode::Toggle: node.setVisible(!node.isVisible()); break;
    }
}

Ref<Action> SetVisible::clone() const { return keepTag(create(m_mode)); }

Ref<CallFunc> CallFunc::create(std::function<void()> fn)
{
    // The emptiness check has to sit inside the lambda: the wrapper itself is never empty, so the
    // check in perform() would not catch an empty fn.
    return Ref<CallFunc>(new CallFunc([fn = std::move(fn)](Node*) {
        if (fn)
            fn();
    }));
}

Ref<CallFunc> CallFunc::create(std::function<void(Node*)> fn) { return Ref<CallFunc>(new CallFunc(std::move(fn))); }

void CallFunc::perform()
{
    if (m_fn)
        m_fn(target());
}

// Copies the callable, so state it captured by value is separate in each clone.
Ref<Action> CallFunc::clone() const { return keepTag(Ref<CallFunc>(new CallFunc(m_fn))); }

Ref<RemoveSelf> RemoveSelf::create(bool cleanup) { return Ref<RemoveSelf>(new RemoveSelf(cleanup)); }

void RemoveSelf::perform()
{
    // Keeps the node alive until this call returns: removal may drop its last owner.
    const Ref<Node> node(target());
    node->removeFromParent(m_cleanup);
}

Ref<Action> RemoveSelf::clone() const { return keepTag(create(m_cleanup)); }

} // namespace engine
