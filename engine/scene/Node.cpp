// The scene-graph node: hierarchy and lifecycle, transforms, cascaded display state, and the
// node's share of the director's scheduler, action manager and event dispatcher.
#include "engine/scene/Node.h"

#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine {
namespace {
// Keeps a tree in which a parent owns its children through counted references and a child points
// back with a raw pointer. Adding or removing a child of a running node drives the enter and exit
// calls through the subtree, and the running and paused flags together decide whether the node's
// timers and actions are held. The local matrix is cached behind a dirty flag, while world
// matrices and displayed opacity and colour are worked out on demand up the parent chain.
// Lifecycle walks go over a copy of the child list, because the calls may change the real one.
std::uint64_t g_nextArrival = 0;

// Timers and actions of a node that is off stage or paused wait until it runs again.
bool holdsStill(const Node& node) { return !node.isRunning() || node.isPaused(); }

// The exit calls (and cleanup) a child gets when it is taken out of a running tree.
void leaveTree(Node& child, bool cleanup)
{
    if (child.isRunning()) {
        child.onExitTransitionDidStart();
        child.onExit();
    }
    // Without cleanup, timers and actions are only held by the pause that onExit applies, and can
    // go on when the node enters a running tree again.
    if (cleanup)
        child.cleanup();
}
} // namespace

Ref<Node> Node::create() { return Ref<Node>(new Node()); }

Node::Node() = default;

Node::~Node()
{
    // Children held by another reference outlive this node, so their back pointers must not
    // dangle.
    for (const auto& child : m_children)
        child->m_parent = nullptr;
    // The scheduler and action manager know this node by its raw address, so its entries have to
    // go before the memory does. A node may also die after the director, hence the check.
    if (Director* director = Director::ifAlive()) {
        director->scheduler().unscheduleAll(this);
        director->actionManager().removeAllActionsFromTarget(this);
        for (const auto& listener : m_listeners)
            director->eventDispatcher().removeListener(listener.get());
    }
}

// --- Hierarchy -----------------------------------------------------------------------------

void Node::insertChild(Ref<Node> child, int localZ)
{
    child->m_localZ = localZ;
    child->m_arrival = ++g_nextArrival;
    child->m_parent = this;
    // upper_bound finds the first child with a greater z, so a newcomer lands after its equals:
    // adding z 0 to children at 0, 0, 1 gives index 2, before the 1.
    const auto at = std::upper_bound(m_children.begin(), m_children.end(), localZ,
                                     [](int z, const Ref<Node>& c) { return z < c->m_localZ; });
    m_children.insert(at, std::move(child));
}

void Node::addChild(Ref<Node> child, int localZ, int tag)
{
    assert(child && !child->m_parent && child.get() != this);
    if (!child || child->m_parent || child.get() == this)
        return;
    willAddChild(*child);
    if (tag != kNoTag)
        child->m_tag = tag;
    Node* added = child.get();
    insertChild(std::move(child), localZ);
    if (m_running) {
        added->onEnter();
        // While this node is still in a transition, the child gets this call later, when
        // onEnterTransitionDidFinish walks the children.
        if (m_transitionFinished)
            added->onEnterTransitionDidFinish();
    }
}

void Node::addChild(Ref<Node> child, int localZ, std::string_view name)
{
    if (child)
        child->setName(name);
    addChild(std::move(child), localZ, kNoTag);
}

Node* Node::childByTag(int tag) const
{
    for (const auto& child : m_children)
        if (child->m_tag == tag)
            return child.get();
    return nullptr;
}

Node* Node::childByName(std::string_view name) const
{
    for (const auto& child : m_children)
        if (child->m_name == name)
            return child.get();
    return nullptr;
}

void Node::removeFromParent(bool cleanup)
{
    if (m_parent)
        m_parent->removeChild(this, cleanup);
}

