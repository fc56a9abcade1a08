// The game's named events: their names, what travels with each, and a thin layer over the
// engine's custom-event dispatcher for sending and listening.
#pragma once

#include "engine/event/EventListener.h"

#include <functional>
#include <string_view>
#include <vector>

namespace engine {
class Node;
}

namespace DenGame {

inline constexpr std::string_view EVT_START_GAME = "EVT_START_GAME";
inline constexpr std::string_view EVT_PAUSE_GAME = "EVT_PAUSE_GAME";
inline constexpr std::string_view EVT_RESUME_GAME = "EVT_RESUME_GAME";
inline constexpr std::string_view EVT_SHOWHIDE_OPTION = "EVT_SHOWHIDE_OPTION";
inline constexpr std::string_view EVT_RETRY_STAGE = "EVT_RETRY_STAGE";
inline constexpr std::string_view EVT_CHANGE_MAP = "EVT_CHANGE_MAP";
inline constexpr std::string_view EVT_SOUND_OFF = "EVT_SOUND_OFF";
inline constexpr std::string_view EVT_ACTION_PLAY = "EVT_ACTION_PLAY";
inline constexpr std::string_view EVT_CLEAR_GAME = "EVT_CLEAR_GAME";
inline constexpr std::string_view EVT_FOX_DIE = "EVT_FOX_DIE";
inline constexpr std::string_view EVT_FOX_CHANGEDPOS = "EVT_FOX_CHANGEDPOS";
inline constexpr std::string_view EVTMSG_FOX_CHANGINGPOS = "EVTMSG_FOX_CHANGINGPOS";
inline constexpr std::string_view EVT_PLACED_ITEM = "EVT_PLACED_ITEM";
inline constexpr std::string_view EVT_CHANGE_FOCUS = "EVT_CHANGE_FOCUS";
inline constexpr std::string_view EVT_CHANGE_LASER = "EVT_CHANGE_LASER";
inline constexpr std::string_view EVT_GET_SPEEDUP = "EVT_GET_SPEEDUP";
inline constexpr std::string_view EVT_GET_GHOSTING = "EVT_GET_GHOSTING";
inline constexpr std::string_view EVTMSG_GET_TROPHY = "EVTMSG_GET_TROPHY";

// What the payload pointer of an event points at.
enum class GameEventPayload {
    None, // always null
    Sender, // the sending object, or null; listeners test only for null
    FoxDeath, // a FoxDeathInfo
    TrophyIndex, // an int
    Duration, // an unsigned int, seconds
    CellIndex, // an int, row * cols + col; null when beams may be restored
    Unknown, // not one of the game's events
};

// The payload kind of a named event.
[[nodiscard]] GameEventPayload gameEventPayload(std::string_view name);

// Every game event name, in the order above.
[[nodiscard]] const std::vector<std::string_view>& gameEventNames();

// Sends the event to every listener now; the payload belongs to the caller and need only live
// for the call.
void sendGameEvent(std::string_view name, void* payload = nullptr);

using GameEventCallback = std::function<void(const engine::CustomEvent&)>;

// A listener ordered by the node's place in the scene graph, active while the node runs and is
// not paused; it goes when the node is cleaned up, or by removeGameEventListener.
engine::Ref<engine::EventListenerCustom> addGameEventListener(
    engine::Node& node, std::string_view name, GameEventCallback callback);
// A listener that hears the event whatever state its owner is in (a paused node can still hear
// its resume); the owner removes it.
engine::Ref<engine::EventListenerCustom> addGameEventListener(std::string_view name, GameEventCallback callback);
void removeGameEventListener(engine::EventListener* listener);

// The payload read as the type its kind names; null when the event carries none.
template <class T> [[nodiscard]] T* gameEventPayloadAs(const engine::CustomEvent& event)
{
    return static_cast<T*>(event.userData);
}

} // namespace DenGame
