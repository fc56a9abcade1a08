// Delivers custom events, touches and keys to listeners, in priority order, synchronously.
//
// Order: fixed-priority listeners below 0 (lowest first), then listeners tied to nodes, the node
// drawn in front first, then fixed-priority listeners of 0 and above (lowest first). Equal
// priorities keep the order of registration. A listener tied to a node hears events only while
// the node is running and not paused (so an event meant to wake a paused node needs a fixed-
// priority listener); visibility plays no part. Listeners added or removed during a dispatch are
// safe: the dispatch goes on over the listeners it started with, skipping those removed meanwhile.
#pragma once

#include "engine/event/EventListener.h"
#include "engine/event/Touch.h"

#include <cstddef>
#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class EventDispatcher {
public:
    EventDispatcher() = default;
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // A listener not tied to any node; see the order above. Listeners tied to nodes are added
    // with Node::addEventListener.
    void addListener(Ref<EventListener> listener, int fixedPriority);
    // A custom-event listener at fixed priority 1.
    Ref<EventListenerCustom> addCustomListener(std::string_view eventName, EventListenerCustom::Callback cb);
    void removeListener(EventListener* listener);
    void removeCustomListeners(std::string_view eventName);
    void removeAllListeners();
    [[nodiscard]] std::size_t listenerCount() const noexcept { return m_listeners.size(); }

    // Every active listener of that name, now.
    void dispatchCustom(std::string_view eventName, void* userData = nullptr);
    // The platform's entry point for touches: the fingers that changed, in world points.
    void dispatchTouches(TouchPhase phase, std::span<const TouchPoint> points);
    void dispatchKey(KeyCode key, bool pressed);

    // While off (during scene transitions), touches and keys reach nobody; fingers are still
    // tracked.
    void setInputEnabled(bool enabled) noexcept { m_inputEnabled = enabled; }
    [[nodiscard]] bool isInputEnabled() const noexcept { return m_inputEnabled; }
    // Forgets the fingers now down, as if they had never begun.
    void forgetTouches() noexcept { m_fingers.clear(); }

private:
    friend class Node;
    void addNodeListener(Ref<EventListener> listener, Node& node);
    void add(Ref<EventListener> listener, Node* node, int priority);

    template <class Filter>
    [[nodiscard]] std::vector<Ref<EventListener>> ordered(Filter filter) const;
    [[nodiscard]] static bool isActive(const EventListener& listener);
    void deliverTouches(TouchPhase phase, const std::vector<Touch>& touches);

    std::vector<Ref<EventListener>> m_listeners;
    std::unordered_map<int, Touch> m_fingers;
    std::uint64_t m_nextOrder = 0;
    bool m_inputEnabled = true;
};

} // namespace engine
