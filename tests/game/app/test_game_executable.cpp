// The game executable's command line: the headless player's runs, scripts and stage files that
// cannot be used, and malformed flags, each with its exit status and what it prints.
#include "PlayerTestSupport.h"

#ifdef BRUSHTRAIL_GAME_EXE

namespace {

using playertest::fixture;
using playertest::script;
using playertest::shellQuoted;

struct GameRunCase {
    const char* name;
    std::string arguments;
    // 0, or any other status when `fails`.
    bool fails;
    // Lines (or parts of lines) that the output holds, in this order.
    std::vector<std::string> shows;
};

void PrintTo(const GameRunCase& run, std::ostream* out)
{
    *out << run.name;
}

class GameRun : public ::testing::TestWithParam<GameRunCase> { };

TEST_P(GameRun, EndsAsExpected)
{
    const GameRunCase& run = GetParam();
    const playertest::RunResult result = playertest::runCommand(shellQuoted(BRUSHTRAIL_GAME_EXE) + " " + run.arguments);
    if (run.fails)
        EXPECT_GT(result.status, 0) << result.output;
    else
        EXPECT_EQ(result.status, 0) << result.output;
    if (!run.fails) {
        EXPECT_EQ(result.output.find("unknown option"), std::string::npos) << result.output;
    }
    std::size_t at = 0;
    for (const std::string& part : run.shows) {
        const std::size_t found = result.output.find(part, at);
        ASSERT_NE(found, std::string::npos) << "'" << part << "' missing (in order) from:\n" << result.output;
        at = found + part.size();
    }
}

// The sanitizer build has no data folder of its own: the game finds the one its build was
// configured with, without being told.
TEST(GameRunData, FindsTheConfiguredDataFolderWithoutTheVariable)
{
    const playertest::RunResult result = playertest::runCommand("env -u BRUSHTRAIL_DATA "
        + shellQuoted(BRUSHTRAIL_GAME_EXE) + " --headless --stage 1:1 --stage-file "
        + shellQuoted(fixture("player_walk.json")) + " --play " + shellQuoted(script("walk_to_exit.txt")));
    EXPECT_EQ(result.status, 0) << result.output;
    EXPECT_NE(result.output.find("result=cleared"), std::string::npos) << result.output;
}

// Off the stages there is no fox to wait for: an idle on the ending after the last stage settles.
TEST(GameRunIdle, SettlesOnTheEndingAfterTheLastStage)
{
    const playertest::RunResult result = playertest::runCommand(shellQuoted(BRUSHTRAIL_GAME_EXE)
        + " --headless --stage 1:59 --stage-file " + shellQuoted(fixture("player_walk.json")) + " --play "
        + shellQuoted(script("walk_to_the_ending.txt")));
    EXPECT_EQ(result.status, 0) << result.output;
    EXPECT_NE(result.output.find("result=cleared"), std::string::npos) << result.output;
    EXPECT_EQ(result.output.find("idle timeout"), std::string::npos) << result.output;
    const std::size_t stage = result.output.find("scene stage:1:59\n");
    EXPECT_NE(stage, std::string::npos) << result.output;
    EXPECT_NE(result.output.find("scene ending\n", stage), std::string::npos) << "the scene the stage led to";
}

const std::string kWalk = "--headless --stage 1:1 --stage-file " + shellQuoted(fixture("player_walk.json"));

INSTANTIATE_TEST_SUITE_P(Runs, GameRun,
    ::testing::Values(
        GameRunCase { "WalksToTheExit", kWalk + " --play " + shellQuoted(script("walk_to_exit.txt")), false,
            { "event EVT_START_GAME -\n", "event EVT_CHANGE_FOCUS sender\n", "event EVTMSG_FOX_CHANGINGPOS -\n",
                "event EVT_CLEAR_GAME -\n", "state fox=0,3 fox_state=8 result=cleared items=none\n" } },
        GameRunCase { "DumpsTheGrid", kWalk + " --dump --play " + shellQuoted(script("walk_to_exit.txt")), false,
            { "grid 3 4\nrow 0 902:- -:- 901:- 901:-\n", "event EVT_CLEAR_GAME -\n", "grid 3 4\n", "result=cleared items=none" } },
        // Any stage may stand in, as any level.
        GameRunCase { "PlaysTheFileAsTheStageGiven",
            "--headless --stage 2:7 --stage-file " + shellQuoted(fixture("player_walk.json")) + " --play "
                + shellQuoted(script("walk_to_exit.txt")),
            false, { "result=cleared items=none" } },
        // A block that glides onto a switch ends its move before the bridge has risen: the idle
        // after it waits for the bridge, so the walk onto it is taken.
        GameRunCase { "IdleWaitsForTheBridgeABlockRaises",
            "--headless --stage-file " + shellQuoted(fixture("obstacles_block_ice_switch.json")) + " --play "
                + shellQuoted(script("block_raises_bridge.txt")),
            false, { "state fox=0,8 fox_state=1 result=playing" } },
        GameRunCase { "NamesTheLineThatCannotBeParsed", kWalk + " --play " + shellQuoted(script("bad_line.txt")), true,
            { "bad_line.txt:3: cannot parse 'jump 0 3'" } },
        GameRunCase { "StopsAtACommandThatFindsNothing", kWalk + " --play " + shellQuoted(script("stray_item.txt")),
            true, { "result=playing items=none\n", "stray_item.txt:2: the item panel holds no item 1005\n" } },
        GameRunCase { "KeepsGoingPastACommandThatFindsNothing",
            kWalk + " --keep-going --play " + shellQuoted(script("stray_item_then_walk.txt")), false,
            { "skipped 3: the item panel holds no item 1005\n", "event EVT_CLEAR_GAME -\n", "result=cleared" } },
        GameRunCase { "StampsEveryLineWithTheVirtualTime",
            kWalk + " --times --play " + shellQuoted(script("walk_to_exit.txt")), false,
            { "t=", " event EVT_START_GAME -\nt=", " state fox=0,3" } },
        GameRunCase {
            "NamesAMissingScript", kWalk + " --play /nonexistent/walk.txt", true, { "/nonexistent/walk.txt" } },
        GameRunCase { "NamesAStageFileThatCannotBeParsed",
            "--headless --stage-file " + shellQuoted(fixture("bad_parse.json")) + " --play "
                + shellQuoted(script("walk_to_exit.txt")),
            true, { "cannot load the stage file", "bad_parse.json" } },
        GameRunCase { "NamesAStageFileWithoutAGrid",
            "--headless --stage-file " + shellQuoted(fixture("bad_missing_map_size.json")), true,
            { "cannot load the stage file", "bad_missing_map_size.json" } },
        GameRunCase { "NamesAMissingStageFile", "--headless --stage-file /nonexistent/stage.json", true,
            { "cannot load the stage file '/nonexistent/stage.json'" } },
        GameRunCase { "NamesAMissingStageOfTheDataFolder", "--headless --stage 2:99", true,
            { "cannot load the stage file 'stage/stage2_99.json'" } },
        GameRunCase {
            "RefusesAMalformedStage", "--headless --stage 3:1", true, { "--stage wants CHAPTER:LEVEL", "usage:" } },
        GameRunCase { "RefusesLevelZero", "--headless --stage 1:0", true, { "--stage wants" } },
        GameRunCase { "RefusesAnUnknownFlag", "--headless --fly", true, { "unknown option '--fly'" } },
        GameRunCase { "RefusesAScriptWithoutHeadless", "--play " + shellQuoted(script("walk_to_exit.txt")), true,
            { "--play needs --headless, or --screenshot in a window" } },
        GameRunCase { "PrintsTheUsageOnRequest", "--help", false, { "usage: brushtrail", "--help" } },
        GameRunCase { "PrintsTheUsageWhateverElseIsGiven", "--stage 1:1 -h --fly", false, { "usage: brushtrail" } },
        // Without --progress a fresh install: the first clear is stored.
        GameRunCase { "DumpsTheStoreAfterTheState",
            kWalk + " --dump-store --play " + shellQuoted(script("walk_to_exit.txt")), false,
            { "result=cleared items=none\n", "store clear_level 1\n" } },
        GameRunCase { "StartsFromTheGivenProgress",
            kWalk + " --dump-store --progress " + shellQuoted(script("progress_skipped.txt")) + " --play "
                + shellQuoted(script("walk_to_exit.txt")),
            false, { "result=cleared items=none\n", "store clear_level 4\nstore current_language 1\nstore trophies1 2\n" } },
        GameRunCase { "NamesTheProgressLineThatCannotBeParsed",
            kWalk + " --progress " + shellQuoted(script("bad_progress.txt")), true,
            { "bad_progress.txt:2: cannot parse 'giveup_level_1 true'" } }),
    [](const auto& test) { return std::string(test.param.name); });

#ifdef BRUSHTRAIL_GAME_HAS_WINDOW
// Told before any window opens (a screenshot run shows no message box).
INSTANTIATE_TEST_SUITE_P(WindowRuns, GameRun,
    ::testing::Values(GameRunCase { "SaysThatAnUnknownStageDoesNotExist",
        "--stage 2:99 --screenshot /nonexistent/shot.png", true,
        { "there is no stage 2:99 (no stage file 'stage/stage2_99.json' in " } }),
    [](const auto& test) { return std::string(test.param.name); });
#endif

} // namespace

#endif
