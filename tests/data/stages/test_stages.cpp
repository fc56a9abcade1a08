// The game's stages as a player meets them: each file checks clean, each solution replayed by
// the real game clears its stage, a stage that gives items is not cleared by walking alone, the
// known ways round a stage's idea fail, and the stages that win trophies win them.
#include "StageCheck.h"
#include "StageStats.h"
#include "support/Command.h"
#include "stage/StageReader.h"
#include "support/Files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace brushtrail::stagecheck {
void PrintTo(const Placement& p, std::ostream* out)
{
    *out << p.code << " at (" << p.row << ", " << p.col << ")";
}
} // namespace brushtrail::stagecheck

namespace {

namespace fs = std::filesystem;
using support::shellQuoted;

struct Stage {
    int chapter = 0;
    int level = 0;
    std::string name; // "stage1_3"
    fs::path file;

    [[nodiscard]] fs::path solution() const { return file.parent_path() / "solutions" / (name + ".txt"); }
    [[nodiscard]] std::string label() const
    {
        return "stage " + std::to_string(chapter) + "-" + std::to_string(level) + " (" + name + ".json)";
    }
};

void PrintTo(const Stage& stage, std::ostream* out)
{
    *out << stage.name;
}

// Every stage of both chapters in the source tree, in chapter and level order (the tutorial
// stage, level 0, has its own tests).
std::vector<Stage> allStages()
{
    std::vector<Stage> stages;
    const std::regex pattern(R"(stage([12])_([1-9][0-9]*)\.json)");
    for (const auto& entry : fs::directory_iterator(BRUSHTRAIL_STAGE_SOURCE)) {
        std::smatch match;
        const std::string fileName = entry.path().filename().string();
        if (!std::regex_match(fileName, match, pattern))
            continue;
        stages.push_back({ std::stoi(match[1]), std::stoi(match[2]), entry.path().stem().string(), entry.path() });
    }
    std::sort(stages.begin(), stages.end(),
        [](const Stage& a, const Stage& b) { return std::tie(a.chapter, a.level) < std::tie(b.chapter, b.level); });
    return stages;
}

// The game run headless on the stage's file as that stage, playing the script.
support::RunResult play(const Stage& stage, const fs::path& script, const std::string& flags = {})
{
    return support::runCommand(shellQuoted(BRUSHTRAIL_GAME_EXE) + " --headless " + flags + " --stage "
        + std::to_string(stage.chapter) + ":" + std::to_string(stage.level) + " --stage-file "
        + shellQuoted(stage.file.string()) + " --play " + shellQuoted(script.string()));
}

// The last "state ..." line of a run, or what the run printed last when there is none.
std::string lastState(const std::string& output)
{
    const std::vector<std::string> lines = support::lines(output);
    const auto state
        = std::find_if(lines.rbegin(), lines.rend(), [](const std::string& line) { return line.starts_with("state "); });
    if (state != lines.rend())
        return *state;
    return lines.empty() ? "(no output)" : "no state line; last: " + lines.back();
}

bool cleared(const std::string& state)
{
    return state.find(" result=cleared items=none") != std::string::npos;
}

class EveryStage : public testing::TestWithParam<Stage> { };

TEST_P(EveryStage, ChecksClean)
{
    const Stage& stage = GetParam();
    std::ostringstream out, err;
    EXPECT_EQ(brushtrail::stagecheck::run({ "check", "--strict", stage.file.string() }, out, err), 0)
        << stage.label() << ":\n"
        << out.str() << err.str();
}

TEST_P(EveryStage, SolutionClearsIt)
{
    const Stage& stage = GetParam();
    ASSERT_TRUE(fs::exists(stage.solution())) << stage.label() << " has no solution " << stage.solution();
    const support::RunResult run = play(stage, stage.solution());
    const std::string state = lastState(run.output);
    EXPECT_EQ(run.status, 0) << stage.label() << ": " << state;
    EXPECT_TRUE(cleared(state)) << stage.label() << ": its solution no longer clears it: " << state;
}

TEST_P(EveryStage, HintsShowWhereItsSolutionPutsItsItems)
{
    const Stage& stage = GetParam();
    const auto document = DenGame::readStageDocument(support::readFile(stage.file));
    ASSERT_TRUE(document) << stage.label() << " cannot be loaded";
    DenGame::PlayScriptError error;
    const auto commands = DenGame::parsePlayScript(support::readFile(stage.solution()), error);
    ASSERT_TRUE(commands) << stage.label() << ": its solution, line " << error.line << ": " << error.message;
    EXPECT_FALSE(document->hints.empty()) << stage.label() << " has no hint steps";
    using brushtrail::stagecheck::Placement;
    std::vector<Placement> hinted;
    for (const DenGame::StageHintEntry& hint : document->hints)
        if (hint.item != 0)
            hinted.push_back({ hint.item, hint.row, hint.col });
    const std::vector<Placement> placed = brushtrail::stagecheck::solutionPlacements(*commands);
    EXPECT_EQ(hinted, placed) << stage.label() << ": the hints' items and cells, step by step, are not those "
                              << "its solution places";
}

TEST_P(EveryStage, WithItemsIsNotClearedByWalkingAlone)
{
    const Stage& stage = GetParam();
    const auto document = DenGame::readStageDocument(support::readFile(stage.file));
    ASSERT_TRUE(document) << stage.label() << " cannot be loaded";
    if (document->playerItems.empty())
        GTEST_SKIP() << stage.label() << " gives no items";
    const fs::path script = fs::path(BRUSHTRAIL_TEST_SCRATCH) / (stage.name + "_walk.txt");
    support::writeFile(script,
        "idle\ntap " + std::to_string(document->exit.row) + " " + std::to_string(document->exit.col) + "\nidle\n");
    const std::string state = lastState(play(stage, script).output);
    EXPECT_FALSE(cleared(state)) << stage.label() << " is cleared by walking to the exit: " << state;
}

// Ways round a stage's idea that players or testers found once (shortcuts/NAME_WHAT.txt, the
// stage's name then what the attempt tries): each must still end with the fox dead.
std::vector<fs::path> shortcuts(const Stage& stage)
{
    std::vector<fs::path> scripts;
    for (const auto& entry : fs::directory_iterator(BRUSHTRAIL_SHORTCUT_SOURCE))
        if (entry.path().filename().string().starts_with(stage.name + "_"))
            scripts.push_back(entry.path());
    std::sort(scripts.begin(), scripts.end());
    return scripts;
}

TEST_P(EveryStage, KnownShortcutsFail)
{
    const Stage& stage = GetParam();
    const std::vector<fs::path> scripts = shortcuts(stage);
    if (scripts.empty())
        GTEST_SKIP() << stage.label() << " has no known shortcuts";
    for (const fs::path& script : scripts) {
        const std::string state = lastState(play(stage, script, "--keep-going").output);
        EXPECT_NE(state.find(" result=died:"), std::string::npos)
            << stage.label() << " is not defeated by " << script.filename() << ": " << state;
    }
}

INSTANTIATE_TEST_SUITE_P(Data, EveryStage, testing::ValuesIn(allStages()),
    [](const testing::TestParamInfo<Stage>& param) { return param.param.name; });

// The stages of chapter 1 whose first clear wins a trophy, and its index.
struct TrophyStage {
    int level;
    int trophy;
};

class ClearingWinsATrophy : public testing::TestWithParam<TrophyStage> { };

TEST_P(ClearingWinsATrophy, WhenItsSolutionIsReplayed)
{
    const auto stages = allStages();
    const auto stage = std::find_if(stages.begin(), stages.end(),
        [](const Stage& s) { return s.chapter == 1 && s.level == GetParam().level; });
    if (stage == stages.end())
        GTEST_SKIP() << "stage 1-" << GetParam().level << " is not written yet";
    // A fresh install: the notice once, and the trophy stored as won and not yet seen.
    const std::string output = play(*stage, stage->solution(), "--dump-store").output;
    const std::vector<std::string> lines = support::lines(output);
    const std::string awarded = "trophy " + std::to_string(GetParam().trophy);
    const std::string stored = "store trophies" + std::to_string(GetParam().trophy + 1) + " 1";
    EXPECT_EQ(std::count(lines.begin(), lines.end(), awarded), 1)
        << stage->label() << " should award trophy " << GetParam().trophy << " once when cleared; "
        << lastState(output);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), stored), 1) << stage->label() << " stores no '" << stored
                                                                  << "'; " << lastState(output);
}

INSTANTIATE_TEST_SUITE_P(Chapter1, ClearingWinsATrophy,
    testing::Values(TrophyStage { 14, 0 }, TrophyStage { 22, 1 }, TrophyStage { 43, 4 }, TrophyStage { 59, 5 }),
    [](const testing::TestParamInfo<TrophyStage>& param) { return "stage1_" + std::to_string(param.param.level); });

} // namespace
