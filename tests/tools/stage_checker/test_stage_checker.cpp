// The stage checker's report: every problem with its place, and the verdict per file.
#include "StageCheck.h"
#include "support/Command.h"
#include "support/Files.h"
#include "support/Fixtures.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

namespace {

using brushtrail::stagecheck::checkStageText;
using brushtrail::stagecheck::run;

// Returned as a string because the command line tests pass it as an argument and expect it at the
// start of output lines.
std::string stagePath(const std::string& name)
{
    return support::fixtureStage(name).string();
}

std::string readStage(const std::string& name)
{
    return support::readFile(stagePath(name));
}

// One fixture file and what the checker must say about it.
struct FileCase {
    const char* file;
    bool loadable;
    std::vector<std::string> lines; // the whole report, in order
};

// GoogleTest finds this by argument lookup, so it must stay in the same namespace as FileCase.
// Without it, a failing case would be shown as raw bytes.
void PrintTo(const FileCase& c, std::ostream* out)
{
    *out << c.file;
}

class CheckerReport : public testing::TestWithParam<FileCase> { };

TEST_P(CheckerReport, ListsEveryProblemWithItsPlace)
{
    const FileCase& c = GetParam();
    const auto report = checkStageText(readStage(c.file));
    EXPECT_EQ(report.loadable, c.loadable);
    // Comparing the whole vector also fails on an extra line, a missing one or a changed order, so
    // a reworded message has to be changed here too.
    EXPECT_EQ(report.lines, c.lines);
}

// An error makes a stage unloadable, while warnings leave it loadable; bad_wall_gap.json has both
// and does not load. A place is a path of keys and zero-based array positions joined by slashes,
// so map_data/r0/c1/low_link/2 is entry 2 of low_link in row 0, column 1. Text that is not valid
// JSON has no such path and is reported by line and column.
INSTANTIATE_TEST_SUITE_P(Fixtures, CheckerReport,
    testing::Values(FileCase { "every_key.json", true,
                        { "warning: stage_hints/h3: key is not read (steps stop at the first missing one, h1 to h4)",
                            "warning: map_data/r0/c4/high: not read: the cell has no floor",
                            "warning: map_data/r4/c4/low: code 903 (a filled hole) makes no floor" } },
        FileCase { "skips.json", true,
            { "warning: map_data/r0/c0/low_link: link (3, 0) is outside the 3 x 3 grid; it is left out",
                "warning: map_data/r0/c1/low_link/1: link (0, 5) is outside the 3 x 3 grid; it is left out",
                "warning: map_data/r0/c1/low_link/2: link (-1, 0) is outside the 3 x 3 grid; it is left out",
                "warning: map_data/r1/c1/high_size: size 2 x 3 at (1, 1) does not fit the 3 x 3 grid; the object is "
                "left out",
                "warning: map_data/r2/c1/high_size: size 0 x 1 at (2, 1) does not fit the 3 x 3 grid; the object is "
                "left out",
                "warning: map_data/r2/c2/high: code 1150 is not an upper object" } },
        FileCase { "bad_switch_links.json", true,
            { "warning: map_data/r0/c0/low_link/1: cell (1, 1) has a floor of its own; the link is left out",
                "warning: map_data/r0/c0/low_link/2: cell (0, 0) has a floor of its own; the link is left out",
                "warning: map_data/r1/c1/low_link/1: cell (0, 1) is linked already; the link is left out" } },
        FileCase { "bad_flame_timing.json", true,
            { "warning: map_data/r0/c0/firerate: firerate 0 is not above 0 seconds: the vent never rests between its "
              "bursts",
                "warning: map_data/r0/c0/duration: duration -2 is not above 0 seconds: the vent's bursts end as they "
                "start",
                "warning: map_data/r0/c1/firerate: firerate -1.5 is not above 0 seconds: the vent never rests between "
                "its bursts",
                "warning: map_data/r0/c1/duration: duration 0 is not above 0 seconds: the vent's bursts end as they "
                "start",
                "warning: map_data/r0/c1/delay: delay -0.5 is below 0 seconds: it counts as 0, the first burst comes "
                "after one firerate" } },
        FileCase {
            "bad_parse.json", false, { "error: line 3, column 19: Missing a comma or ']' after an array element." } },
        FileCase { "bad_missing_cell.json", false, { "error: map_data/r0/c2: missing" } },
        FileCase { "bad_type_fraction.json", false,
            { "error: map_enter/0: expected an integer, found a number with a fraction" } },
        FileCase { "chest_durations.json", true,
            { "warning: map_data/r0/c0/high/2: duration 0 is outside 1 to 99 seconds; it is taken as 1",
                "warning: map_data/r1/c1/high/2: duration 150 is outside 1 to 99 seconds; it is taken as 99",
                "warning: map_data/r1/c2/high/2: duration -4 is outside 1 to 99 seconds; it is taken as 1" } },
        FileCase {
            "bad_grid_too_big.json", false, { "error: map_size: grid size 65 x 3 is outside 1 x 1 to 64 x 64" } },
        FileCase { "bad_exit_outside.json", false, { "error: map_exit: cell (0, -1) is outside the 2 x 3 grid" } },
        FileCase { "bad_wall_gap.json", false,
            { "error: stage_rwall/w2: missing",
                "warning: stage_rwall/w3: key is not read (segments are w1 to wN without gaps)" } },
        FileCase { "bad_item_count.json", false, { "error: player_items/0/2: count 100 is above 99" } }),
    [](const testing::TestParamInfo<FileCase>& param) {
        std::string name = param.param.file;
        // Cuts the five characters of ".json", so "skips.json" gives "skips". Each file in the
        // table has to end that way, and apart from dots its name may hold just letters, digits
        // and underscores.
        name = name.substr(0, name.size() - 5);
        std::replace(name.begin(), name.end(), '.', '_');
        return name;
    });

// Packs many faults into one document to show that reading goes on after an error. Row r1 is an
// array and cannot be read, yet r2 and r7 behind it are still reported.
TEST(CheckerReport, ReportsEveryProblemOfAFileNotOnlyTheFirst)
{
    // The grid has 3 rows and 2 columns, which decides what counts as outside: row 5 for the
    // entrance, column c2 in row r2, and row r7. The empty cells c0 and c1 of r2 are valid and
    // give no line.
    const auto report = checkStageText(R"({"map_size": [3, 2], "map_enter": [5, 0], "map_scale": [1, "x"],
        "player_items": [[1009, 0, -1]], "map_data": {"r0": {"c0": {"low": [901, 1], "high": [1300, 1]},
        "c1": {"low": [999, 1]}}, "r1": [], "r2": {"c0": {}, "c1": {}, "c2": {}}, "r7": {}}, "extra": 1})");
    EXPECT_FALSE(report.loadable);
    // Errors and warnings share one list in the order the checker meets them, not sorted by
    // severity. One place can have several lines: player_items/0/2 is reported both for its count
    // of -1 and for its unknown code 1009. The unread key at the top level comes last.
    const std::vector<std::string> expected = {
        "error: map_enter: cell (5, 0) is outside the 3 x 2 grid",
        "error: map_exit: missing",
        "error: map_scale/1: expected a number, found a string",
        "warning: player_items/0/2: count -1 adds no item",
        "warning: player_items/0/2: code 1009 is not a player item",
        "warning: map_data/r0/c0/high: code 1300 is not an upper object",
        "warning: map_data/r0/c1/low: code 999 is not a floor",
        "error: map_data/r1: expected an object, found an array",
        "warning: map_data/r2/c2: key is not read (outside the grid)",
        "warning: map_data/r7: key is not read (outside the grid)",
        "warning: extra: key is not read",
    };
    EXPECT_EQ(report.lines, expected);
}

