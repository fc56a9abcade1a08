// Creators of the listener kinds.
#include "engine/event/EventListener.h"

#include <algorithm>

namespace engine {

// Builds the listener objects, each handed out in a counted reference and not yet registered with
// a dispatcher. Only the custom kind takes its callback at creation; the touch and keyboard kinds
// start with empty callbacks for the caller to fill in.
EventListenerCustom::EventListenerCustom(std::string_view eventName, Callback cb)
    : EventListener(Kind::Custom), callback(std::move(cb)), m_name(eventName)
{
}

Ref<EventListenerCustom> EventListenerCustom::create(std::string_view eventName, Callback callback)
{
    return Ref<EventListenerCustom>(new EventListenerCustom(eventName, std::move(callback)));
}

Ref<EventListenerTouchOneByOne> EventListenerTouchOneByOne::create()
{
    return Ref<EventListenerTouchOneByOne>(new EventListenerTouchOneByOne());
}

// A linear search; the list holds just the ids of fingers this listener has claimed and that have
// not ended.
bool EventListenerTouchOneByOne::hasClaimed(int touchId) const
{
    return std::find(m_claimed.begin(), m_claimed.end(), touchId) != m_claimed.end();
}

Ref<EventListenerTouchAllAtOnce> EventListenerTouchAllAtOnce::create()
{
    return Ref<EventListenerTouchAllAtOnce>(new EventListenerTouchAllAtOnce());
}

Ref<EventListenerKeyboard> EventListenerKeyboard::create()
{
    return Ref<EventListenerKeyboard>(new EventListenerKeyboard());
}

} // namespace engine
