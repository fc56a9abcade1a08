// The checker's meaning checks: a stage that reads cleanly but makes no sense in play is
// unloadable (a zoom the board cannot be drawn at) or warned about, at its place in the document.
// Each case edits one spot of a small sound stage.
#include "StageCheck.h"
#include "support/Files.h"
#include "support/Fixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using brushtrail::stagecheck::checkStageText;

// Read anew for each test, so an edit made in one case cannot carry over to another.
std::string baseStage()
{
    return support::readFile(support::fixtureStage("meaning_base.json"));
}

// One edit and the full report it must cause. The first text has to match the fixture character
// for character, spaces included, so reformatting meaning_base.json breaks the cases.
struct MeaningCase {
    const char* name;
    const char* from; // a piece of the sound stage ...
    const char* to; // ... and what it becomes
    bool loadable;
    std::vector<std::string> lines;
};

void PrintTo(const MeaningCase& c, std::ostream* out)
{
    *out << c.name;
}

class StageMeaning : public testing::TestWithParam<MeaningCase> { };

// The other cases rest on this one: as the unedited stage gives no lines, whatever they report
// comes from their edit. The plain test can share the suite's name because the parameterized one
// is registered as Cases/StageMeaning.
TEST(StageMeaning, TheSoundStageChecksClean)
{
    const auto report = checkStageText(baseStage());
    EXPECT_TRUE(report.loadable);
    EXPECT_EQ(report.lines, std::vector<std::string> {});
}

TEST_P(StageMeaning, IsReportedAtItsPlace)
{
    const MeaningCase& c = GetParam();
    std::string text = baseStage();
    // The first match is the one edited. The floors used as search text differ in their second
    // number, such as 3 in the exit cell and 7 in the entrance cell, which ties each piece to one
    // cell.
    const std::size_t at = text.find(c.from);
    // Has to stop the test: replacing at npos would throw instead of naming the text that was not
    // found.
    ASSERT_NE(at, std::string::npos) << c.from;
    text.replace(at, std::string(c.from).size(), c.to);
    const auto report = checkStageText(text);
    EXPECT_EQ(report.loadable, c.loadable);
    // The full list is compared, so an edit must not set off a second, unrelated warning.
    EXPECT_EQ(report.lines, c.lines);
}

// Zooms from 0.1 to 10 pass quietly, others above 0 and up to 100 load with a warning, and the
// rest make the stage unloadable. So 12 is a warning and 100.5 an error. The value 1e300 is finite
// as a double but far beyond the range of a float, and it is reported as inf.
const char* const kScale = R"("map_scale": [0.7, 1.6])";
// Positions are row first, then column: the entrance is row 2, column 0. Moving it to (0, 2) puts
// it on the exit.
const char* const kEnter = R"("map_enter": [2, 0])";
// The cell under the entrance, in row r2. The cases take its floor away, turn it into a hole or
// put a rock on it. In the duplicate key case the second floor is a hole, and the absence of a
// hole warning shows that the first one was kept.
const char* const kEnterCell = R"("c0": {"low": [901, 7]})";

