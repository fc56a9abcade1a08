// The fox's entrance and idle animation, its timed statuses (speed-up and ghosting), and pause and
// resume, on small fixture stages of the real stage scene.
#include "FoxTestSupport.h"

#include "engine/resource/SpriteFrameCache.h"

#include <optional>

using namespace DenGame;
using foxtest::FoxStageTest;

namespace {

constexpr double kTimeTolerance = 0.02;

class FoxStatusTest : public FoxStageTest {
protected:
    // Whether the fox now shows that frame of its atlas.
    static bool shows(const char* frameName)
    {
        const auto* frame = engine::SpriteFrameCache::instance().frame(frameName);
        const auto* shown = fox()->getCurrentSpriteFrame();
        // Frames are matched by their rectangle, not by name. A frame missing from the cache or
        // from the fox counts as not shown, so a misspelt name gives false instead of a crash.
        return frame && shown && shown->rect == frame->rect;
    }
};

TEST_F(FoxStatusTest, EntranceDropsTheFoxOntoItsCellAndItIdlesAfterFiveSeconds)
{
    openStage("fox_turn.json");
    // The fox faces its one free neighbour, along row 0.
    EXPECT_EQ(fox()->getCurrentDirection(), GFox::kDirectionColUp);
    EXPECT_TRUE(fox()->isFlippedX());
    EXPECT_LT(fox()->position().distance(foxPointOf(0, 0)), 0.01f);
    EXPECT_FALSE(audio->calls(engine::RecordingAudioBackend::Op::Play).empty());
    // The drop sound may be one of several sounds played by now, so all the recorded calls are
    // searched for one that matches in file, volume and looping together.
    bool dropped = false;
    for (const auto& call : audio->calls(engine::RecordingAudioBackend::Op::Play))
        dropped = dropped || (call.file == "sounds/fox_drop.mp3" && call.volume == 0.7f && !call.loop);
    EXPECT_TRUE(dropped);

    // The fox has stood for one second since it became ready; the idle loop starts at five.
    EXPECT_TRUE(shows("fox_front_stand1.png"));
    // 1 second already stood plus 3.9 makes 4.9, just short of the five at which the idle loop
    // starts. The wait below then covers the time up to about 5.4.
    driver.runSeconds(3.9);
    EXPECT_TRUE(shows("fox_front_stand1.png"));
    bool alternated = false;
    // The predicate assigns and returns in one expression: the run ends on the first match, and
    // the result stays in alternated for the check below.
    driver.runUntil([&] { return alternated = shows("fox_front_stand2.png"); }, 0.5);
    EXPECT_TRUE(alternated) << "the idle animation alternates the two stand frames";
}

TEST_F(FoxStatusTest, SpeedupEndingMidRunSlowsTheRestOfTheRunToFourTenthsPerCell)
{
    openStage("fox_corridor.json");
    // The status is added before the tap and lasts one second. At 0.2 seconds a cell that is
    // enough for about five cells, so it runs out within the nine-cell run along row 0.
    fox()->addSpecialStatus(GFox::kStatusSpeedup, 1.0f);
    tapCell(3, 9);
    std::optional<double> slowedAt;
    std::vector<std::string> fastSteps, slowSteps;
    ASSERT_TRUE(runProbing(
        [&] {
            // Keeps the first non-empty list, since the first probes may come before a footstep
            // sound plays.
            if (fastSteps.empty())
                fastSteps = footstepsPlaying();
            // Latches the first probe at which the flag is gone. The footsteps are read in that
            // same probe, so the sound must have changed by the time the flag is seen cleared.
            if (!slowedAt && !(fox()->getSpecialFlags() & GFox::kStatusSpeedup)) {
                slowedAt = engine::Director::instance().totalTime();
                slowSteps = footstepsPlaying();
            }
        },
        [] { return fox()->isEnableOperation(); }, 20.0));
    ASSERT_TRUE(slowedAt.has_value());
    EXPECT_EQ(fastSteps, std::vector<std::string> { "sounds/footstep_fast.ogg" });
    EXPECT_EQ(slowSteps, std::vector<std::string> { "sounds/footstep.mp3" });

    // Cell entries, classified by the pace of the steps between them.
    const auto moves = recorder->named(EVTMSG_FOX_CHANGINGPOS);
    ASSERT_EQ(moves.size(), 12u);
    int fast = 0, slowed = 0, normal = 0;
    // Two kinds of gap fall through all the branches on purpose of their conditions: one that
    // begins before slowedAt and ends after it, which mixes two paces, and the turn from (0, 9) to
    // (1, 9), which belongs to two runs.
    for (std::size_t i = 1; i < moves.size(); ++i) {
        const double gap = moves[i].time - moves[i - 1].time;
        const bool sameRun = moves[i].cell.row == moves[i - 1].cell.row || moves[i].cell.col == moves[i - 1].cell.col;
        if (moves[i].time <= *slowedAt) {
            EXPECT_NEAR(gap, 0.2, kTimeTolerance) << "fast step " << i;
            ++fast;
        } else if (moves[i - 1].time >= *slowedAt && moves[i].cell.row == 0) {
            EXPECT_NEAR(gap, 0.4, kTimeTolerance) << "rest of the run, step " << i;
            ++slowed;
        } else if (moves[i - 1].cell.row > 0 && sameRun) {
            EXPECT_NEAR(gap, 0.45, kTimeTolerance) << "next run, step " << i;
            ++normal;
        }
    }
    EXPECT_GE(fast, 3);
    EXPECT_GE(slowed, 2);
    // The run down column 9 enters rows 1, 2 and 3. The gap into row 1 starts in row 0 and isn't
    // counted, which leaves 1 to 2 and 2 to 3.
    EXPECT_EQ(normal, 2);
    EXPECT_EQ(fox()->getCurrentRowcol(), MRowcol(3, 9));
}

struct GhostCase {
    const char* stage;
    // Whether the fox's starting cell is one it can't stand on once the ghosting ends. It selects
    // which half of the test body runs.
    bool occupied;
};

class FoxGhostTest : public FoxStatusTest, public ::testing::WithParamInterface<GhostCase> { };

TEST_P(FoxGhostTest, GhostStateEndingOnAnOccupiedCellKillsTheFox)
{
    const GhostCase& ghost = GetParam();
    openStage(ghost.stage);
    const MRowcol cell = fox()->getCurrentRowcol();
    const double start = engine::Director::instance().totalTime();
    // The odd half second is the point of the value: 2.5 is asked for, but the status is expected
    // to end at 2.0. The three seconds run below would also cover an end at 2.5, so the time check
    // is what tells the two apart.
    fox()->addSpecialStatus(GFox::kStatusGhosting, 2.5f);
    EXPECT_FALSE(fox()->isHit(cell.row, cell.col)) << "a ghost cannot be hit";
    driver.runSeconds(3.0);

    const auto deaths = recorder->named(EVT_FOX_DIE);
    EXPECT_EQ(fox()->getSpecialFlags() & GFox::kStatusGhosting, 0u);
    if (ghost.occupied) {
        ASSERT_EQ(deaths.size(), 1u);
        EXPECT_EQ(deaths[0].kind, GFox::kDieBomb);
        EXPECT_EQ(deaths[0].angle, 90.0f);
        EXPECT_NEAR(deaths[0].time - start, 2.0, kTimeTolerance) << "whole seconds only";
        EXPECT_EQ(fox()->getState(), GFox::kStateDying);
        EXPECT_EQ(fox()->run(0, 2), 0) << "a dying fox walks no more";
    } else {
        EXPECT_TRUE(deaths.empty());
        EXPECT_TRUE(fox()->isEnableOperation());
        // The same call returned false during the ghosting, so this shows that the status was the
        // cause and that it was fully undone.
        EXPECT_TRUE(fox()->isHit(cell.row, cell.col));
    }
}

// The names are built from occupied alone, and GoogleTest needs them to be unique. A further case
// with a value already used would need another way of naming.
INSTANTIATE_TEST_SUITE_P(Ghosts, FoxGhostTest,
    ::testing::Values(GhostCase { "fox_ghost_rock.json", true }, GhostCase { "fox_exit.json", false }),
    [](const auto& param) { return std::string(param.param.occupied ? "OnARock" : "OnFreeFloor"); });

TEST_F(FoxStatusTest, PauseHoldsTheWalkAndItsFootstepsUntilResume)
{
    openStage("fox_turn.json");
    tapCell(3, 3);
    // At 0.45 seconds a cell the fox is past its second cell of six, so the pause catches it in
    // the middle of a walk.
    driver.runSeconds(1.0);
    sendGameEvent(EVT_PAUSE_GAME);
    const engine::Vec2 heldAt = fox()->position();
    // Counted right after the pause, so the comparison after two seconds shows that no cell was
    // entered meanwhile.
    const std::size_t movesBefore = recorder->named(EVTMSG_FOX_CHANGINGPOS).size();
    driver.runSeconds(2.0);
    EXPECT_EQ(fox()->position(), heldAt);
    EXPECT_EQ(recorder->named(EVTMSG_FOX_CHANGINGPOS).size(), movesBefore);
    EXPECT_TRUE(footstepsPlaying().empty()) << "the footsteps pause with the fox";

    sendGameEvent(EVT_RESUME_GAME);
    // Checked before any more time runs: the footsteps must be back as soon as the resume event
    // has been sent.
    EXPECT_EQ(footstepsPlaying(), std::vector<std::string> { "sounds/footstep.mp3" });
    ASSERT_TRUE(runUntilIdle());
    EXPECT_EQ(fox()->getCurrentRowcol(), MRowcol(3, 3));
    // Six entries in all, as in an uninterrupted walk from (0, 0) to (3, 3), so the pause neither
    // loses a cell nor reports one twice.
    EXPECT_EQ(recorder->named(EVTMSG_FOX_CHANGINGPOS).size(), 6u);
    EXPECT_TRUE(footstepsPlaying().empty());
}

} // namespace
