// Reads a stage file's JSON text into a checked StageDocument. This is the one place where stage
// files are validated: the loader builds only what passes here, and the stage checker tool
// prints the problems found here.
#pragma once

#include "stage/StageDocument.h"

#include <optional>
#include <string_view>
#include <vector>

namespace DenGame {

// The document, or empty when the stage is unloadable (bad JSON, a required key missing, a value
// of the wrong type, an array too short, a grid size or entrance or exit out of bounds). When
// `problems` is given, every problem found is appended to it, the unloadable ones and the values
// that the game leaves out (unknown codes, links or multi-cell objects that leave the grid, ...).
[[nodiscard]] std::optional<StageDocument> readStageDocument(
    std::string_view json, std::vector<StageProblem>* problems = nullptr);

} // namespace DenGame