// Sizes are rows by columns from the object's own cell: 2 x 1 at (1, 0) also covers (2, 0), the
// entrance, and 2 x 2 at (0, 0) reaches the object at (0, 1). The pillar and trap cases use the
// largest and smallest 32-bit integers, where careless index arithmetic would overflow. The hint
// case adds a key behind map_scale, so the base stage must not have stage_hints itself.
INSTANTIATE_TEST_SUITE_P(Cases, StageMeaning,
    testing::Values(
        MeaningCase { "zoom_not_finite", kScale, R"("map_scale": [1e300, 1e300])", false,
            { "error: map_scale/0: zoom inf is not a finite number above 0 and at most 100",
                "error: map_scale/1: zoom inf is not a finite number above 0 and at most 100" } },
        MeaningCase { "zoom_zero", kScale, R"("map_scale": [0, 1])", false,
            { "error: map_scale/0: zoom 0 is not a finite number above 0 and at most 100" } },
        MeaningCase { "zoom_negative", kScale, R"("map_scale": [-1, 1])", false,
            { "error: map_scale/0: zoom -1 is not a finite number above 0 and at most 100" } },
        MeaningCase { "zoom_above_100", kScale, R"("map_scale": [1, 100.5])", false,
            { "error: map_scale/1: zoom 100.5 is not a finite number above 0 and at most 100" } },
        MeaningCase { "zoom_unusual", kScale, R"("map_scale": [0.05, 12])", true,
            { "warning: map_scale/0: zoom 0.05 is outside 0.1 to 10",
                "warning: map_scale/1: zoom 12 is outside 0.1 to 10" } },
        MeaningCase { "zoom_minimum_above_maximum", kScale, R"("map_scale": [2, 1])", true,
            { "warning: map_scale: the minimum zoom 2 is above the maximum 1" } },
        MeaningCase { "entrance_is_the_exit", kEnter, R"("map_enter": [0, 2])", true,
            { "warning: map_enter: the entrance (0, 2) is also the exit cell" } },
        MeaningCase { "entrance_without_floor", kEnterCell, R"("c0": {"low": null})", true,
            { "warning: map_enter: the entrance (2, 0) has no floor" } },
        MeaningCase { "entrance_on_a_hole", kEnterCell, R"("c0": {"low": [902, 1]})", true,
            { "warning: map_enter: the entrance (2, 0) is a hole" } },
        MeaningCase { "entrance_in_a_rock", kEnterCell, R"("c0": {"low": [901, 7], "high": [1201, 1]})", true,
            { "warning: map_enter: the entrance (2, 0) is inside an obstacle (code 1201)" } },
        MeaningCase { "entrance_under_an_altar", R"("c0": {"low": [901, 4]})",
            R"("c0": {"low": [901, 4], "high": [1100, 1], "high_size": [2, 1]})", true,
            { "warning: map_enter: the entrance (2, 0) is under the multi-cell object at (1, 0)" } },
        MeaningCase { "exit_without_floor", R"("c2": {"low": [901, 3]})", R"("c2": {})", true,
            { "warning: map_exit: the exit cell (0, 2) has no floor" } },
        MeaningCase { "exit_on_a_filled_hole", R"("c2": {"low": [901, 3]})", R"("c2": {"low": [903, 1]})", true,
            { "warning: map_data/r0/c2/low: code 903 (a filled hole) makes no floor",
                "warning: map_exit: the exit cell (0, 2) has no floor" } },
        MeaningCase { "arrow_timings", R"("frate": 1.5, "delay": 0)", R"("frate": -2, "delay": -1)", true,
            { "warning: map_traps/0/frate: a timing of -2 s is not above 0",
                "warning: map_traps/0/delay: a timing of -1 s is below 0" } },
        MeaningCase { "teleport_to_itself", R"("c2": {"low": [901, 6]})", R"("c2": {"low": [904, 1], "low_link": [1, 2]})",
            true, { "warning: map_data/r1/c2/low_link: the teleport at (1, 2) links to itself; it never sends" } },
        MeaningCase { "teleport_to_a_normal_floor", R"("c2": {"low": [901, 6]})",
            R"("c2": {"low": [904, 1], "low_link": [0, 0]})", true,
            { "warning: map_data/r1/c2/low_link: the teleport at (1, 2) links to (0, 0), which is not a teleport "
              "floor; it never sends" } },
        MeaningCase { "overlapping_altars", R"("r0": {"c0": {"low": [901, 1]}, "c1": {"low": [901, 2]})",
            R"("r0": {"c0": {"low": [901, 1], "high": [1100, 1], "high_size": [2, 2]},
                      "c1": {"low": [901, 2], "high": [1100, 2], "high_size": [1, 2]})",
            true,
            { "warning: map_data/r0/c0/high_size: the object at (0, 0) overlaps the upper object at (0, 1) on "
              "cell (0, 1)" } },
        MeaningCase { "duplicate_keys", kEnter, R"("map_enter": [2, 0], "map_enter": [1, 1])", true,
            { "warning: map_enter: key written twice; only the first is read" } },
        MeaningCase { "duplicate_cell_keys", kEnterCell, R"("c0": {"low": [901, 7], "low": [902, 1]})", true,
            { "warning: map_data/r2/c0/low: key written twice; only the first is read" } },
        MeaningCase { "pillar_index_overflow", R"("stage_pillar_idx": [-1, 1])",
            R"("stage_pillar_idx": [2147483647, -2])", true,
            { "warning: stage_pillar_idx/0: index 2147483647 is outside -1 to 2; the column stands at the far end",
                "warning: stage_pillar_idx/1: index -2 is outside -1 to 2; the column stands at the far end" } },
        MeaningCase { "wall_index_off_the_wall", R"("stage_lwall": {"w1": [1, 0, 2]})",
            R"("stage_lwall": {"w1": [1, 3, 2]})", true,
            { "warning: stage_lwall/w1/1: index 3 is outside the wall (0 to 2); the segment is left out" } },
        MeaningCase { "trap_far_off_the_board", R"("pos": [0, 100])", R"("pos": [-2147483648, 100])", true,
            { "warning: map_traps/0/pos: offset (-2147483648, 100) is more than 32768 points off the board; the "
              "object is left out" } },
        MeaningCase { "hint_off_the_grid", kScale, R"("map_scale": [0.7, 1.6], "stage_hints": {"h1": {"inf": [[5, 5, 0]]}})",
            true, { "warning: stage_hints/h1/inf/0: hint cell (5, 5) is outside the 3 x 3 grid; it is left out" } }),
    [](const testing::TestParamInfo<MeaningCase>& param) { return std::string(param.param.name); });

} // namespace
