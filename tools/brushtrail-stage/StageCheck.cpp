// The stage checker's report and command line.
#include "StageCheck.h"

#include "stage/StageReader.h"

#include <fstream>
#include <ostream>
#include <sstream>

namespace brushtrail::stagecheck {
namespace {

constexpr const char* kUsage = "usage: brushtrail-stage check FILE...\n"
                               "Checks stage files; exits non-zero when any of them cannot be loaded.\n";

std::string describe(const DenGame::StageProblem& problem)
{
    std::string line = problem.severity == DenGame::StageProblem::Severity::Unloadable ? "error: " : "warning: ";
    if (!problem.place.empty())
        line += problem.place + ": ";
    return line + problem.message;
}

bool readFile(const std::string& path, std::string& text)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return !in.bad();
}

} // namespace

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
    if (args.size() < 2 || args[0] != "check") {
        err << kUsage;
        return 2;
    }
    bool allLoad = true;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& path = args[i];
        std::string text;
        FileReport report;
        if (readFile(path, text))
            report = checkStageText(text);
        else
            report.lines.push_back("error: cannot read the file");
        for (const auto& line : report.lines)
            out << path << ": " << line << '\n';
        out << path << ": " << (report.loadable ? "ok" : "unloadable") << '\n';
        allLoad = allLoad && report.loadable;
    }
    return allLoad ? 0 : 1;
}

} // namespace brushtrail::stagecheck
