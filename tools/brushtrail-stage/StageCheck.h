// The stage checker: reads stage files with the game's own stage reader and prints every problem
// with its place in the document.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace brushtrail::stagecheck {

struct FileReport {
    bool loadable = false;
    // "error: <place>: <message>" for what makes the stage unloadable, "warning: ..." for what the
    // game leaves out.
    std::vector<std::string> lines;
};

// The report for one stage file's text.
[[nodiscard]] FileReport checkStageText(std::string_view json);

// The command line. "stats [--solutions DIR] FILE [--solution SCRIPT]..." prints a Markdown
// table with one row per stage file (its stars on the chapter map when it is named stageC_L,
// size, floor cells, items given, mechanics, and with a
// solution its moves and the items it uses); returns 1 when a file cannot be read or loaded.
// "check [--strict] FILE..." prints "FILE: <line>" for every problem and "FILE: ok",
// "FILE: unloadable" or (with --strict, for a file with warnings) "FILE: warnings fail under
// --strict" for each file. Returns 0 when every stage passes, 1 when any does not, 2 for a bad
// command line (usage on `err`).
int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace brushtrail::stagecheck
