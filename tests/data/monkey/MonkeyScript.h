// The monkey: seeded random headless player scripts that do what a careless player does to a
// stage: taps on and off the board, drags, pinches, item picks and placements, buttons, waits
// and idles. The same seed and stage always give the same script.
#pragma once

#include <string>
#include <vector>

namespace monkey {

struct StageShape {
    int rows = 1;
    int cols = 1;
    // The item codes the stage gives (for item and select commands).
    std::vector<unsigned int> items;
};

struct ScriptOptions {
    int commands = 80;
    // The back key opens the quit dialog, whose OK ends the game: left out of long runs.
    bool back = true;
    // Window size changes.
    bool resize = true;
};

// One command a line, each ending in '\n'. Commands the headless player does not know (an
// older or newer build) are never written: the monkey asks the script reader which it takes.
[[nodiscard]] std::string monkeyScript(unsigned int seed, const StageShape& stage, const ScriptOptions& options);

} // namespace monkey
