// Listeners for custom events, touches and keys. A listener is a set of callbacks; the
// EventDispatcher decides who hears what, in which order.
#pragma once

#include "engine/core/Ref.h"
#include "engine/event/Touch.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Node;

enum class KeyCode { Unknown, Back };

// A named event; userData belongs to the sender and lives only during the dispatch.
struct CustomEvent {
    std::string_view name;
    void* userData = nullptr;
};

class EventListener : public RefCounted {
public:
    enum class Kind { Custom, TouchOneByOne, TouchAllAtOnce, Keyboard };

    [[nodiscard]] Kind kind() const noexcept { return m_kind; }
    // A disabled listener stays registered but hears nothing.
    void setEnabled(bool enabled) noexcept { m_enabled = enabled; }
    [[nodiscard]] bool isEnabled() const noexcept { return m_enabled; }
    // The node whose place in the scene graph orders this listener; null for fixed priority.
    [[nodiscard]] Node* node() const noexcept { return m_node; }
    [[nodiscard]] int fixedPriority() const noexcept { return m_priority; }
    [[nodiscard]] bool isRegistered() const noexcept { return m_registered; }

protected:
    explicit EventListener(Kind kind) : m_kind(kind) {}

private:
    friend class EventDispatcher;
    Kind m_kind;
    bool m_enabled = true;
    bool m_registered = false;
    Node* m_node = nullptr;
    int m_priority = 0;
    std::uint64_t m_order = 0;
};

class EventListenerCustom final : public EventListener {
public:
    using Callback = std::function<void(const CustomEvent&)>;
    static Ref<EventListenerCustom> create(std::string_view eventName, Callback callback);

    [[nodiscard]] const std::string& eventName() const noexcept { return m_name; }
    Callback callback;

private:
    EventListenerCustom(std::string_view eventName, Callback cb);
    std::string m_name;
};

// Each touch separately. onTouchBegan returns true to claim the touch: only the claimer hears
// that finger's moves and end. A swallowing claimer hides the touch from every listener after it.
class EventListenerTouchOneByOne final : public EventListener {
public:
    static Ref<EventListenerTouchOneByOne> create();

    std::function<bool(const Touch&)> onTouchBegan;
    std::function<void(const Touch&)> onTouchMoved;
    std::function<void(const Touch&)> onTouchEnded;
    std::function<void(const Touch&)> onTouchCancelled;

    void setSwallowTouches(bool swallow) noexcept { m_swallow = swallow; }
    [[nodiscard]] bool swallowsTouches() const noexcept { return m_swallow; }
    [[nodiscard]] bool hasClaimed(int touchId) const;

private:
    friend class EventDispatcher;
    EventListenerTouchOneByOne() : EventListener(Kind::TouchOneByOne) {}
    std::vector<int> m_claimed;
    bool m_swallow = false;
};

// Every touch of an event together (those that no swallowing listener took), as one list.
class EventListenerTouchAllAtOnce final : public EventListener {
public:
    using Callback = std::function<void(const std::vector<Touch>&)>;
    static Ref<EventListenerTouchAllAtOnce> create();

    Callback onTouchesBegan;
    Callback onTouchesMoved;
    Callback onTouchesEnded;
    Callback onTouchesCancelled;

private:
    EventListenerTouchAllAtOnce() : EventListener(Kind::TouchAllAtOnce) {}
};

// Keys reach every active keyboard listener; nothing swallows them.
class EventListenerKeyboard final : public EventListener {
public:
    static Ref<EventListenerKeyboard> create();

    std::function<void(KeyCode)> onKeyPressed;
    std::function<void(KeyCode)> onKeyReleased;

private:
    EventListenerKeyboard() : EventListener(Kind::Keyboard) {}
};

} // namespace engine
