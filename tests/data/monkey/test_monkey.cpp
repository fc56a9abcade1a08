// The monkey on every stage: seeded random scripts played by the real game headless. A crash, a
// sanitizer report, a hang or an idle that times out fails with the stage and seed, and the
// script is kept to replay. One long run checks that memory does not grow as play goes on.
//   BRUSHTRAIL_MONKEY_SEEDS (default 2), BRUSHTRAIL_MONKEY_FIRST_SEED (1) and
//   BRUSHTRAIL_MONKEY_COMMANDS (60) widen the search; bench/soak/monkey.sh sets them.
#include "MonkeyScript.h"

#include "stage/StageReader.h"
#include "support/Command.h"
#include "support/Files.h"
#include "support/Fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <regex>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using support::shellQuoted;

// Wall-clock seconds a run may take before it counts as a hang.
constexpr int kHangSeconds = 300;

int setting(const char* name, int fallback)
{
    const char* value = std::getenv(name);
    return value && *value ? std::atoi(value) : fallback;
}

struct Stage {
    int chapter = 0;
    int level = 0;
    std::string name; // "stage1_3"
    fs::path file;
};

std::vector<Stage> allStages()
{
    std::vector<Stage> stages;
    const std::regex pattern(R"(stage([12])_([0-9]+)\.json)");
    for (const auto& entry : fs::directory_iterator(BRUSHTRAIL_STAGE_SOURCE)) {
        std::smatch match;
        const std::string fileName = entry.path().filename().string();
        if (std::regex_match(fileName, match, pattern))
            stages.push_back({ std::stoi(match[1]), std::stoi(match[2]), entry.path().stem().string(), entry.path() });
    }
    std::sort(stages.begin(), stages.end(), [](const Stage& a, const Stage& b) { return a.name < b.name; });
    return stages;
}

monkey::StageShape shapeOf(const Stage& stage)
{
    const auto document = DenGame::readStageDocument(support::readFile(stage.file));
    if (!document)
        return {};
    return { document->mapSize.row, document->mapSize.col, document->playerItems };
}

std::string playArguments(const Stage& stage, const fs::path& script)
{
    // Level 0 is the tutorial stage: it is played as a normal stage here.
    // Random commands often find nothing to act on (no item being placed, no button shown).
    return " --headless --keep-going --stage " + std::to_string(stage.chapter) + ":" + std::to_string(std::max(stage.level, 1))
        + " --stage-file " + shellQuoted(stage.file.string()) + " --play " + shellQuoted(script.string());
}

// What went wrong in a run, or "" when it played to its end cleanly.
std::string fault(const support::RunResult& run)
{
    for (const char* report : { "runtime error:", "AddressSanitizer", "LeakSanitizer", "UndefinedBehaviorSanitizer" })
        if (run.output.find(report) != std::string::npos)
            return std::string("a sanitizer report (") + report + ")";
    if (run.status == 124 || run.status == 137)
        return "a hang (no end after " + std::to_string(kHangSeconds) + " s)";
    if (run.status != 0)
        return run.status < 0 ? std::string("a crash") : "exit status " + std::to_string(run.status);
    if (run.output.find("idle timeout") != std::string::npos)
        return "an idle that timed out";
    const auto lines = support::lines(run.output);
    if (lines.empty() || !lines.back().starts_with("state "))
        return "no state line at the end";
    return {};
}

struct MonkeyRun {
    Stage stage;
    unsigned int seed = 0;
};

void PrintTo(const MonkeyRun& run, std::ostream* out)
{
    *out << run.stage.name << " seed " << run.seed;
}

std::vector<MonkeyRun> allRuns()
{
    std::vector<MonkeyRun> runs;
    const int seeds = setting("BRUSHTRAIL_MONKEY_SEEDS", 2);
    const int first = setting("BRUSHTRAIL_MONKEY_FIRST_SEED", 1);
    for (const Stage& stage : allStages())
        for (int seed = first; seed < first + seeds; ++seed)
            runs.push_back({ stage, static_cast<unsigned int>(seed) });
    return runs;
}

class Monkey : public testing::TestWithParam<MonkeyRun> { };

