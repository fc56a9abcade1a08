// Test helper: running a shell command line and reading what it printed, line by line.
#pragma once

#include <cstdio>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace support {

struct RunResult {
    // The exit status, or -1 when the program did not exit normally.
    int status = -1;
    // Standard output and standard error together.
    std::string output;
};

inline std::string shellQuoted(const std::string& word)
{
    return "'" + word + "'";
}

// Runs a shell command line, collecting what it prints.
inline RunResult runCommand(const std::string& commandLine)
{
    RunResult result;
    FILE* pipe = popen((commandLine + " 2>&1").c_str(), "r");
    if (!pipe)
        return result;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        result.output.append(buffer, n);
    const int status = pclose(pipe);
    if (status != -1 && WIFEXITED(status))
        result.status = WEXITSTATUS(status);
    return result;
}

// The lines of a text, without their line ends.
inline std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> result;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        result.push_back(line);
    return result;
}

// The last of the lines that starts with `prefix`; "(no line PREFIX)" when none does.
inline std::string lastLine(const std::vector<std::string>& lines, const std::string& prefix)
{
    for (auto it = lines.rbegin(); it != lines.rend(); ++it)
        if (it->starts_with(prefix))
            return *it;
    return "(no line " + prefix + ")";
}

} // namespace support
