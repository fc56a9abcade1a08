// The stage checker's figures of a stage and of its solution: what the board holds and gives,
// and how long the solution is, so that a chapter's table shows whether difficulty rises.
#pragma once

#include "app/HeadlessPlayerScript.h"
#include "stage/StageDocument.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brushtrail::stagecheck {

struct StageFigures {
    int rows = 0;
    int cols = 0;
    // Cells that have a floor.
    int floorCells = 0;
    // The player's items, one code per item, in file order.
    std::vector<unsigned int> items;
    // What the board is made of beyond plain floors, in a fixed order: "hole", "rocks", "keg", ...
    std::vector<std::string> mechanics;
};

struct SolutionFigures {
    // The player's actions: taps on cells, item picks, placements, selections and buttons.
    int moves = 0;
    // The item codes the solution takes from the panel, in order.
    std::vector<unsigned int> itemsUsed;
};

// One item that a solution puts on the board: the code it takes from the panel and the cell it
// drags it to (for the drone, the cell it flies to).
struct Placement {
    unsigned int code = 0;
    int row = -1;
    int col = -1;
    bool operator==(const Placement&) const = default;
};

[[nodiscard]] StageFigures stageFigures(const DenGame::StageDocument& stage);
// The items a script places, in order: each `item CODE` with the last `place R C` after it;
// an item cancelled (`button 1`) before it is confirmed is left out, one taken but never
// dragged keeps the cell (-1, -1).
[[nodiscard]] std::vector<Placement> solutionPlacements(const std::vector<DenGame::PlayCommand>& commands);
[[nodiscard]] SolutionFigures solutionFigures(const std::vector<DenGame::PlayCommand>& commands);

// "dynamite x2, ice-tank", or "-" for none.
[[nodiscard]] std::string describeItems(const std::vector<unsigned int>& codes);

} // namespace brushtrail::stagecheck
