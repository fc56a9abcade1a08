// The chapter map as a player meets it, through the real game: which stages are offered, the
// lock on the last stage, skipping, the reward after a clear and the one-time all-clear scene.
#include "PlayerTestSupport.h"

#include "support/TempFolder.h"

#if defined(BRUSHTRAIL_GAME_EXE)

#include <algorithm>
#include <filesystem>

namespace {

namespace fs = std::filesystem;
using playertest::RunResult;
using playertest::shellQuoted;

// One stage file stands in for whatever stages a test asks for, so the same script of idles and
// one tap clears whichever of them was started.
constexpr const char* kWalkStage = "player_walk.json";
// Walks the fixture's fox to its exit and back to the map.
constexpr const char* kClearTheStage = "until stage\nidle\ntap 0 3\nidle\nuntil map 30\nidle\n";

// Runs the real game as a separate process on a temporary folder holding its data, progress and
// script, then judges it by its exit status and its dumped lines. A test calls useStages() first,
// because run() points the game at the data folder as it stands at that moment.
class MapTest : public ::testing::Test {
protected:
    // A data folder like the game's whose only stage files are the fixture stage under these
    // names ("1_12": stage 12 of the main chapter), so that which stages exist stays fixed; the
    // files named in `missing` are left out.
    void useStages(const std::vector<std::string>& stages, const std::vector<std::string>& missing = {})
    {
        // Only the top level is linked. The "stage" folder has to be left out: a link to it would
        // bring in the real stage files, and the copies below would be written through it into the
        // shared test data.
        for (const auto& entry : fs::directory_iterator(BRUSHTRAIL_TEST_DATA)) {
            const std::string name = entry.path().filename().string();
            // Names in `missing` are compared whole with top-level entries, so
            // "stage_overview1_3.png" works but a path with a folder in it would match nothing.
            if (name != "stage" && std::find(missing.begin(), missing.end(), name) == missing.end())
                fs::create_symlink(entry.path(), m_data / name);
        }
        // Made even for an empty list, so useStages({}) gives a game whose stage folder is there
        // but holds no stages.
        fs::create_directories(m_data / "stage");
        // "1_12" becomes stage/stage1_12.json. copy_file throws when the target exists, so a name
        // given twice ends the test with an error.
        for (const std::string& stage : stages)
            fs::copy_file(playertest::fixture(kWalkStage), m_data / "stage" / ("stage" + stage + ".json"));
    }

    // The game from the chapter map on the progress, playing the script, with --dump.
    RunResult run(const std::string& progress, const std::string& script)
    {
        // The progress is handed over at each run, so a test that starts the game twice must give
        // the full starting state both times.
        m_home.write("progress.txt", progress);
        m_home.write("script.txt", script);
        // env sets the data folder for this one process and leaves the test's own environment
        // alone. The paths are quoted because the command is one string of shell words.
        return playertest::runCommand("env BRUSHTRAIL_DATA=" + shellQuoted(m_data.string()) + " "
            + shellQuoted(BRUSHTRAIL_GAME_EXE) + " --headless --scene map --dump --dump-store --progress "
            + shellQuoted((m_home.path() / "progress.txt").string()) + " --play "
            + shellQuoted((m_home.path() / "script.txt").string()));
    }