void Node::removeChild(Node* child, bool cleanup)
{
    if (child && child->m_parent == this)
        detachChild(child, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) { removeChild(childByTag(tag), cleanup); }

void Node::detachChild(Node* child, bool cleanup)
{
    // The child may be freed here; it stays alive until its exit and cleanup are over.
    const Ref<Node> keep(child);
    // The exit calls run while the child is still linked, so its overrides can reach parent().
    leaveTree(*child, cleanup);
    // The exit calls may already have taken the child away; then this does nothing.
    releaseRunningChild(child);
}

void Node::removeAllChildren(bool cleanup)
{
    // The copy keeps the children alive and the loops valid while exit calls change the list.
    // Unlinking waits until the exit calls are over, so siblings can still find each other during
    // them; a child added by those calls is not in the copy and stays.
    const auto children = m_children;
    for (const auto& child : children)
        if (child->m_parent == this)
            leaveTree(*child, cleanup);
    for (const auto& child : children)
        if (child->m_parent == this)
            child->m_parent = nullptr;
    std::erase_if(m_children, [this](const Ref<Node>& c) { return c->m_parent != this; });
}

void Node::reorderChild(Node* child, int localZ)
{
    if (!child || child->m_parent != this)
        return;
    const auto found = std::find(m_children.begin(), m_children.end(), child);
    // The moved-out handle keeps the child alive across the erase. insertChild gives it a new
    // arrival number, so it goes after siblings of equal z: with A and B both at 0, reordering A
    // to 0 gives B, A. No exit or enter calls are made.
    Ref<Node> moved = std::move(*found);
    m_children.erase(found);
    insertChild(std::move(moved), localZ);
}

void Node::setLocalZOrder(int z)
{
    // The parent has to re-sort its list. Without a parent the value is merely stored, and
    // addChild later overwrites it with its own localZ argument.
    if (m_parent)
        m_parent->reorderChild(this, z);
    else
        m_localZ = z;
}

void Node::adoptRunningChild(Ref<Node> child, int localZ)
{
    assert(child && !child->m_parent);
    insertChild(std::move(child), localZ);
}

Ref<Node> Node::releaseRunningChild(Node* child)
{
    // The returned handle keeps the child alive once the list drops it; the running flag is left
    // as it is.
    Ref<Node> keep(child);
    if (child && child->m_parent == this) {
        child->m_parent = nullptr;
        std::erase(m_children, keep);
    }
    return keep;
}

// --- Transform -----------------------------------------------------------------------------

void Node::setPosition(Vec2 p)
{
    m_position = p;
    markTransformDirty();
}

void Node::setAnchorPoint(Vec2 anchor)
{
    m_anchor = anchor;
    markTransformDirty();
}

void Node::setContentSize(Size size)
{
    m_contentSize = size;
    // The anchor offset in points is anchor times size, so a new size shifts the content too.
    markTransformDirty();
}

void Node::setScale(float sx, float sy)
{
    m_scaleX = sx;
    m_scaleY = sy;
    markTransformDirty();
}

void Node::setRotation(float degrees)
{
    m_rotation = degrees;
    markTransformDirty();
}

void Node::setSkewX(float degrees)
{
    m_skewX = degrees;
    markTransformDirty();
}

void Node::setSkewY(float degrees)
{
    m_skewY = degrees;
    markTransformDirty();
}

AffineTransform Node::nodeToParentTransform() const
{
    // The flag covers the local matrix alone; nodes below need no marking when this one moves,
    // because world matrices are rebuilt from the chain at each call.
    if (m_transformDirty) {
        // Position * rotation (clockwise) * skew * scale * (minus the anchor point).
        const float rad = degreesToRadians(m_rotation);
        const float cs = std::cos(rad), sn = std::sin(rad);
        const AffineTransform rotate{cs, -sn, sn, cs, 0, 0};
        const AffineTransform skew{1, std::tan(degreesToRadians(m_skewY)), std::tan(degreesToRadians(m_skewX)), 1, 0, 0};
        const Vec2 anchor = anchorPointInPoints();
        // Applied to a point from right to left, so scale, skew and rotation happen about the
        // anchor. With size 100 x 50, anchor (0.5, 0.5), scale 2 and position (200, 100), the
        // corner (0, 0) goes to (-50, -25), then (-100, -50), then (100, 50).
        m_transform = AffineTransform::translation(m_position.x, m_position.y) * rotate * skew *
                      AffineTransform::scaling(m_scaleX, m_scaleY) * AffineTransform::translation(-anchor.x, -anchor.y);
        m_transformDirty = false;
    }
    return m_transform;
}

AffineTransform Node::parentToNodeTransform() const { return nodeToParentTransform().inverted(); }

AffineTransform Node::nodeToWorldTransform() const
{
    AffineTransform t = nodeToParentTransform();
    for (const Node* p = m_parent; p; p = p->m_parent)
        t = p->nodeToParentTransform() * t;
    return t;
}

AffineTransform Node::worldToNodeTransform() const { return nodeToWorldTransform().inverted(); }

Vec2 Node::convertToNodeSpace(Vec2 world) const { return worldToNodeTransform().apply(world); }

Vec2 Node::convertToWorldSpace(Vec2 local) const { return nodeToWorldTransform().apply(local); }

Vec2 Node::convertToNodeSpaceAR(Vec2 world) const { return convertToNodeSpace(world) - anchorPointInPoints(); }

Vec2 Node::convertToWorldSpaceAR(Vec2 local) const { return convertToWorldSpace(local + anchorPointInPoints()); }

Rect Node::boundingBox() const
{
    const AffineTransform t = nodeToParentTransform();
    const float w = m_contentSize.width, h = m_contentSize.height;
    // Rotation or skew can make any corner the outermost, so all four are mapped and their
    // extremes taken: an unscaled 100 x 50 node turned by 90 degrees gives a box 50 wide and 100
    // high.
    const Vec2 corners[] = {t.apply({0, 0}), t.apply({w, 0}), t.apply({w, h}), t.apply({0, h})};
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const Vec2& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// --- Display state -------------------------------------------------------------------------

std::uint8_t Node::displayedOpacity() const
{
    // The parent's flag decides, not this node's own, and a parent with cascading off also cuts
    // off everything above it.
    if (!m_parent || !m_parent->m_cascadeOpacity)
        return m_opacity;
    return multiplyChannel(m_opacity, m_parent->displayedOpacity());
}

Color3B Node::displayedColor() const
{
    if (!m_parent || !m_parent->m_cascadeColor)
        return m_color;
    return multiplyColor(m_color, m_parent->displayedColor());
}

// --- Lifecycle -----------------------------------------------------------------------------

void Node::onEnter()
{
    // Set before applyPauseState, which reads it to let timers and actions go, and before the
    // children enter, so that a child added during their calls is entered by addChild.
    m_running = true;
    applyPauseState();
    const auto children = m_children;
    for (const auto& child : children)
        if (child->m_parent == this && !child->m_running)
            child->onEnter();
}

void Node::onEnterTransitionDidFinish()
{
    // Set first, so a child added from one of these calls gets its own call from addChild; it is
    // not in the copied list and would otherwise be missed.
    m_transitionFinished = true;
    const auto children = m_children;
    for (const auto& child : children)
        if (child->m_parent == this)
            child->onEnterTransitionDidFinish();
}

void Node::onExitTransitionDidStart()
{
    const auto children = m_children;
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if ((*it)->m_parent == this)
            (*it)->onExitTransitionDidStart();
}

void Node::onExit()
{
    const auto children = m_children;
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if ((*it)->m_parent == this && (*it)->m_running)
            (*it)->onExit();
    // The flag must fall before applyPauseState, which then holds this node's timers and actions.
    m_running = false;
    m_transitionFinished = false;
    applyPauseState();
}

void Node::cleanup()
{
    stopAllActions();
    unscheduleAllCallbacks();
    if (!m_listeners.empty()) {
        const auto listeners = std::move(m_listeners);
        m_listeners.clear();
        for (const auto& listener : listeners)
            Director::instance().eventDispatcher().removeListener(listener.get());
    }
    const auto children = m_children;
    for (const auto& child : children)
        if (child->m_parent == this)
            child->cleanup();
}

// --- Timers --------------------------------------------------------------------------------

void Node::schedule(TimerCallback cb, std::string_view key, float interval, unsigned repeat, float delay)
{
    // A timer set on a node that is not yet on stage starts out held, and onEnter releases it
    // through applyPauseState.
    Director::instance().scheduler().schedule(this, key, std::move(cb), interval, repeat, delay, holdsStill(*this));
}

void Node::scheduleOnce(TimerCallback cb, std::string_view key, float delay)
{
    schedule(std::move(cb), key, 0, 0, delay);
}

void Node::unschedule(std::string_view key) { Director::instance().scheduler().unschedule(this, key); }

bool Node::isScheduled(std::string_view key) const { return Director::instance().scheduler().isScheduled(this, key); }

void Node::unscheduleAllCallbacks() { Director::instance().scheduler().unscheduleAll(this); }

void Node::scheduleUpdate() { Director::instance().scheduler().scheduleUpdate(this, holdsStill(*this)); }

void Node::unscheduleUpdate() { Director::instance().scheduler().unscheduleUpdate(this); }

// --- Actions -------------------------------------------------------------------------------

Action* Node::runAction(Ref<Action> action)
{
    // Taken before the move empties the handle. The caller gets a plain pointer that holds no
    // reference, or null for a null action.
    Action* raw = action.get();
    if (action)
        Director::instance().actionManager().addAction(std::move(action), this, holdsStill(*this));
    return raw;
}

void Node::stopAllActions() { Director::instance().actionManager().removeAllActionsFromTarget(this); }

void Node::stopAction(Action* action) { Director::instance().actionManager().removeAction(action); }

void Node::stopActionByTag(int tag) { Director::instance().actionManager().removeActionByTag(tag, this); }

Action* Node::actionByTag(int tag) const { return Director::instance().actionManager().actionByTag(tag, this); }

std::size_t Node::runningActionCount() const { return Director::instance().actionManager().runningActionCount(this); }

// --- Pause ---------------------------------------------------------------------------------

void Node::pause()
{
    m_paused = true;
    applyPauseState();
}

void Node::resume()
{
    // Clearing the flag alone does not start a node that is off stage; it stays held until
    // onEnter.
    m_paused = false;
    applyPauseState();
}

void Node::applyPauseState()
{
    Director* director = Director::ifAlive();
    if (!director)
        return;
    const bool paused = holdsStill(*this);
    director->scheduler().setPaused(this, paused);
    if (paused)
        director->actionManager().pauseTarget(this);
    else
        director->actionManager().resumeTarget(this);
}

// --- Event listeners -----------------------------------------------------------------------

void Node::addEventListener(Ref<EventListener> listener)
{
    if (!listener || listener->isRegistered())
        return;
    // Copied here, then moved into the dispatcher: the node keeps a reference so that cleanup and
    // the destructor can remove it.
    m_listeners.push_back(listener);
    Director::instance().eventDispatcher().addNodeListener(std::move(listener), *this);
}

void Node::removeEventListener(EventListener* listener)
{
    const auto found = std::find(m_listeners.begin(), m_listeners.end(), listener);
    if (found == m_listeners.end())
        return;
    const Ref<EventListener> keep = std::move(*found);
    m_listeners.erase(found);
    Director::instance().eventDispatcher().removeListener(keep.get());
}

} // namespace engine