// Status 0 means that the files passed, 1 that at least one failed, and 2 that the command itself
// could not be understood. Scripts can depend on the difference between 1 and 2.
TEST(CheckerCommandLine, ExitStatusTellsWhetherEveryStageLoads)
{
    struct Case {
        std::vector<std::string> args;
        int status;
        std::vector<std::string> outputLines;
    };
    const std::string good = stagePath("nulls.json");
    const std::string bad = stagePath("bad_missing_map_data.json");
    // Must not exist among the fixtures: it stands for a file that cannot be read.
    const std::string missing = stagePath("no_such_stage.json");
    // A file's problems come first, with its path in front, and its verdict closes them. In the
    // second case the bad file does not stop the good one from being checked, and the good one
    // does not bring the status back to 0. An option without a file is as wrong as no file at all.
    const Case cases[] = {
        { { "check", good }, 0,
            { good + ": warning: stage_hints/h4: key is not read (steps stop at the first missing one, h1 to h4)",
                good + ": ok" } },
        { { "check", bad, good }, 1,
            { bad + ": error: map_data: missing", bad + ": unloadable",
                good + ": warning: stage_hints/h4: key is not read (steps stop at the first missing one, h1 to h4)",
                good + ": ok" } },
        { { "check", missing }, 1, { missing + ": error: cannot read the file", missing + ": unloadable" } },
        // With --strict a warning fails the file too.
        { { "check", "--strict", good }, 1,
            { good + ": warning: stage_hints/h4: key is not read (steps stop at the first missing one, h1 to h4)",
                good + ": warnings fail under --strict" } },
        { { "check", "--strict", stagePath("meaning_base.json") }, 0, { stagePath("meaning_base.json") + ": ok" } },
        { { "check", "--strict" }, 2, {} },
        { { "check" }, 2, {} },
        { { "verify", good }, 2, {} },
        { {}, 2, {} },
    };
    // New streams for each case, so that output from one run cannot end up in the next comparison.
    for (const Case& c : cases) {
        std::ostringstream out, err;
        EXPECT_EQ(run(c.args, out, err), c.status);
        EXPECT_EQ(support::lines(out.str()), c.outputLines);
        // The error stream is used for misuse alone here. Even an unreadable stage is a finding
        // and belongs to the report on the normal output.
        EXPECT_EQ(err.str().empty(), c.status != 2);
    }
}

