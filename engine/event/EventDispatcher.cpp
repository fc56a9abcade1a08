// Listener registry and the delivery of custom events, touches and keys.
#include "engine/event/EventDispatcher.h"

#include "engine/scene/Node.h"

#include <algorithm>
#include <unordered_set>

namespace engine {
namespace {

// Numbers the nodes of one tree in drawing order (children below 0 first, then the node, then the
// rest), recording those that have listeners.
class DrawOrder {
public:
    // Keeps only a reference, so the set must outlive this object.
    explicit DrawOrder(const std::unordered_set<const Node*>& wanted) : m_wanted(wanted) {}

    // Relies on children being sorted by rising z-order, since the first loop stops at the first
    // child that is not below 0. With children at -1, 0 and 2 and no grandchildren, the numbers
    // are 1 for the child at -1, 2 for the node, then 3 and 4.
    void walk(const Node& node)
    {
        const auto& children = node.children();
        std::size_t i = 0;
        for (; i < children.size() && children[i]->localZOrder() < 0; ++i)
            walk(*children[i]);
        visit(node);
        for (; i < children.size(); ++i)
            walk(*children[i]);
    }

    // Nodes outside every walked tree come last.
    [[nodiscard]] std::size_t rank(const Node* node) const
    {
        const auto found = m_rank.find(node);
        // Visited nodes count from 1, so 0 is free to mean "not found".
        return found == m_rank.end() ? 0 : found->second;
    }

private:
    void visit(const Node& node)
    {
        ++m_counter;
        if (m_wanted.count(&node))
            m_rank[&node] = m_counter;
    }

