// The field's guard over running actions, pause and resume, and the end of play.
#include "FieldTestSupport.h"

#include <vector>

using namespace DenGame;
using fieldtest::FieldTest;

namespace {

// The payloads of the "EVT_ACTION_PLAY" events heard, in order.
class ActionPlayRecorder {
public:
    // The callback captures this and writes into payloads, so the recorder must stay at one
    // address for as long as the listener is registered. The destructor unregisters it, or a later
    // event would write into a dead vector.
    ActionPlayRecorder()
        : m_listener(addGameEventListener(
            EVT_ACTION_PLAY, [this](const engine::CustomEvent& e) { payloads.push_back(e.userData); }))
    {
    }
    ~ActionPlayRecorder() { removeGameEventListener(m_listener.get()); }
    // A copy would share the listener while the callback still filled the first object's list, and
    // both destructors would remove the same listener.
    ActionPlayRecorder(const ActionPlayRecorder&) = delete;
    ActionPlayRecorder& operator=(const ActionPlayRecorder&) = delete;

    // Only the addresses are compared, nothing is read through them: null stands for play locked,
    // the field's own address for play unlocked. It is declared before m_listener, so the list
    // exists before the listener can call back.
    std::vector<void*> payloads;

private:
    engine::Ref<engine::EventListenerCustom> m_listener;
};

} // namespace

TEST_F(FieldTest, ActionCounterBracketsRunningActions)
{
    openStageReady("field_walk.json");
    ActionPlayRecorder heard;
    field().increaseActionObject();
    field().increaseActionObject();
    // Two increases give one payload, because only the step from 0 to 1 is announced.
    EXPECT_EQ(heard.payloads, (std::vector<void*> { nullptr })) << "the first action locks play";

    // While actions run a tap does not move the fox.
    tapCell(1, 0);
    driver.runSeconds(0.5);
    EXPECT_EQ(fox()->getCurrentRowcol(), MRowcol(2, 0));
    // The fox is still ready for orders, so it was the field that dropped the tap, not a busy fox.
    EXPECT_TRUE(fox()->isEnableOperation());

    field().decreaseActionObject();
    // The count went from 2 to 1, so one action still runs and nothing is announced.
    EXPECT_EQ(heard.payloads.size(), 1u);
    field().decreaseActionObject();
    EXPECT_EQ(heard.payloads, (std::vector<void*> { nullptr, &field() })) << "the last action unlocks play";
    // A stray end changes nothing.
    field().decreaseActionObject();
    // The count stops at 0 instead of going to -1, which would put later pairs of calls out of
    // step.
    EXPECT_EQ(field().getActionObjectCount(), 0);
    EXPECT_EQ(heard.payloads.size(), 2u);

    tapCell(1, 0);
    EXPECT_EQ(fox()->getState(), GFox::kStateRunning);
}

TEST_F(FieldTest, LastActionEndingStopsAWalkingFox)
{
    openStageReady("field_walk.json");
    tapCell(2, 3);
    ASSERT_EQ(fox()->getState(), GFox::kStateRunning);
    // The count goes from 0 to 1 and back while the fox is on its way. No frame runs in between,
    // so the fox must stand as a direct result of the last decrease.
    field().increaseActionObject();
    field().decreaseActionObject();
    EXPECT_TRUE(fox()->isEnableOperation());
}

TEST_F(FieldTest, PauseStopsTheFieldUntilResume)
{
    openStageReady("field_walk.json");
    sendGameEvent(EVT_PAUSE_GAME);
    EXPECT_TRUE(field().isPaused());
    tapCell(1, 0);
    driver.runSeconds(0.5);
    EXPECT_EQ(fox()->getCurrentRowcol(), MRowcol(2, 0));
    EXPECT_TRUE(fox()->isEnableOperation());

    sendGameEvent(EVT_RESUME_GAME);
    EXPECT_FALSE(field().isPaused());
    // The same tap that did nothing during the pause now starts a walk, which shows that the pause
    // alone held it back.
    tapCell(1, 0);
    EXPECT_EQ(fox()->getState(), GFox::kStateRunning);
}

TEST_F(FieldTest, ClearedStageEndsPlayAndIsRecorded)
{
    openStageReady("field_walk.json");
    tapCell(0, 3);
    ASSERT_TRUE(driver.runUntil([] { return fox()->getState() == GFox::kStateCheering; }, 10.0));
    EXPECT_EQ(g_newclear, 1);
    // The default of 0 differs from the expected 1, so the value must really have been stored.
    EXPECT_EQ(engine::KeyValueStore::instance().getInt("clear_level", 0), 1);
    // Touches after the end do nothing.
    tapCell(1, 0);
    driver.runSeconds(0.5);
    EXPECT_EQ(fox()->getState(), GFox::kStateCheering);
}

TEST_F(FieldTest, PlayStartsAfterTheExitSignOrSoonerAfterARetry)
{
    std::vector<double> starts;
    auto listener = addGameEventListener(EVT_START_GAME,
        [&](const engine::CustomEvent&) { starts.push_back(engine::Director::instance().totalTime()); });
    // The order of the two openings matters: the retry reloads the stage that the first entry
    // opened.
    struct Opening {
        bool retry;
        double seconds;
    };
    // The first time the exit sign jumps first (3.7 s); a retry skips it (1.3 s).
    for (const Opening opening : { Opening { false, 3.7 }, Opening { true, 1.3 } }) {
        SCOPED_TRACE(opening.retry ? "retry" : "first entry");
        starts.clear();
        if (opening.retry)
            ASSERT_TRUE(field().reloadStage());
        else
            openStage("field_layout.json");
        const double laidOut = engine::Director::instance().totalTime();
        // The extra second lets a second start event show up, which the size check below would
        // catch.
        driver.runSeconds(opening.seconds + 1.0);
        ASSERT_EQ(starts.size(), 1u);
        // The tolerance of 0.02 s is a little more than one frame of 1/60 s.
        EXPECT_NEAR(starts[0] - laidOut, opening.seconds, 0.02);
    }
    removeGameEventListener(listener.get());
}

TEST_F(FieldTest, AFoxThatHasNotLandedIsNotMadeToStandWhenActionsEnd)
{
    // A laser hole's first beam at load brackets itself like this, before the fox is in.
    openStage("field_walk.json");
    // The stage is opened without waiting for it to be ready, so after one frame the fox is not
    // yet placed.
    driver.runFrames(1);
    ASSERT_EQ(fox()->getState(), GFox::kStateNotPlaced);
    field().increaseActionObject();
    // Reaching 0 makes a walking fox stand, but doing that here would make the fox ready before it
    // has landed.
    field().decreaseActionObject();
    EXPECT_EQ(fox()->getState(), GFox::kStateNotPlaced);
    EXPECT_TRUE(driver.runUntil([] { return fox()->isEnableOperation(); }, 10)) << "the fox still lands";
    EXPECT_EQ(fox()->getCurrentRowcol(), MRowcol(2, 0));
}