    // Keeps the order of the output, so front() is the earliest match and back() the latest. No
    // match gives an empty list, which tests use to show that something did not happen. A prefix
    // may cover several keys: "store trophies" finds trophies2 as well as trophies8.
    static std::vector<std::string> starting(const RunResult& result, const std::string& prefix)
    {
        std::vector<std::string> found;
        for (const std::string& line : playertest::lines(result.output))
            if (line.starts_with(prefix))
                found.push_back(line);
        return found;
    }

private:
    // Must stay declared before m_data, whose initialiser reads its path; members are initialised
    // in the order of their declaration.
    support::TempFolder m_home { "brushtrail-map" };
    fs::path m_data = m_home.path() / "data";

protected:
    MapTest() { fs::create_directories(m_data); }
};

TEST_F(MapTest, AFreshStartOffersOnlyStageOneWithItsSkipButton)
{
    useStages({ "1_1", "1_2" });
    // Stage 2 has its file here, so only the progress can keep it shut. Its press comes first: had
    // it worked, a loading scene for it would show up ahead of stage 1's in the scene lines below.
    const RunResult result = run("", "idle\nswipe next\npress stage\nidle\nswipe prev\npress stage\nuntil stage 10\n");
    EXPECT_EQ(result.status, 0) << result.output;
    // One map line is expected for each idle that ends on the map, here two. The swipe changes the
    // page and nothing else.
    EXPECT_EQ(starting(result, "map "),
        (std::vector<std::string> { "map chapter=1 page=1 dark=1-59 clear=- skipped=- skip=1",
            "map chapter=1 page=2 dark=1-59 clear=- skipped=- skip=1" }));
    EXPECT_EQ(starting(result, "scene "),
        (std::vector<std::string> { "scene map:1", "scene loading:2", "scene stage:1:1" }))
        << "stage 2 does not start, stage 1 does";
}

// A stage whose file or picture is missing shows the sealed door and cannot be started.
TEST_F(MapTest, AStageWithoutItsFileOrPictureIsSealed)
{
    useStages({ "1_1", "1_3" }, { "stage_overview1_3.png" });
    // With two stages cleared the map opens on page 3. One swipe on reaches page 4, and three back
    // reach page 1, the only one of the three with both its file and its picture.
    const RunResult result
        = run("clear_level = 2\n", "press stage\nidle\nswipe next\npress stage\nidle\nswipe prev 3\npress stage\nidle\n");
    EXPECT_EQ(result.status, 0) << result.output;
    EXPECT_EQ(starting(result, "map "),
        (std::vector<std::string> { "map chapter=1 page=3 dark=3-59 clear=1-2 skipped=- skip=3",
            "map chapter=1 page=4 dark=3-59 clear=1-2 skipped=- skip=3" }))
        << "stage 3 (no picture) nor stage 4 (no file, not yet open) starts";
    EXPECT_EQ(starting(result, "scene "),
        (std::vector<std::string> { "scene map:1", "scene loading:2", "scene stage:1:1" }))
        << "stage 1, with its file and picture, starts";
}

TEST_F(MapTest, TheLastStageWaitsUntilTheSkippedOnesAreCleared)
{
    // Stage 59 gets its file, so a missing file cannot be what keeps it shut in the first part of
    // the script.
    useStages({ "1_12", "1_59" });
    const std::string locked = "idle\npress stage\nidle\n";
    // The map opens on page 59, and 59 - 47 = 12 is the skipped stage.
    const std::string clearTwelve = "swipe prev 47\npress stage\n" + std::string(kClearTheStage);
    // Clearing stage 12 leaves the map on page 13, so 46 swipes lead back to 59. A change in where
    // the map lands after a clear would make this press hit another stage.
    const std::string lastStage = "swipe next 46\npress stage\nuntil stage 10\n";
    const RunResult result = run("clear_level = 58\ngiveup_level_12 = 1\n", locked + clearTwelve + lastStage);
    EXPECT_EQ(result.status, 0) << result.output;
    const auto p14 = starting(result, "message play_msg p14 en");
    ASSERT_EQ(p14.size(), 1u) << result.output;
    // The dump writes a line break inside a message as a backslash and an n, which keeps the
    // message on one line of output.
    EXPECT_EQ(p14.front(), "message play_msg p14 en \"Clear every skipped stage\\nto open the last one!\"");
    const auto maps = starting(result, "map ");
    // An assertion, since entries 0 and 2 are read next. Entry 1 is the map after the refused
    // press; entry 2 is the first one after stage 12 was cleared.
    ASSERT_GE(maps.size(), 3u);
    EXPECT_EQ(maps[0], "map chapter=1 page=59 dark=59 clear=1-11,13-58 skipped=12 skip=-");
    EXPECT_EQ(maps[2], "map chapter=1 page=13 dark=59 clear=1-58 skipped=- skip=-") << "the cross went, the stamp came";
    EXPECT_EQ(starting(result, "store giveup"), std::vector<std::string> {}) << "the skip key is deleted";
    // The last stage scene is taken because the run has already been through stage 1:12.
    EXPECT_EQ(starting(result, "scene stage").back(), "scene stage:1:59");
}

TEST_F(MapTest, TwoQuickOksSkipOneStage)
{
    // No stage files at all: skipping stage 4 does not depend on its file being there.
    useStages({});
    const RunResult result = run("clear_level = 3\n", "press skip\nidle\npress ok\npress ok\nidle\n");
    EXPECT_EQ(result.status, 0) << result.output;
    // Only the second OK leaves a line. Pressing a disabled button is noted and the script goes on
    // with status 0, unlike pressing one that is absent, which stops the run.
    EXPECT_EQ(starting(result, "press "), std::vector<std::string> { "press ok disabled" });
    EXPECT_EQ(starting(result, "map ").back(), "map chapter=1 page=5 dark=5-59 clear=1-3 skipped=4 skip=5");
    // The whole store is compared, so a second skip would show as clear_level 5 or a
    // giveup_level_5 key. The language and sound entries appear although the progress did not set
    // them.
    EXPECT_EQ(starting(result, "store "),
        (std::vector<std::string> { "store clear_level 4", "store current_language 1", "store giveup_level_4 1",
            "store sound_on 1" }));
}

TEST_F(MapTest, NoSkipIsOfferedOrTakenForAChaptersLastStage)
{
    useStages({});
    // The second chapter counts in clear_level2 and ends at stage 18, so 17 clears open its last
    // page. The idle must come before the press, as the failing press ends the script and the map
    // line is still wanted.
    const RunResult result = run("current_chapter = 2\nclear_level2 = 17\n", "idle\npress skip\n");
    EXPECT_NE(result.status, 0);
    EXPECT_EQ(starting(result, "map ").back(), "map chapter=2 page=18 dark=18 clear=1-17 skipped=- skip=-");
    EXPECT_EQ(starting(result, "press "), std::vector<std::string> { "press skip absent" });
    EXPECT_NE(result.output.find("script.txt:2: the scene on screen has no 'skip' to press"), std::string::npos)
        << "the script stops there:\n" << result.output;
}

TEST_F(MapTest, AFirstClearStampsTheStageAndMovesOn)
{
    useStages({ "1_1" });
    // Only stage 1 has a file; the map still moves on to page 2, which stays dark.
    const RunResult result = run("clear_level = 0\n", "press stage\n" + std::string(kClearTheStage));
    EXPECT_EQ(result.status, 0) << result.output;
    EXPECT_EQ(starting(result, "map ").back(), "map chapter=1 page=2 dark=2-59 clear=1 skipped=- skip=2");
    EXPECT_NE(std::find(starting(result, "store ").begin(), starting(result, "store ").end(), "store clear_level 1"),
        starting(result, "store ").end());
}

TEST_F(MapTest, TheAllClearSceneComesOnce)
{
    // One clear short of everything: all 59 stages of the first chapter and 17 of the 18 in the
    // second.
    useStages({ "2_18" });
    const std::string complete = "current_chapter = 2\nclear_level = 59\nclear_level2 = 17\n";
    // The same clear is played without and with the mark that the scene was shown; only the first
    // may bring message p33.
    for (const bool shownBefore : { false, true }) {
        const RunResult result
            = run(complete + (shownBefore ? "allclear_msg = 1\n" : ""), "press stage\n" + std::string(kClearTheStage));
        EXPECT_EQ(result.status, 0) << result.output;
        EXPECT_EQ(starting(result, "message play_msg p33").size(), shownBefore ? 0u : 1u) << result.output;
        // The mark is in the store after both runs, whether this run set it or the progress
        // already held it.
        const auto stored = starting(result, "store allclear_msg");
        EXPECT_EQ(stored, std::vector<std::string> { "store allclear_msg 1" });
    }
}

TEST_F(MapTest, TheExtraGuideComesOnlyWhileTheExtraChapterIsShownAndGivesTheStripBack)
{
    useStages({});
    // Back to the main chapter before the guide's delay is over: no guide, and it stays due.
    const RunResult away = run("clear_level = 5\nclear_level2 = 3\n", "press extra\npress main\nidle\n");
    EXPECT_EQ(away.status, 0) << away.output;
    EXPECT_TRUE(starting(away, "message play_msg p32").empty()) << away.output;
    EXPECT_TRUE(starting(away, "store extra_guide").empty());
    EXPECT_EQ(starting(away, "map ").back(), "map chapter=1 page=6 dark=6-59 clear=1-5 skipped=- skip=6");

    // Here the idle after "press extra" lets the guide come. "press main" is tried while it is
    // open, and the second "press extra" comes after it was closed, to show that it does not
    // return.
    const RunResult shown = run("clear_level = 5\nclear_level2 = 3\n",
        "press extra\nidle\npress main\npress guide-ok\nidle\nswipe prev\npress extra\nidle\n");
    EXPECT_EQ(shown.status, 0) << shown.output;
    EXPECT_EQ(starting(shown, "message play_msg p32").size(), 1u);
    EXPECT_EQ(starting(shown, "press "), std::vector<std::string> { "press main disabled" })
        << "the chapter buttons wait for the guide";
    EXPECT_EQ(starting(shown, "map "),
        (std::vector<std::string> { "map chapter=2 page=4 dark=4-18 clear=1-3 skipped=- skip=4",
            "map chapter=2 page=4 dark=4-18 clear=1-3 skipped=- skip=4",
            "map chapter=2 page=3 dark=4-18 clear=1-3 skipped=- skip=4" }))
        << "the strip takes the swipe again after the guide; the guide comes once";
    EXPECT_EQ(starting(shown, "store extra_guide"), std::vector<std::string> { "store extra_guide 1" });
}

TEST_F(MapTest, TheTrophyViewShowsANewTrophyAsNewOnce)
{
    useStages({ "1_1" });
    // Trophy 2 starts at 1, new, and must end at 2; trophies 5 and 8 start at 2 and must stay
    // there. "press trophy-view" closes the view, without which the last press could not reach the
    // stage.
    const RunResult result = run("trophies2 = 1\ntrophies5 = 2\nremain_items = 3\ntrophies8 = 2\n",
        "press trophy\nidle\npress trophy-view\nidle\npress stage\nuntil loading 5\n");
    EXPECT_EQ(result.status, 0) << result.output;
    // The view's title comes first, then one message per trophy held, numbered 18 above its key:
    // trophies2 gives p20, trophies5 p23 and trophies8 p26.
    EXPECT_EQ(starting(result, "message play_msg p"),
        (std::vector<std::string> { "message play_msg p17 en \"Trophies - tap to close\"",
            "message play_msg p20 en \"Arrow Dodger\"", "message play_msg p23 en \"Hard Worker\"",
            "message play_msg p26 en \"Thrifty Fox\"" }));
    const auto stored = starting(result, "store trophies");
    EXPECT_EQ(stored, (std::vector<std::string> { "store trophies2 2", "store trophies5 2", "store trophies8 2" }))
        << "the new trophy has been seen";
    // The script ends as soon as loading is on screen, so no stage scene is expected.
    EXPECT_EQ(starting(result, "scene "), (std::vector<std::string> { "scene map:1", "scene loading:2" }))
        << "once the view is closed a tap starts the stage again";
}

} // namespace

#endif
