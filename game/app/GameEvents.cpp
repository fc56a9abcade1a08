// Game events over the engine's dispatcher.
#include "app/GameEvents.h"

#include "engine/director/Director.h"
#include "engine/scene/Node.h"

#include <algorithm>
#include <utility>

namespace DenGame {
namespace {

using Payload = GameEventPayload;

// Keeps the entries in the order of the header's constants, because gameEventNames() hands the
// names out in table order. An event left out here reads as Unknown, and the headless player,
// which subscribes through that list, does not hear it.
const std::vector<std::pair<std::string_view, Payload>>& eventTable()
{
    static const std::vector<std::pair<std::string_view, Payload>> table = {
        { EVT_START_GAME, Payload::None },
        { EVT_PAUSE_GAME, Payload::None },
        { EVT_RESUME_GAME, Payload::None },
        { EVT_SHOWHIDE_OPTION, Payload::Sender },
        { EVT_RETRY_STAGE, Payload::None },
        { EVT_CHANGE_MAP, Payload::None },
        { EVT_SOUND_OFF, Payload::None },
        { EVT_ACTION_PLAY, Payload::Sender },
        { EVT_CLEAR_GAME, Payload::None },
        { EVT_FOX_DIE, Payload::FoxDeath },
        { EVT_FOX_CHANGEDPOS, Payload::None },
        { EVTMSG_FOX_CHANGINGPOS, Payload::None },
        { EVT_PLACED_ITEM, Payload::Sender },
        { EVT_CHANGE_FOCUS, Payload::Sender },
        { EVT_CHANGE_LASER, Payload::CellIndex },
        { EVT_GET_SPEEDUP, Payload::Duration },
        { EVT_GET_GHOSTING, Payload::Duration },
        { EVTMSG_GET_TROPHY, Payload::TrophyIndex },
    };
    return table;
}

} // namespace

GameEventPayload gameEventPayload(std::string_view name)
{
    const auto& table = eventTable();
    // The views are compared by their characters, so a name built at run time matches as well as
    // the constant does.
    const auto found
        = std::find_if(table.begin(), table.end(), [name](const auto& entry) { return entry.first == name; });
    return found == table.end() ? Payload::Unknown : found->second;
}

const std::vector<std::string_view>& gameEventNames()
{
    // Filled from the table on the first call, so the list of names cannot drift from the payload
    // kinds.
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> list;
        for (const auto& entry : eventTable())
            list.push_back(entry.first);
        return list;
    }();
    return names;
}

void sendGameEvent(std::string_view name, void* payload)
{
    // The pointer travels untyped and gameEventPayloadAs casts it unchecked, so it must point at
    // the type the table gives: for EVT_GET_SPEEDUP an unsigned int, not a float.
    engine::Director::instance().eventDispatcher().dispatchCustom(name, payload);
}

engine::Ref<engine::EventListenerCustom> addGameEventListener(
    engine::Node& node, std::string_view name, GameEventCallback callback)
{
    auto listener = engine::EventListenerCustom::create(name, std::move(callback));
    node.addEventListener(listener);
    return listener;
}

engine::Ref<engine::EventListenerCustom> addGameEventListener(std::string_view name, GameEventCallback callback)
{
    // No node is tied to this listener, so a callback that captures its owner must be removed
    // before the owner goes, as the HeadlessPlayer destructor does.
    return engine::Director::instance().eventDispatcher().addCustomListener(name, std::move(callback));
}

void removeGameEventListener(engine::EventListener* listener)
{
    engine::Director::instance().eventDispatcher().removeListener(listener);
}

} // namespace DenGame
