// The fox's deaths and how play fails: each kind's picture and time to the failure, the first
// outcome winning, the laser trophy, and the retry that the failure offers.
#include "FoxTestSupport.h"

#include "engine/resource/SpriteFrameCache.h"
#include "engine/store/KeyValueStore.h"
#include "field/GGameStage.h"
#include "ui/GOptionView.h"
#include "ui/GSpriteButton.h"

using namespace DenGame;
using foxtest::FoxStageTest;

namespace {

// Three frames of the 1/60 s clock, which leaves room for waits that can only end on a frame.
constexpr double kTolerance = 0.05;

// A test opens a stage, which leaves the fox standing ready, and sends a death with die().
// secondsToFailure() or tapRetry() then runs the virtual clock up to the pause that marks the
// failure.
class FoxDeathTest : public FoxStageTest {
protected:
    static void die(unsigned int kind, float angle = 45)
    {
        // The death lives on this stack frame and the event carries only its address. That works
        // because listeners run inside the send, which is also why tests can check the fox right
        // after die().
        FoxDeathInfo death(kind, angle);
        sendGameEvent(EVT_FOX_DIE, &death);
    }
    // Whether the fox now shows that frame of its atlas.
    static bool shows(const char* frameName)
    {
        const auto* frame = engine::SpriteFrameCache::instance().frame(frameName);
        const auto* shown = fox()->getCurrentSpriteFrame();
        // Frames are compared by their rectangle in the atlas; an unknown frame name or a fox
        // without a frame counts as not shown.
        return frame && shown && shown->rect == frame->rect;
    }
    // Seconds until the stage pauses for the failure, from now; -1 when it does not within limit.
    double secondsToFailure(double limit)
    {
        const double start = engine::Director::instance().totalTime();
        // The wait itself moves the clock on, so a caller that has already run some time since the
        // death must add it to the result.
        if (!driver.runUntil([] { return g_stage->isPaused(); }, limit))
            return -1;
        return engine::Director::instance().totalTime() - start;
    }
    // Taps the retry that the failure offers, once its view has come down to the window centre.
    void tapRetry()
    {
        driver.runUntil([] { return g_stage->isPaused(); }, 10);
        driver.runSeconds(2.0);
        // The view is looked up only after the 2 s wait, and the tap point is computed from where
        // its button has come to rest.
        const auto* view = g_stage->childByTag<GOptionView>(GGameStage::kOptionViewTag);
        ASSERT_TRUE(view) << "no options view after the failure";
        const engine::Node& retry = *view->mainButton(GOptionView::kRetryTag);
        driver.tap(retry.convertToWorldSpace({ retry.contentSize().width / 2, retry.contentSize().height / 2 }));
    }
};

// The times split as the last field describes: 3.5 is a ghost's wait of 1 s plus 0.3 and 2.2, a
// fall's 4.5 has a wait of 2 s, and a burn's 6.0 one of 3.5 s.
struct DeathCase {
    // Also becomes the suffix of the generated test's name, so it must be unique and hold only
    // letters, digits or underscores.
    const char* name;
    unsigned int kind;
    float angle;
    // The frame shown, with its mirror, once the death has begun.
    const char* frame;
    bool mirrored;
    // Seconds from the death to the failure: the ghost's wait, 0.3 s fading in, 2.2 s of flight.
    double toFailure;
};

// GoogleTest finds this by argument type and prints the name for a failing case instead of the
// struct's raw bytes.
void PrintTo(const DeathCase& death, std::ostream* out)
{
    *out << death.name;
}

class FoxDeathKindTest : public FoxDeathTest, public ::testing::WithParamInterface<DeathCase> { };

TEST_P(FoxDeathKindTest, ShowsItsPictureAndFailsOnTime)
{
    // The fox faces along row 0 (direction 2, a mirrored front view) on this stage.
    openStage("fox_turn.json");
    // The expected frames and mirrors in the table hold for this facing only, so a stage that set
    // the fox down otherwise must stop the test here.
    ASSERT_EQ(fox()->getCurrentDirection(), GFox::kDirectionColUp);
    const DeathCase& death = GetParam();
    const engine::Vec2 before = fox()->position();
    die(death.kind, death.angle);
    EXPECT_EQ(fox()->getState(), GFox::kStateDying);
    // The drop of 15 points happens at once, within the event, before any frame has run.
    EXPECT_NEAR(fox()->position().y, before.y - 15, 0.01);
    if (death.kind == GFox::kDieBurned)
        driver.runSeconds(3.15); // the burnt frame comes when the flames are done
    // The fallen case has no picture to compare; the opacity check below covers it instead.
    if (death.frame) {
        EXPECT_TRUE(shows(death.frame)) << "expected " << death.frame;
        EXPECT_EQ(fox()->isFlippedX(), death.mirrored);
    }
    if (death.kind == GFox::kDieFallen) {
        EXPECT_EQ(fox()->childByTag(1)->opacity(), 0) << "a fallen fox is not seen";
    }

    const double already = death.kind == GFox::kDieBurned ? 3.15 : 0;
    // A burn has already used 3.15 s waiting for its frame, so about 2.85 s should remain to make
    // up its 6.0; the other kinds are timed from the death itself.
    EXPECT_NEAR(secondsToFailure(10) + already, death.toFailure, kTolerance);
    driver.runSeconds(1.7);
    EXPECT_TRUE(g_stage->childByTag(GGameStage::kOptionViewTag)) << "the failure offers the retry";
}

INSTANTIATE_TEST_SUITE_P(Kinds, FoxDeathKindTest,
    ::testing::Values(DeathCase { "Arrow", 1, 120, "fox_die_back1.png", true, 3.5 },
        DeathCase { "BlastFromAhead", 2, 45, "fox_die_front2.png", false, 3.5 },
        DeathCase { "BlastFromBehind", 2, 120, "fox_die_back3.png", true, 3.5 },
        DeathCase { "Crushed", 3, 300, "fox_die_front2.png", true, 3.5 },
        DeathCase { "Fallen", 4, 0, nullptr, false, 4.5 },
        DeathCase { "Burned", 5, 0, "fox_die_back_burn1.png", true, 6.0 },
        DeathCase { "Laser", 6, 0, "fox_front_cut1.png", false, 3.5 }),
    [](const auto& test) { return std::string(test.param.name); });

// Needs no stage, since the frame name is worked out by a static function from direction, kind and
// angle alone. Facing 1, for example, gives front2 at 0, front1 mirrored at 90 and front2 mirrored
// at 270.
TEST(FoxDeathFrames, BlastAnglesOnTheEdgesOfTheQuarters)
{
    struct Case {
        float angle;
        int direction;
        const char* frame;
        bool mirror;
    };
    const Case cases[] = {
        { 0, 1, "fox_die_front2.png", false },
        { 89.9f, 3, "fox_die_back4.png", true },
        { 90, 1, "fox_die_front1.png", true },
        { 179, 2, "fox_die_back3.png", true },
        { 180, 4, "fox_die_front1.png", false },
        { 270, 1, "fox_die_front2.png", true },
        { 358, 4, "fox_die_back4.png", false },
        { 359, 1, "", false },
        { -1, 1, "", false },
    };
    for (const Case& c : cases) {
        // Declared inside the loop so that the true reported for 270 cannot carry over into the
        // check for 358.
        bool mirror = false;
        EXPECT_EQ(GFox::getDieFilename(c.direction, GFox::kDieBomb, c.angle, mirror), c.frame) << c.angle;
        EXPECT_EQ(mirror, c.mirror) << c.angle;
    }
}

TEST_F(FoxDeathTest, TheFirstDeathWinsAndTheArrowSticksOnTheSideItCameFrom)
{
    openStage("fox_turn.json");
    die(GFox::kDieArrow, 90);
    // Counted after the first death, so the arrow it added is already included.
    const auto arrows = fox()->children().size();
    die(GFox::kDieBurned);
    EXPECT_EQ(fox()->children().size(), arrows) << "the second death adds nothing";
    const engine::Node* arrow = nullptr;
    for (const auto& child : fox()->children())
        if (child->tag() != 1)
            arrow = child.get();
    ASSERT_TRUE(arrow) << "the broken arrow sticks in the fox";
    // An angle of exactly 90 is not "from behind": bottom-left anchor, facing 2 of the other row.
    EXPECT_EQ(arrow->anchorPoint(), engine::Vec2(0, 0));
    EXPECT_EQ(arrow->position(), engine::Vec2(20, 50));
    EXPECT_FLOAT_EQ(arrow->rotation(), 10);
    // No time has run since either death, so the arrow's 3.5 s is measured in full; had the burn
    // taken over, this would be 6.0.
    EXPECT_NEAR(secondsToFailure(10), 3.5, kTolerance) << "the first death's timing holds";
}

TEST_F(FoxDeathTest, ACheeringFoxIgnoresDeath)
{
    openStage("fox_exit.json");
    tapCell(center().getExitPosition().row, center().getExitPosition().col);
    ASSERT_TRUE(driver.runUntil([] { return fox()->getState() == GFox::kStateCheering; }, 10));
    die(GFox::kDieLaser);
    EXPECT_EQ(fox()->getState(), GFox::kStateCheering);
    // Five seconds outlast the 3.5 s a laser death takes to fail, so -1 means that the death was
    // ignored and not merely late.
    EXPECT_EQ(secondsToFailure(5), -1) << "no failure after a clear";
    EXPECT_FALSE(engine::KeyValueStore::instance().contains("trophies7"));
}

TEST_F(FoxDeathTest, ALaserDeathAwardsItsTrophyOnlyTheFirstTime)
{
    openStage("fox_turn.json");
    std::vector<int> trophies;
    // The payload is a pointer to the number, so it is copied out while the event is being sent.
    auto listener = addGameEventListener(EVTMSG_GET_TROPHY,
        [&](const engine::CustomEvent& e) { trophies.push_back(*gameEventPayloadAs<int>(e)); });
    die(GFox::kDieLaser);
    EXPECT_EQ(fox()->localZOrder(), 900);
    EXPECT_EQ(engine::KeyValueStore::instance().getInt("trophies7", 0), 1);
    // The event carries 6 for the trophy stored under the key ending in 7.
    EXPECT_EQ(trophies, std::vector<int> { 6 });

    // Seen on the map since: never awarded again.
    engine::KeyValueStore::instance().setInt("trophies7", 2);
    tapRetry();
    // The retry replaces the fox, so the pointer is fetched anew and checked for null on each
    // pass.
    ASSERT_TRUE(driver.runUntil([] { return fox() && fox()->isEnableOperation(); }, 10));
    die(GFox::kDieLaser);
    // Still 2: a second award would have written 1 over it and added another entry to the list.
    EXPECT_EQ(engine::KeyValueStore::instance().getInt("trophies7", 0), 2);
    EXPECT_EQ(trophies, std::vector<int> { 6 });
    // The listener holds a reference to the local list, so it has to go before the list does.
    removeGameEventListener(listener.get());
}

TEST_F(FoxDeathTest, RetryLaysTheStageOutAgainWithAFreshFox)
{
    openStage("fox_turn.json");
    die(GFox::kDieBomb, 45);
    tapRetry();
    EXPECT_EQ(fox()->getState(), GFox::kStateNotPlaced) << "a new fox drops in";
    EXPECT_FALSE(g_stage->isPaused());
    EXPECT_FALSE(g_stage->childByTag(GGameStage::kDimmingTag));
    // The limit of 3 s is what tests the shorter entrance; opening a stage allows 10.
    ASSERT_TRUE(driver.runUntil([] { return fox() && fox()->isEnableOperation(); }, 3))
        << "the fox comes in again without the exit sign's wait";
    driver.runSeconds(0.5);
    EXPECT_FALSE(g_stage->childByTag(GGameStage::kOptionViewTag)) << "the view has gone";
    // A walk to another cell shows that the new fox takes orders and that the closed view no
    // longer catches taps.
    tapCell(0, 2);
    EXPECT_TRUE(runUntilIdle());
    EXPECT_EQ(fox()->getCurrentRowcol(), MRowcol(0, 2));
}

TEST_F(FoxDeathTest, PumpingLeavesTheGhostStateRunning)
{
    openStage("fox_turn.json");
    // Three seconds outlast the pumping, which is over by 1.55 s, so the flag can be checked both
    // after the pumping and, at 3.55 s, after its own end.
    fox()->addSpecialStatus(GFox::kStatusGhosting, 3);
    fox()->pumping();
    EXPECT_EQ(fox()->getState(), GFox::kStatePumping);
    EXPECT_TRUE(fox()->childByName("pumptube"));
    driver.runSeconds(1.55);
    EXPECT_EQ(fox()->getState(), GFox::kStateIdle);
    EXPECT_FALSE(fox()->childByName("pumptube"));
    EXPECT_TRUE(fox()->getSpecialFlags() & GFox::kStatusGhosting);
    driver.runSeconds(2.0);
    EXPECT_FALSE(fox()->getSpecialFlags() & GFox::kStatusGhosting) << "the ghost state still ends";
}

TEST_F(FoxDeathTest, TeleportFadesGoOutAndComeBack)
{
    openStage("fox_turn.json");
    // Counts the callbacks of both fades, so 1 and then 2 shows that each ran exactly once.
    int done = 0;
    fox()->fadeInOut(false, 0.1f, 0.3f, [&] { ++done; });
    driver.runSeconds(0.15);
    // At 0.15 s the 0.1 s delay is over but the fade has 0.25 s to go: the state changes, and the
    // fox stops being hit on its own cell, before it is fully invisible.
    EXPECT_EQ(fox()->getState(), GFox::kStateFadedOut);
    EXPECT_FALSE(fox()->isHit(fox()->getCurrentRowcol().row, fox()->getCurrentRowcol().col));
    // Brings the clock to 0.45 s, just past the 0.4 s that delay and fade take together.
    driver.runSeconds(0.3);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(fox()->childByTag(1)->opacity(), 0);
    fox()->fadeInOut(true, 0, 0.3f, [&] { ++done; });
    driver.runSeconds(0.35);
    EXPECT_EQ(done, 2);
    EXPECT_EQ(fox()->getState(), GFox::kStateIdle);
    EXPECT_EQ(fox()->childByTag(1)->opacity(), 255);
}

TEST_F(FoxDeathTest, ActionsOfItemsShowTheirFrameAndState)
{
    openStage("fox_turn.json");
    // No frame runs between the three actions, so each must set its picture at once and take over
    // from the one before.
    fox()->evacuate();
    EXPECT_EQ(fox()->getState(), GFox::kStateEvacuating);
    EXPECT_TRUE(shows("fox_evacuate_front.png"));
    fox()->dig();
    EXPECT_EQ(fox()->getState(), GFox::kStateDigging);
    EXPECT_TRUE(shows("fox_front_dig1.png"));
    fox()->controldrone();
    // Controlling the drone changes only the picture; the state goes back to idle from digging.
    EXPECT_EQ(fox()->getState(), GFox::kStateIdle);
    EXPECT_TRUE(shows("fox_front_drone1.png"));
}

} // namespace