// The stats command prints a Markdown table with one row per stage, and fills the last two columns
// when it has a solution to replay.
TEST(CheckerStats, TablesEachStageWithItsSolution)
{
    struct Case {
        std::vector<std::string> args;
        int status;
        std::vector<std::string> outputLines;
        bool complains; // something on the error stream
    };
    const std::string board = stagePath("stats_board.json");
    const std::string plain = stagePath("player_walk.json");
    const std::string solutions = support::fixture("solutions").string();
    const std::string solution = solutions + "/stats_board.txt";
    const std::string header = "| stage | stars | size | cells | items | mechanics | moves | items used |";
    const std::string rule = "|---|---|---|---|---|---|---|---|";
    // Stops after the mechanics column. The cases add the two remaining cells themselves: " - | -
    // |" without a solution, " 12 | ice-tank |" with one.
    const std::string boardRow
        = "| stats_board | - | 3 x 4 | 11 | dynamite x2, ice-tank | hole, rocks, keg, ice, arrows, speed-chest |";
    // Complete, unlike boardRow, because the solutions folder is expected to have no script for
    // this stage and the last cells stay dashes.
    const std::string plainRow = "| player_walk | - | 3 x 4 | 11 | - | hole, rocks | - | - |";
    // A file named after a chapter and level shows that stage's stars on the map.
    // In a folder of its own: other builds may run this test at the same time.
    const support::TempFolder folder("brushtrail-stats");
    // The same board under another name, so its row differs in the first two cells alone. Its case
    // cuts the 18 characters "| stats_board | - " off boardRow and puts "| stage2_14 | 5 " in
    // front.
    const std::string asStage = folder.place("stage2_14.json").string();
    support::writeFile(asStage, readStage("stats_board.json"));
    // A stage that does not load gets no row and makes the status 1, but the stages after it are
    // still listed. A solution file that is not a script also gives 1, with the header already
    // printed. With `--solution` ahead of the stage the command counts as misuse: status 2 and no
    // table.
    const Case cases[] = {
        { { "stats", board }, 0, { header, rule, boardRow + " - | - |" }, false },
        { { "stats", board, "--solution", solution }, 0, { header, rule, boardRow + " 12 | ice-tank |" }, false },
        // The folder gives each file the script of its own name; a file without one gets none.
        { { "stats", "--solutions", solutions, plain, board }, 0, { header, rule, plainRow, boardRow + " 12 | ice-tank |" },
            false },
        { { "stats", asStage }, 0,
            { header, rule, "| stage2_14 | 5 " + boardRow.substr(std::string("| stats_board | - ").size()) + " - | - |" },
            false },
        { { "stats", stagePath("bad_missing_map_data.json"), board }, 1, { header, rule, boardRow + " - | - |" },
            true },
        { { "stats", board, "--solution", stagePath("stats_board.json") }, 1, { header, rule }, true },
        { { "stats", "--solution", solution, board }, 2, {}, true },
        { { "stats" }, 2, {}, true },
    };
    for (const Case& c : cases) {
        std::ostringstream out, err;
        EXPECT_EQ(run(c.args, out, err), c.status);
        EXPECT_EQ(support::lines(out.str()), c.outputLines);
        // Unlike the check command, stats also uses the error stream at status 1, since its normal
        // output has to stay a plain table. That is why each case says whether it complains.
        EXPECT_EQ(!err.str().empty(), c.complains) << err.str();
    }
}

} // namespace