TEST_P(Monkey, PlaysWithoutCrashOrReportOrHang)
{
    const MonkeyRun& run = GetParam();
    monkey::ScriptOptions options;
    options.commands = setting("BRUSHTRAIL_MONKEY_COMMANDS", 60);
    const fs::path script = fs::path(BRUSHTRAIL_TEST_SCRATCH) / (run.stage.name + "_seed" + std::to_string(run.seed) + ".txt");
    support::writeFile(script, monkey::monkeyScript(run.seed, shapeOf(run.stage), options));
    const std::string command = shellQuoted(BRUSHTRAIL_GAME_EXE) + playArguments(run.stage, script);
    const support::RunResult result
        = support::runCommand("timeout -s KILL " + std::to_string(kHangSeconds) + " " + command);
    const std::string what = fault(result);
    if (what.empty()) {
        fs::remove(script);
        return;
    }
    const auto lines = support::lines(result.output);
    std::string tail;
    for (std::size_t i = lines.size() > 15 ? lines.size() - 15 : 0; i < lines.size(); ++i)
        tail += "\n  " + lines[i];
    ADD_FAILURE() << run.stage.name << " with monkey seed " << run.seed << ": " << what
                  << "\nreplay (the script is kept): " << command << "\nlast lines:" << tail;
}

INSTANTIATE_TEST_SUITE_P(Stages, Monkey, testing::ValuesIn(allRuns()),
    [](const testing::TestParamInfo<MonkeyRun>& param) { return param.param.stage.name + "_seed" + std::to_string(param.param.seed); });

// The resident memory of a process, in kilobytes; 0 once it has gone.
long residentKilobytes(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmRSS:"))
            return std::atol(line.c_str() + 6);
    return 0;
}

// A long run keeps its memory: the most it holds over the last fifth of the run is at most a
// little above the most it held over the middle fifth, once every picture and sound is loaded.
// Window size changes are left out: a run with hundreds of sizes still grows after 20,000
// commands (it levels off later), which is looked into on its own.
// It plays a pen whose exit cannot be reached and where nothing can kill the fox, so that the
// whole run stays on one stage (a clear or a failure would load the next scene's pictures late).
TEST(MonkeyMemory, ALongRunDoesNotGrow)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer holds freed memory back on purpose; the normal build measures this";
#endif
    const Stage stage { 1, 1, "monkey_pen", support::fixtureStage("monkey_pen.json") };
    monkey::ScriptOptions options;
    options.commands = setting("BRUSHTRAIL_MONKEY_LONG_COMMANDS", 20000);
    options.back = false;
    options.resize = false;
    const fs::path script = fs::path(BRUSHTRAIL_TEST_SCRATCH) / "long_run.txt";
    const fs::path output = fs::path(BRUSHTRAIL_TEST_SCRATCH) / "long_run.out";
    support::writeFile(script, monkey::monkeyScript(7, shapeOf(stage), options));

    const std::string command = "exec " + shellQuoted(BRUSHTRAIL_GAME_EXE) + playArguments(stage, script) + " > "
        + shellQuoted(output.string()) + " 2>&1";
    const char* argv[] = { "/bin/sh", "-c", command.c_str(), nullptr };
    pid_t child = 0;
    ASSERT_EQ(posix_spawn(&child, "/bin/sh", nullptr, nullptr, const_cast<char**>(argv), environ), 0);
    std::vector<long> samples;
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kHangSeconds);
    while (::waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            FAIL() << "the long run did not end in " << kHangSeconds << " s";
        }
        if (const long kilobytes = residentKilobytes(child))
            samples.push_back(kilobytes);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    const support::RunResult run { WIFEXITED(status) ? WEXITSTATUS(status) : -1, support::readFile(output) };
    ASSERT_EQ(fault(run), "") << "replay: " << command;
    ASSERT_GE(samples.size(), 20u) << "the run was too short to measure";
    const auto fifth = samples.size() / 5;
    const long early
        = *std::max_element(samples.begin() + static_cast<long>(2 * fifth), samples.begin() + static_cast<long>(3 * fifth));
    const long late = *std::max_element(samples.end() - static_cast<long>(fifth), samples.end());
    EXPECT_NE(run.output.find("result=playing"), std::string::npos) << "the run left the pen: " << command;
    EXPECT_LE(late, early + early / 10 + 4096) << "resident memory grew from " << early << " kB to " << late
                                                << " kB over " << options.commands << " commands on " << stage.name;
    fs::remove(script);
    fs::remove(output);
}

} // namespace