    const std::unordered_set<const Node*>& m_wanted;
    std::unordered_map<const Node*, std::size_t> m_rank;
    std::size_t m_counter = 0;
};

const Node* rootOf(const Node* node)
{
    while (node->parent())
        node = node->parent();
    return node;
}

} // namespace

EventDispatcher::~EventDispatcher() { removeAllListeners(); }

// Both kinds of registration end here. A listener can be registered only once at a time; after
// removal it may be added again.
void EventDispatcher::add(Ref<EventListener> listener, Node* node, int priority)
{
    assert(listener && !listener->m_registered);
    if (!listener || listener->m_registered)
        return;
    listener->m_registered = true;
    listener->m_node = node;
    listener->m_priority = priority;
    listener->m_order = m_nextOrder++;
    m_listeners.push_back(std::move(listener));
}

void EventDispatcher::addListener(Ref<EventListener> listener, int fixedPriority)
{
    add(std::move(listener), nullptr, fixedPriority);
}

void EventDispatcher::addNodeListener(Ref<EventListener> listener, Node& node) { add(std::move(listener), &node, 0); }

Ref<EventListenerCustom> EventDispatcher::addCustomListener(std::string_view eventName, EventListenerCustom::Callback cb)
{
    auto listener = EventListenerCustom::create(eventName, std::move(cb));
    addListener(listener, 1);
    return listener;
}

void EventDispatcher::removeListener(EventListener* listener)
{
    const auto found = std::find(m_listeners.begin(), m_listeners.end(), listener);
    if (found == m_listeners.end())
        return;
    // The listener's callbacks may hold the last reference to something whose destructor removes
    // more listeners, so it dies after the list is consistent again.
    const Ref<EventListener> keep = std::move(*found);
    m_listeners.erase(found);
    // A dispatch under way may still hold this listener in its own list; the cleared flag makes
    // isActive() reject it there.
    keep->m_registered = false;
    keep->m_node = nullptr;
}

void EventDispatcher::removeCustomListeners(std::string_view eventName)
{
    // Collected first, because removeListener() erases from m_listeners and would invalidate the
    // loop's iterators.
    std::vector<EventListener*> doomed;
    for (const auto& listener : m_listeners)
        if (listener->kind() == EventListener::Kind::Custom &&
            static_cast<const EventListenerCustom&>(*listener).eventName() == eventName)
            doomed.push_back(listener.get());
    for (EventListener* listener : doomed)
        removeListener(listener);
}

void EventDispatcher::removeAllListeners()
{
    // Moved out first, so callbacks destroyed with their listeners at the end of this method meet
    // an empty registry, not one being torn down.
    const auto all = std::move(m_listeners);
    m_listeners.clear();
    for (const auto& listener : all) {
        listener->m_registered = false;
        listener->m_node = nullptr;
    }
}

bool EventDispatcher::isActive(const EventListener& listener)
{
    if (!listener.m_registered || !listener.m_enabled)
        return false;
    const Node* node = listener.m_node;
    return !node || (node->isRunning() && !node->isPaused());
}

// Returns a snapshot that owns its listeners: callbacks can then change m_listeners freely without
// disturbing the loop that is calling them.
template <class Filter>
std::vector<Ref<EventListener>> EventDispatcher::ordered(Filter filter) const
{
    std::vector<Ref<EventListener>> chosen;
    std::unordered_set<const Node*> nodes;
    for (const auto& listener : m_listeners)
        if (isActive(*listener) && filter(*listener)) {
            chosen.push_back(listener);
            if (listener->m_node)
                nodes.insert(listener->m_node);
        }
    // One listener needs no order, which spares the walk over the whole scene tree.
    if (chosen.size() < 2)
        return chosen;

    DrawOrder order(nodes);
    std::unordered_set<const Node*> roots;
    // Several nodes often share a root; the insert makes sure each tree is walked once. The
    // counter runs on from tree to tree, so ranks stay unique.
    for (const Node* node : nodes)
        if (const Node* root = rootOf(node); roots.insert(root).second)
            order.walk(*root);

    // Sort key: band (before, scene graph, after), then priority or reversed drawing rank.
    auto key = [&](const EventListener& l) {
        if (l.m_node)
            return std::pair<int, long long>(1, -static_cast<long long>(order.rank(l.m_node)));
        return std::pair<int, long long>(l.m_priority < 0 ? 0 : 2, l.m_priority);
    };
    // Has to be stable: m_listeners is in order of registration, and that order decides between
    // equal keys.
    std::stable_sort(chosen.begin(), chosen.end(), [&](const Ref<EventListener>& a, const Ref<EventListener>& b) {
        return key(*a) < key(*b);
    });
    return chosen;
}

void EventDispatcher::dispatchCustom(std::string_view eventName, void* userData)
{
    const auto listeners = ordered([&](const EventListener& l) {
        return l.kind() == EventListener::Kind::Custom &&
               static_cast<const EventListenerCustom&>(l).eventName() == eventName;
    });
    const CustomEvent event{eventName, userData};
    for (const auto& listener : listeners) {
        // Checked again because an earlier callback may have removed or disabled this listener, or
        // paused its node.
        if (!isActive(*listener))
            continue;
        // Holds the node through the callback, which may take that very node out of the scene.
        const Ref<Node> keepNode(listener->m_node);
        auto& custom = static_cast<EventListenerCustom&>(*listener);
        if (custom.callback)
            custom.callback(event);
    }
}

void EventDispatcher::dispatchKey(KeyCode key, bool pressed)
{
    if (!m_inputEnabled)
        return;
    const auto listeners = ordered([](const EventListener& l) { return l.kind() == EventListener::Kind::Keyboard; });
    for (const auto& listener : listeners) {
        if (!isActive(*listener))
            continue;
        const Ref<Node> keepNode(listener->m_node);
        auto& keyboard = static_cast<EventListenerKeyboard&>(*listener);
        auto& callback = pressed ? keyboard.onKeyPressed : keyboard.onKeyReleased;
        if (callback)
            callback(key);
    }
}

// Updates the finger table first, then delivers. The table is kept up even with input off, so a
// finger that went down during a fade has a correct previous location when it moves afterwards.
void EventDispatcher::dispatchTouches(TouchPhase phase, std::span<const TouchPoint> points)
{
    const bool fingerEnds = phase == TouchPhase::Ended || phase == TouchPhase::Cancelled;
    std::vector<Touch> touches;
    for (const TouchPoint& point : points) {
        if (phase == TouchPhase::Began) {
            // A new finger has not moved, so all its locations are the same point.
            touches.push_back(Touch{point.id, point.location, point.location, point.location});
            m_fingers[point.id] = touches.back();
            continue;
        }
        const auto finger = m_fingers.find(point.id);
        if (finger == m_fingers.end())
            continue; // a finger that never began
        // A finger at (10, 10) reported at (14, 10) is delivered with previous location (10, 10)
        // and location (14, 10).
        finger->second.previousLocation = finger->second.location;
        finger->second.location = point.location;
        touches.push_back(finger->second);
        if (fingerEnds)
            m_fingers.erase(finger);
    }
    if (touches.empty())
        return;

    // A finger id starts afresh when it begins and is forgotten when it ends, so a claim never
    // outlives its finger, even when the claimer was paused meanwhile.
    std::vector<Ref<EventListener>> claimers;
    // Taken from the whole registry, not from ordered(), so paused and disabled listeners lose
    // their claims too. Moves leave claims alone and need no list.
    if (phase == TouchPhase::Began || fingerEnds)
        for (const auto& listener : m_listeners)
            if (listener->kind() == EventListener::Kind::TouchOneByOne)
                claimers.push_back(listener);
    const auto forgetClaims = [&] {
        for (const auto& listener : claimers)
            for (const Touch& touch : touches)
                std::erase(static_cast<EventListenerTouchOneByOne&>(*listener).m_claimed, touch.id);
    };
    if (phase == TouchPhase::Began)
        forgetClaims();
    if (m_inputEnabled)
        deliverTouches(phase, touches);
    // Only after delivery, since deliverTouches() uses the claims to find who hears the end.
    if (fingerEnds)
        forgetClaims();
}

// Offers each touch to the one-by-one listeners first, then passes what nobody swallowed to the
// all-at-once listeners in a single call. Both lists are fixed before the first callback, so a
// listener added by a callback waits for the next event.
void EventDispatcher::deliverTouches(TouchPhase phase, const std::vector<Touch>& touches)
{
    const auto single = ordered([](const EventListener& l) { return l.kind() == EventListener::Kind::TouchOneByOne; });
    const auto all = ordered([](const EventListener& l) { return l.kind() == EventListener::Kind::TouchAllAtOnce; });

    std::vector<Touch> unswallowed;
    for (const Touch& touch : touches) {
        bool swallowed = false;
        for (const auto& listener : single) {
            if (!isActive(*listener))
                continue;
            auto& one = static_cast<EventListenerTouchOneByOne&>(*listener);
            const Ref<Node> keepNode(listener->m_node);
            if (phase == TouchPhase::Began) {
                // Without an onTouchBegan a listener can never claim, and so never hears the later
                // phases either.
                if (!one.onTouchBegan || !one.onTouchBegan(touch))
                    continue;
                one.m_claimed.push_back(touch.id);
            } else {
                if (!one.hasClaimed(touch.id))
                    continue;
                auto& callback = phase == TouchPhase::Moved   ? one.onTouchMoved
                                 : phase == TouchPhase::Ended ? one.onTouchEnded
                                                              : one.onTouchCancelled;
                if (callback)
                    callback(touch);
            }
            // Applies to every phase: a finger swallowed when it began stays hidden from later
            // listeners as it moves and ends. If finger 1 is swallowed and finger 2 is not, the
            // all-at-once listeners get a list with finger 2 alone.
            if (one.swallowsTouches()) {
                swallowed = true;
                break;
            }
        }
        if (!swallowed)
            unswallowed.push_back(touch);
    }
    if (unswallowed.empty())
        return;

    for (const auto& listener : all) {
        if (!isActive(*listener))
            continue;
        auto& many = static_cast<EventListenerTouchAllAtOnce&>(*listener);
        const Ref<Node> keepNode(listener->m_node);
        auto& callback = phase == TouchPhase::Began   ? many.onTouchesBegan
                         : phase == TouchPhase::Moved ? many.onTouchesMoved
                         : phase == TouchPhase::Ended ? many.onTouchesEnded
                                                      : many.onTouchesCancelled;
        if (callback)
            callback(unswallowed);
    }
}

} // namespace engine
