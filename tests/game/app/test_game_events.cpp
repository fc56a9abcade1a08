// The game's named events: every name with the kind of payload it carries, and synchronous
// delivery of the sender's payload to the listeners of that name only.
#include "app/GameEvents.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using DenGame::GameEventPayload;

// Pairs an event name with the payload kind expected for it. The table built from these pairs is
// held against the game's own name list and kind lookup, position by position. The second test
// then sends events to two live listeners that append to one shared vector, so both the order of
// delivery and any missing or extra call show in its contents.
struct EventCase {
    const char* name;
    GameEventPayload payload;
};

// The game's full event vocabulary, in its order.
constexpr EventCase kEvents[] = {
    { "EVT_START_GAME", GameEventPayload::None },
    { "EVT_PAUSE_GAME", GameEventPayload::None },
    { "EVT_RESUME_GAME", GameEventPayload::None },
    { "EVT_SHOWHIDE_OPTION", GameEventPayload::Sender },
    { "EVT_RETRY_STAGE", GameEventPayload::None },
    { "EVT_CHANGE_MAP", GameEventPayload::None },
    { "EVT_SOUND_OFF", GameEventPayload::None },
    { "EVT_ACTION_PLAY", GameEventPayload::Sender },
    { "EVT_CLEAR_GAME", GameEventPayload::None },
    { "EVT_FOX_DIE", GameEventPayload::FoxDeath },
    { "EVT_FOX_CHANGEDPOS", GameEventPayload::None },
    { "EVTMSG_FOX_CHANGINGPOS", GameEventPayload::None },
    { "EVT_PLACED_ITEM", GameEventPayload::Sender },
    { "EVT_CHANGE_FOCUS", GameEventPayload::Sender },
    { "EVT_CHANGE_LASER", GameEventPayload::CellIndex },
    { "EVT_GET_SPEEDUP", GameEventPayload::Duration },
    { "EVT_GET_GHOSTING", GameEventPayload::Duration },
    { "EVTMSG_GET_TROPHY", GameEventPayload::TrophyIndex },
};

TEST(GameEvents, EveryNameCarriesItsPayloadKind)
{
    const auto& names = DenGame::gameEventNames();
    // This must stop the test on a mismatch, because the loop below indexes names with positions
    // taken from kEvents.
    ASSERT_EQ(names.size(), std::size(kEvents));
    for (std::size_t i = 0; i < std::size(kEvents); ++i) {
        SCOPED_TRACE(kEvents[i].name);
        EXPECT_EQ(names[i], kEvents[i].name);
        EXPECT_EQ(DenGame::gameEventPayload(kEvents[i].name), kEvents[i].payload);
    }
    // Near misses: empty, a prefix, another case, a trailing space. The lookup has to match the
    // whole name exactly.
    for (const char* unknown : { "", "EVT_START", "evt_start_game", "EVT_START_GAME " })
        EXPECT_EQ(DenGame::gameEventPayload(unknown), GameEventPayload::Unknown) << '"' << unknown << '"';
}

TEST(GameEvents, ListenersHearTheirNameDuringTheSendOnly)
{
    std::vector<std::string> heard;
    int cell = 0;
    // Both listeners capture locals by reference, so they are removed before the test ends.
    auto laser = DenGame::addGameEventListener(DenGame::EVT_CHANGE_LASER, [&](const engine::CustomEvent& event) {
        const int* index = DenGame::gameEventPayloadAs<int>(event);
        // A send without a payload reads back as null, which is recorded as "laser restore".
        heard.push_back(index ? "laser " + std::to_string(*index) : "laser restore");
    });
    auto start = DenGame::addGameEventListener(
        DenGame::EVT_START_GAME, [&](const engine::CustomEvent&) { heard.emplace_back("start"); });

    cell = 17;
    DenGame::sendGameEvent(DenGame::EVT_CHANGE_LASER, &cell);
    EXPECT_EQ(heard, (std::vector<std::string> { "laser 17" })) << "delivered inside the send";
    DenGame::sendGameEvent(DenGame::EVT_CHANGE_LASER);
    DenGame::sendGameEvent(DenGame::EVT_START_GAME);
    DenGame::removeGameEventListener(laser.get());
    // Sent after the removal, so it must add nothing; of the five sends only the first three are
    // heard.
    DenGame::sendGameEvent(DenGame::EVT_CHANGE_LASER, &cell);
    DenGame::removeGameEventListener(start.get());
    DenGame::sendGameEvent(DenGame::EVT_START_GAME);
    EXPECT_EQ(heard, (std::vector<std::string> { "laser 17", "laser restore", "start" }));
}

} // namespace
