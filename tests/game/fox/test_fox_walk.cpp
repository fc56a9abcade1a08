// The fox's walks on small fixture stages, driven by taps on the real stage scene: routes and
// straight runs, per-cell events, redirection, the target rule and the exit.
#include "FoxTestSupport.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

using namespace DenGame;
using foxtest::FoxStageTest;

namespace {

using Cells = std::vector<std::pair<int, int>>;
constexpr double kTimeTolerance = 0.02; // a frame and a bit

class FoxWalkTest : public FoxStageTest { };

TEST_F(FoxWalkTest, RouteThatTurnsOnceIsTwoRunsWithOneEventPerCell)
{
    openStage("fox_turn.json");
    tapCell(3, 3);
    std::vector<int> facings;
    float closestToCorner = std::numeric_limits<float>::max();
    std::vector<std::string> footsteps;
    ASSERT_TRUE(runProbing(
        [&] {
            // A direction is noted only while the fox runs and only when it differs from the last
            // one noted. The list therefore has one entry for each straight run, however many
            // frames the run takes.
            if (fox()->getState() == GFox::kStateRunning
                && (facings.empty() || facings.back() != fox()->getCurrentDirection()))
                facings.push_back(fox()->getCurrentDirection());
            // Keeps the smallest distance seen over all probes. A fox that rounded the corner
            // instead of walking up to it would never bring this close to zero.
            closestToCorner = std::min(closestToCorner, fox()->position().distance(foxPointOf(0, 3)));
            if (footsteps.empty())
                footsteps = footstepsPlaying();
        },
        [] { return fox()->isEnableOperation(); }, 10.0));

    EXPECT_EQ(recorder->passedCells(), (Cells { { 0, 1 }, { 0, 2 }, { 0, 3 }, { 1, 3 }, { 2, 3 }, { 3, 3 } }));
    EXPECT_EQ(facings, (std::vector<int> { GFox::kDirectionColUp, GFox::kDirectionRowUp }));
    EXPECT_LT(closestToCorner, 0.01f) << "the first run ends on the corner cell";

    // The entries are in walking order, so moves[2] is the corner (0, 3) and moves[3] is (1, 3),
    // the first cell of the second run.
    const auto moves = recorder->named(EVTMSG_FOX_CHANGINGPOS);
    for (std::size_t i = 1; i < moves.size(); ++i) {
        if (i == 3) // the turn: one cell of each run
            continue;
        EXPECT_NEAR(moves[i].time - moves[i - 1].time, 0.45, kTimeTolerance)
            << "between cells " << i - 1 << " and " << i;
    }
    const auto stops = recorder->named(EVT_FOX_CHANGEDPOS);
    ASSERT_EQ(stops.size(), 1u);
    // A cell is reported as entered before the fox stands on its point, so the stop event has to
    // come later than the last entry.
    EXPECT_GT(stops[0].time, moves.back().time);
    EXPECT_EQ(fox()->getCurrentRowcol(), MRowcol(3, 3));
    EXPECT_EQ(fox()->position(), foxPointOf(3, 3));

    EXPECT_EQ(footsteps, std::vector<std::string> { "sounds/footstep.mp3" });
    EXPECT_TRUE(footstepsPlaying().empty()) << "the footsteps stop with the fox";
}

TEST_F(FoxWalkTest, TouchMidWalkRedirectsAtTheNextCellBoundary)
{
    openStage("fox_corridor.json");
    tapCell(3, 9);
    // The passing cell becomes (0, 5) while the fox is still on its way there. The tap below thus
    // arrives between two cells.
    ASSERT_TRUE(driver.runUntil([] { return fox()->getPassingRowcol() == MRowcol(0, 5); }, 10.0));
    // Just past the side corridor of column 4: the fox goes on to the next cell, then back.
    tapCell(3, 4);
    // Drops what was recorded up to and including the second tap. (0, 5) was already being entered
    // by then, so the list checked below starts with the step back to (0, 4).
    recorder->clear();
    float closestToNextCell = std::numeric_limits<float>::max();
    ASSERT_TRUE(runProbing(
        [&] { closestToNextCell = std::min(closestToNextCell, fox()->position().distance(foxPointOf(0, 5))); },
        [] { return fox()->isEnableOperation(); }, 20.0));

    EXPECT_LT(closestToNextCell, 6.0f) << "the fox turns back only on reaching the cell it was entering";
    EXPECT_EQ(recorder->passedCells(), (Cells { { 0, 4 }, { 1, 4 }, { 2, 4 }, { 3, 4 } }));
    EXPECT_EQ(recorder->named(EVT_FOX_CHANGEDPOS).size(), 1u);
    EXPECT_EQ(fox()->getCurrentRowcol(), MRowcol(3, 4));
}

class FoxRetapTest : public FoxStageTest {
public:
    // The events of a walk from the entrance to the far end of the corridor, timed from the
    // tap; with `retap`, the final target is tapped again mid-walk.
    std::vector<foxtest::FoxEvent> walk(bool retap)
    {
        openStage("fox_corridor.json");
        const double start = engine::Director::instance().totalTime();
        tapCell(3, 9);
        if (retap) {
            // An expectation, because the ASSERT macros return without a value and don't compile
            // in a function that returns one.
            EXPECT_TRUE(driver.runUntil([] { return fox()->getPassingRowcol() == MRowcol(0, 3); }, 10.0));
            tapCell(3, 9);
        }
        EXPECT_TRUE(runUntilIdle());
        auto events = recorder->events();
        // The two walks start at different times of the director's clock. Taking off the time of
        // the tap makes them comparable event by event.
        for (auto& e : events)
            e.time -= start;
        return events;
    }
};

TEST_F(FoxRetapTest, TappingTheFinalTargetAgainChangesNothing)
{
    // Each call opens the stage anew. The equal sizes required below also mean that events of the
    // first walk must not turn up in the second.
    const auto plain = walk(false);
    const auto retapped = walk(true);
    ASSERT_EQ(plain.size(), retapped.size());
    ASSERT_EQ(plain.size(), 13u) << "nine cells along the corridor, three down, one stop";
    for (std::size_t i = 0; i < plain.size(); ++i) {
        EXPECT_EQ(plain[i].name, retapped[i].name) << i;
        EXPECT_EQ(plain[i].cell, retapped[i].cell) << i;
        // Far tighter than a frame: the second tap may not delay the walk at all, not even by
        // restarting the run at the next cell.
        EXPECT_NEAR(plain[i].time, retapped[i].time, 1e-9) << i;
    }
}

struct TargetCase {
    const char* what;
    int row;
    int col;
    bool accepted;
};

class FoxTargetTest : public FoxStageTest, public ::testing::WithParamInterface<TargetCase> { };

TEST_P(FoxTargetTest, OnlyCellsWithAFloorAndNothingButAPickupOnThemAreTargets)
{
    const TargetCase& target = GetParam();
    openStage("fox_targets.json");
    const engine::Vec2 before = fox()->position();
    tapCell(target.row, target.col);
    // Long enough for an accepted tap to show, as a cell takes 0.45 seconds. For a refused one it
    // gives a late start the chance to be noticed.
    driver.runSeconds(1.0);
    if (target.accepted) {
        EXPECT_FALSE(recorder->passedCells().empty()) << target.what;
        ASSERT_TRUE(runUntilIdle());
        EXPECT_EQ(fox()->getCurrentRowcol(), MRowcol(target.row, target.col));
    } else {
        // Looks at all recorded events, not just the cells passed, so a stop event without any
        // walking would fail as well.
        EXPECT_TRUE(recorder->events().empty()) << target.what;
        EXPECT_TRUE(fox()->isEnableOperation()) << target.what;
        EXPECT_EQ(fox()->position(), before) << target.what;
        EXPECT_EQ(fox()->getCurrentRowcol(), MRowcol(0, 0)) << target.what;
    }
}

TEST_F(FoxStageTest, ATargetWithoutARouteSaysSoAndTheFoxStands)
{
    // The rocks at (0, 1), (1, 0) and (1, 1) wall the fox in at (0, 0).
    openStage("fox_no_route.json");
    // run is called directly because a tap gives no result to look at. (2, 2) is a valid target
    // that can't be reached, while (1, 1) below holds a rock and is refused as a target, so the
    // two codes differ.
    EXPECT_EQ(fox()->run(2, 2), GFox::kRunNoRoute);
    EXPECT_TRUE(fox()->isEnableOperation());
    EXPECT_EQ(fox()->run(1, 1), GFox::kRunRefused);
    EXPECT_EQ(fox()->getCurrentRowcol(), MRowcol(0, 0));
}

INSTANTIATE_TEST_SUITE_P(Targets, FoxTargetTest,
    ::testing::Values(TargetCase { "hole", 0, 1, false }, TargetCase { "rock", 0, 2, false },
        TargetCase { "no floor", 1, 2, false }, TargetCase { "the fox's own cell", 0, 0, false },
        TargetCase { "outside the grid", -2, -2, false }, TargetCase { "pickup", 1, 0, true },
        TargetCase { "free floor", 1, 1, true }, TargetCase { "behind the hole", 2, 2, true }),
    [](const auto& param) {
        std::string name = param.param.what;
        // Replaces whatever isn't a letter or digit, so "the fox's own cell" becomes
        // "the_fox_s_own_cell". The cast matters because isalnum is undefined for negative char
        // values.
        std::replace_if(
            name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
        return name;
    });

struct ExitCase {
    const char* stage;
    bool open;
};

class FoxExitTest : public FoxStageTest, public ::testing::WithParamInterface<ExitCase> { };

TEST_P(FoxExitTest, WalkingOntoTheExitClearsOnlyWhenItIsOpen)
{
    const ExitCase& exit = GetParam();
    openStage(exit.stage);
    tapCell(0, 2);
    // An open exit leaves the fox cheering and a locked one leaves it idle. Waiting for either
    // lets one body serve both cases; waiting for idle alone would time out on the open exit.
    ASSERT_TRUE(
        driver.runUntil([] { return fox()->isEnableOperation() || fox()->getState() == GFox::kStateCheering; }, 10.0));
    EXPECT_EQ(fox()->getCurrentRowcol(), MRowcol(0, 2));
    EXPECT_EQ(recorder->passedCells(), (Cells { { 1, 2 }, { 0, 2 } }));
    EXPECT_EQ(recorder->named(EVT_CLEAR_GAME).size(), exit.open ? 1u : 0u);
    // The two events exclude each other: on an open exit the clear event takes the place of the
    // usual stop event.
    EXPECT_EQ(recorder->named(EVT_FOX_CHANGEDPOS).size(), exit.open ? 0u : 1u);
    EXPECT_EQ(fox()->getState(), exit.open ? GFox::kStateCheering : GFox::kStateIdle);
    EXPECT_TRUE(footstepsPlaying().empty());
}

INSTANTIATE_TEST_SUITE_P(Exits, FoxExitTest,
    ::testing::Values(ExitCase { "fox_exit.json", true }, ExitCase { "fox_exit_locked.json", false }),
    [](const auto& param) { return std::string(param.param.open ? "Open" : "LockedByLaserLinker"); });

} // namespace
