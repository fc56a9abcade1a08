// The stage checker's report and command line.
#include "StageCheck.h"

#include "StageStats.h"
#include "map/GMapScene.h"
#include "stage/StageReader.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <regex>
#include <sstream>

namespace brushtrail::stagecheck {
namespace {

// Checks stage files or tabulates them, depending on the first argument. Both commands read each
// file whole and hand its text to the game's stage reader; one prints the problems it reports, the
// other turns the loaded stage and an optional solution script into a table row. A file that fails
// does not stop the run: the remaining files are still handled, and the failure shows in the exit
// code as 1. A bad command line gives 2 and the usage text before any file is opened.
constexpr const char* kUsage
    = "usage: brushtrail-stage check [--strict] FILE...\n"
      "       brushtrail-stage stats [--solutions DIR] FILE [--solution SCRIPT]...\n"
      "check: reports every problem of the stage files; exits non-zero when any cannot be loaded\n"
      "       (with --strict also when any has a warning).\n"
      "stats: a table of each stage's stars on the map, size, items and mechanics and, with its\n"
      "       solution (the SCRIPT after the FILE, or DIR/NAME.txt for the file NAME.json),\n"
      "       the solution's moves and the items it uses.\n";

// Any severity other than Unloadable becomes a warning. A problem without a place leaves that
// piece out, giving "error: message" rather than "error: place: message".
std::string describe(const DenGame::StageProblem& problem)
{
    std::string line = problem.severity == DenGame::StageProblem::Severity::Unloadable ? "error: " : "warning: ";
    if (!problem.place.empty())
        line += problem.place + ": ";
    return line + problem.message;
}

bool readFile(const std::string& path, std::string& text)
{
    // Binary mode keeps the bytes as they are stored, with no translation of line ends.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream buffer;
    // For an empty file this sets the fail flag on the buffer, not on the input stream, so an
    // empty file counts as read and gives an empty text.
    buffer << in.rdbuf();
    text = buffer.str();
    return !in.bad();
}

struct StatsRequest {
    std::string stage;
    std::string solution; // empty: none
};

// The stats command's files, or empty for a bad command line.
std::optional<std::vector<StatsRequest>> statsRequests(const std::vector<std::string>& args)
{
    std::vector<StatsRequest> requests;
    std::string solutionsFolder;
    // Starts at 1 because args[0] is the command word itself.
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--solutions" || arg == "--solution") {
            // Each option needs a value after it, and --solution also needs a stage before it,
            // since it belongs to the latest one. With "a.json b.json --solution x.txt" the script
            // goes to b.json only.
            if (i + 1 == args.size() || (arg == "--solution" && requests.empty()))
                return std::nullopt;
            // The folder is only noted here and applied after the loop, so --solutions may stand
            // before or after the files it serves. Taking the value with ++i keeps it from being
            // read as a stage file.
            if (arg == "--solutions")
                solutionsFolder = args[++i];
            else
                requests.back().solution = args[++i];
            continue;
        }
        requests.push_back({ arg, {} });
    }
    if (requests.empty())
        return std::nullopt;
    if (!solutionsFolder.empty())
        for (StatsRequest& request : requests) {
            // Only the folder and the last extension are dropped: "stages/stage1_7.json" with the
            // folder "sol" looks for "sol/stage1_7.txt".
            const std::filesystem::path script
                = std::filesystem::path(solutionsFolder) / std::filesystem::path(request.stage).stem().concat(".txt");
            // A script named on the command line wins over the folder. One missing from the folder
            // is no error, and the row shows dashes; a named script that cannot be read fails the
            // row.
            if (request.solution.empty() && std::filesystem::exists(script))
                request.solution = script.string();
        }
    return requests;
}

