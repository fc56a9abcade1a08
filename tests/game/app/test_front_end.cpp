// The front end through the headless player, as a player meets it: start-up at the title on a
// fresh install and later, the intro's pages and taps, the ending and its credits, the back key.
#include "PlayerTestSupport.h"

#ifdef BRUSHTRAIL_GAME_EXE

#include <cstdlib>
#include <regex>

namespace {

using playertest::fixture;
using playertest::script;
using playertest::shellQuoted;

struct FrontRunCase {
    const char* name;
    std::string arguments;
    bool fails;
    // Lines (or parts of lines) that the output holds, in this order.
    std::vector<std::string> shows;
    // Parts that the output never holds.
    std::vector<std::string> neverShows;
};

void PrintTo(const FrontRunCase& run, std::ostream* out)
{
    *out << run.name;
}

// The game in English, whatever the machine's own language.
playertest::RunResult runGame(const std::string& arguments)
{
    return playertest::runCommand(
        "env -u LC_ALL -u LC_MESSAGES LANG=C " + shellQuoted(BRUSHTRAIL_GAME_EXE) + " --headless " + arguments);
}

class FrontRun : public ::testing::TestWithParam<FrontRunCase> { };

TEST_P(FrontRun, PlaysAsExpected)
{
    const FrontRunCase& run = GetParam();
    const playertest::RunResult result = runGame(run.arguments);
    if (run.fails)
        EXPECT_GT(result.status, 0) << result.output;
    else
        EXPECT_EQ(result.status, 0) << result.output;
    std::size_t at = 0;
    for (const std::string& part : run.shows) {
        const std::size_t found = result.output.find(part, at);
        ASSERT_NE(found, std::string::npos) << "'" << part << "' missing (in order) from:\n" << result.output;
        at = found + part.size();
    }
    for (const std::string& part : run.neverShows)
        EXPECT_EQ(result.output.find(part), std::string::npos) << "'" << part << "' in:\n" << result.output;
}

std::string play(const char* file)
{
    return " --play " + shellQuoted(script(file));
}
std::string progress(const char* file)
{
    return " --progress " + shellQuoted(script(file));
}

INSTANTIATE_TEST_SUITE_P(Runs, FrontRun,
    ::testing::Values(
        // The tutorial greets the player once the intro has been seen and the start-up values
        // stored; nothing is recorded as done before it is finished.
        FrontRunCase { "FreshInstallGoesThroughTheTitleAndTheIntroToTheTutorial",
            play("front_fresh_install.txt") + " --dump-store", false,
            { "scene title\n", "scene intro\n", "message once_msg f1 en ", "message once_msg f2 en ",
                "message once_msg f3 en ", "message once_msg f4 en ", "scene loading:0\n", "scene tutorial\n",
                "message once_msg f5 en ", "store current_language 1\n", "store saw_intro 1\n",
                "store sound_on 1\n" },
            { "scene loading:1", "scene loading:2", "scene map", "cannot load the stage file", "scene end",
                "store clear_level" } },
        FrontRunCase { "IsTheDefaultScene", "--scene title" + play("front_start.txt"), false,
            { "scene title\n", "scene intro\n" }, { "press start disabled" } },
        FrontRunCase { "LaterStartsGoToTheTutorialUntilItIsFinished",
            progress("front_progress_intro_seen.txt") + play("front_start.txt") + " --dump-store", false,
            { "scene title\n", "scene loading:0\n", "scene tutorial\n", "store sound_on 0\n" },
            { "scene intro", "scene map" } },
        FrontRunCase { "ThenToTheMap", progress("front_progress_tutorial_done.txt") + play("front_start.txt"), false,
            { "scene title\n", "scene loading:1\n", "scene map:1\n" }, { "scene intro", "scene loading:0" } },
        // A stage writer's own tutorial file; without one that can be read the map opens.
        FrontRunCase { "TutorialSceneOnAStandInFile",
            "--scene tutorial --stage-file " + shellQuoted(fixture("player_walk.json")) + play("front_tutorial.txt"), false,
            { "scene loading:0\n", "scene tutorial\n", "message once_msg f5 en " }, { "scene map" } },
        FrontRunCase { "TutorialSceneWithoutItsFileOpensTheMap",
            "--scene tutorial --stage-file " + shellQuoted(fixture("no_such_tutorial.json")) + play("front_tutorial.txt"),
            false, { "scene loading:0\n", "scene tutorial\n", "scene loading:1\n", "scene map:1\n" },
            { "once_msg f5", "cannot load the stage file" } },
        FrontRunCase { "ADoubleTapTurnsOneIntroPage", "--scene intro" + play("front_intro_double_tap.txt"), false,
            { "scene intro\n", "message once_msg f1 en ", "message once_msg f2 en ", "press next disabled\n" },
            { "once_msg f3" } },
        FrontRunCase { "TheEndingRollsTheCreditsAndATouchReturnsToTheMap",
            "--stage 1:59 --stage-file " + shellQuoted(fixture("player_walk.json")) + play("front_ending.txt"), false,
            { "event EVT_CLEAR_GAME -\n", "scene ending\n", "message play_msg p15 en ", "message play_msg p16 en ",
                "press credits disabled\n", "scene map:1\n" },
            { "until map timeout" } }),
    [](const auto& test) { return std::string(test.param.name); });

TEST(FrontEnd, BackKeyOnTheTitleOrTheIntroEndsTheGame)
{
    for (const char* scene : { "title", "intro" }) {
        const playertest::RunResult result = runGame(std::string("--scene ") + scene + play("front_back.txt"));
        EXPECT_EQ(result.status, 0) << result.output;
        EXPECT_NE(result.output.find("scene end\n"), std::string::npos) << result.output;
        EXPECT_EQ(result.output.find("scene loading"), std::string::npos) << result.output;
    }
}

// Without a tap the intro lasts its pages' 7.5 + 8 + 8.5 + 8.5 s and their 0.5 s slides, then
// 0.8 s; the tutorial's loading scene shows half-way through the 0.4 s fade.
TEST(FrontEnd, TheIntroWithoutTapsEndsInItsStatedTime)
{
    const playertest::RunResult result = runGame("--scene intro --times" + play("front_intro_wait.txt"));
    std::smatch match;
    ASSERT_TRUE(std::regex_search(result.output, match, std::regex("t=([0-9.]+) scene loading:0"))) << result.output;
    EXPECT_NEAR(std::stod(match[1]), 32.5 + 4 * 0.5 + 0.8 + 0.2, 0.05);
}

} // namespace

#endif