// One row of the stats table; false (and a line on `err`) when the stage or its solution
// cannot be read.
bool writeStatsRow(const StatsRequest& request, std::ostream& out, std::ostream& err)
{
    // All reading and parsing comes before the first write to the table, so a failed stage leaves
    // no partial row.
    std::string text;
    if (!readFile(request.stage, text)) {
        err << request.stage << ": error: cannot read the file\n";
        return false;
    }
    const auto stage = DenGame::readStageDocument(text);
    if (!stage) {
        err << request.stage << ": error: the stage cannot be loaded (see brushtrail-stage check)\n";
        return false;
    }
    // Stays empty when there is no script, which prints "-"; a script without moves prints "0".
    std::optional<SolutionFigures> solution;
    if (!request.solution.empty()) {
        std::string script;
        DenGame::PlayScriptError error;
        if (!readFile(request.solution, script)) {
            err << request.solution << ": error: cannot read the file\n";
            return false;
        }
        const auto commands = DenGame::parsePlayScript(script, error);
        if (!commands) {
            err << request.solution << ":" << error.line << ": error: " << error.message << "\n";
            return false;
        }
        solution = solutionFigures(*commands);
    }
    // The map's stars for a file named after its chapter and level, "stage1_7.json".
    std::string stars = "-";
    // Kept in a variable because the match results point into this string and are read after the
    // match.
    const std::string name = std::filesystem::path(request.stage).stem().string();
    std::smatch level;
    // The whole name must match, so "stage1_7" gives chapter 1 and level 7, while "stage3_1" and
    // "stage1_7b" keep the dash. So does a count of zero or less.
    if (std::regex_match(name, level, std::regex(R"(stage([12])_([0-9]+))")))
        if (const int count = DenGame::GMapScene::getStars(std::stoi(level[1]), std::stoi(level[2])); count > 0)
            stars = std::to_string(count);
    const StageFigures figures = stageFigures(*stage);
    std::string mechanics;
    for (const std::string& mechanic : figures.mechanics)
        mechanics += (mechanics.empty() ? "" : ", ") + mechanic;
    // The eight cells follow the order of the header that runStats prints; change both together.
    out << "| " << name << " | " << stars << " | " << figures.rows << " x "
        << figures.cols << " | " << figures.floorCells << " | " << describeItems(figures.items) << " | "
        << (mechanics.empty() ? "-" : mechanics) << " | " << (solution ? std::to_string(solution->moves) : "-")
        << " | " << (solution ? describeItems(solution->itemsUsed) : "-") << " |\n";
    return true;
}

int runStats(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    const auto requests = statsRequests(args);
    if (!requests) {
        err << kUsage;
        return 2;
    }
    out << "| stage | stars | size | cells | items | mechanics | moves | items used |\n"
        << "|---|---|---|---|---|---|---|---|\n";
    bool allRead = true;
    // The call stands before the && so that it still runs after an earlier failure; the other way
    // round, the first bad stage would end the table.
    for (const StatsRequest& request : *requests)
        allRead = writeStatsRow(request, out, err) && allRead;
    return allRead ? 0 : 1;
}

} // namespace

// Whether the stage loads is decided by the reader returning a document, not by the list of
// problems, so a stage that loads can still carry warning lines.
FileReport checkStageText(std::string_view json)
{
    std::vector<DenGame::StageProblem> problems;
    FileReport report;
    report.loadable = DenGame::readStageDocument(json, &problems).has_value();
    for (const auto& problem : problems)
        report.lines.push_back(describe(problem));
    return report;
}

int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    // "stats" with no further argument fails this test and ends in the usage branch below.
    if (args.size() >= 2 && args[0] == "stats")
        return runStats(args, out, err);
    if (args.size() < 2 || args[0] != "check") {
        err << kUsage;
        return 2;
    }
    // The option counts only directly after "check"; anywhere later it is taken as a file name.
    const bool strict = args[1] == "--strict";
    if (strict && args.size() < 3) {
        err << kUsage;
        return 2;
    }
    bool allPass = true;
    for (std::size_t i = strict ? 2 : 1; i < args.size(); ++i) {
        const std::string& path = args[i];
        std::string text;
        // A fresh report is not loadable, so a file that cannot be read is summed up as
        // "unloadable" without further work.
        FileReport report;
        if (readFile(path, text))
            report = checkStageText(text);
        else
            report.lines.push_back("error: cannot read the file");
        for (const auto& line : report.lines)
            out << path << ": " << line << '\n';
        // A loadable file with two warnings prints both and then "ok"; under --strict it prints
        // both and fails.
        const bool passes = report.loadable && !(strict && !report.lines.empty());
        out << path << ": " << (!report.loadable ? "unloadable" : passes ? "ok" : "warnings fail under --strict") << '\n';
        allPass = allPass && passes;
    }
    return allPass ? 0 : 1;
}

} // namespace brushtrail::stagecheck
