// The figures of a stage file and of its solution script.
#include "StageStats.h"

#include "stage/ObjectCodes.h"

#include <algorithm>
#include <array>
#include <map>
#include <set>

namespace brushtrail::stagecheck {
namespace {

namespace code = DenGame::ObjectCode;

// Turns a loaded stage and a parsed solution script into plain figures and short text for the
// stats table. The name tables pair object codes with words: stageFigures gathers the codes on the
// board into a set and walks the mechanics table to name them, and describeItems looks up item
// names. solutionFigures counts the moves itself but takes its items from solutionPlacements, so a
// cancelled item is left out in both places. Nothing is kept between calls.
struct Name {
    unsigned int code;
    const char* name;
};

// Everything a board can hold beyond plain floors, in the order the stats list it.
constexpr std::array kMechanics {
    Name { code::kLowerHole, "hole" },
    Name { code::kObstacleRocks, "rocks" },
    Name { code::kObstacleWoodbox, "box" },
    Name { code::kObstacleWoodBranch, "branch" },
    Name { code::kObstacleBomb, "keg" },
    Name { code::kObstacleMetalBlock, "metal" },
    Name { code::kObstaclePillar, "pillar" },
    Name { code::kObstacleDecoration, "wood" },
    Name { code::kObstacleStoneBlock, "stone-block" },
    Name { code::kLowerIce, "ice" },
    Name { code::kLowerSwitch, "switch" },
    Name { code::kLowerTeleport, "teleport" },
    Name { code::kTrapLaserHole, "laser-hole" },
    Name { code::kObstacleLaserLinker, "linker" },
    Name { code::kObstaclePrism, "prism" },
    Name { code::kTrapArrowHole, "arrows" },
    Name { code::kLowerFlame, "flame" },
    Name { code::kFieldItemFirst, "speed-chest" },
    Name { code::kFieldItemFirst + 1, "ghost-chest" },
    Name { code::kFieldItemLast, "dynamite-chest" },
    Name { code::kTreasureAltar, "altar" },
};

// The order here does not affect the output, because describeItems lists by code. A code without
// an entry is printed as its number.
constexpr std::array kItems {
    Name { code::kItemDynamiteSmall, "dynamite" },
    Name { code::kItemDynamiteBig, "big-dynamite" },
    Name { code::kItemIcetank, "ice-tank" },
    Name { code::kItemAirMattress, "mattress" },
    Name { code::kItemDrone, "drone" },
    Name { code::kItemDigger, "jackhammer" },
    Name { code::kItemAirBlocker, "blocker" },
    Name { code::kItemPrism, "prism" },
};

} // namespace

StageFigures stageFigures(const DenGame::StageDocument& stage)
{
    StageFigures figures;
    figures.rows = stage.mapSize.row;
    figures.cols = stage.mapSize.col;
    figures.items = stage.playerItems;
    // A set, so a mechanic is named once however often it occurs on the board.
    std::set<unsigned int> present;
    for (const DenGame::StageCell& cell : stage.cells) {
        // A cell without a floor is skipped whole, including anything recorded above it.
        if (!cell.hasLow)
            continue;
        ++figures.floorCells;
        present.insert(cell.low.code);
        if (cell.hasHigh)
            present.insert(cell.high.code);
    }
    // Traps are stored apart from the cells, so their codes have to be added before the names are
    // looked up.
    for (const DenGame::StageFieldObject& trap : stage.traps)
        present.insert(trap.obj.code);
    // Walking the table rather than the set gives its fixed order: a board with three rocks and
    // one hole lists "hole", then "rocks". Codes without an entry are dropped silently.
    for (const Name& mechanic : kMechanics)
        if (present.contains(mechanic.code))
            figures.mechanics.emplace_back(mechanic.name);
    return figures;
}

// An item picked, dragged and then cancelled counts as three moves but adds nothing to the items
// used.
SolutionFigures solutionFigures(const std::vector<DenGame::PlayCommand>& commands)
{
    SolutionFigures figures;
    using Kind = DenGame::PlayCommandKind;
    // Waiting, panning, zooming, the hints and the window are not moves.
    for (const DenGame::PlayCommand& command : commands)
        if (command.kind == Kind::Tap || command.kind == Kind::Item || command.kind == Kind::Place
            || command.kind == Kind::Select || command.kind == Kind::Button)
            ++figures.moves;
    for (const Placement& placement : solutionPlacements(commands))
        figures.itemsUsed.push_back(placement.code);
    return figures;
}

std::vector<Placement> solutionPlacements(const std::vector<DenGame::PlayCommand>& commands)
{
    using Kind = DenGame::PlayCommandKind;
    // For item 5, place 1 2, place 3 4 and a button other than 1, the result is code 5 at row 3,
    // column 4, since a later drag overwrites the cell.
    std::vector<Placement> placements;
    // Whether the last placement is the item now being placed (picked and not yet confirmed).
    bool placing = false;
    for (const DenGame::PlayCommand& command : commands) {
        if (command.kind == Kind::Item) {
            // An item picked while another is still unconfirmed leaves the earlier one in the list
            // and becomes the one that later commands act on.
            placements.push_back({ static_cast<unsigned int>(command.number), -1, -1 });
            placing = true;
        } else if (command.kind == Kind::Place && placing) {
            // The flag guarantees that the list is not empty here: it is set right after an item
            // is added and cleared when one is removed.
            placements.back().row = command.row;
            placements.back().col = command.col;
        } else if (command.kind == Kind::Button && placing) {
            // Button 1 withdraws the item; any other button keeps it. Both end the placing, so
            // later drags and buttons change nothing until the next pick. A script that ends
            // before a button keeps its last item.
            if (command.number == 1)
                placements.pop_back();
            placing = false;
        }
    }
    return placements;
}

// The counts are gathered first, so equal codes merge wherever they stand: dynamite, ice-tank,
// dynamite counts dynamite twice and prints it as "dynamite x2". A single item gets no count.
std::string describeItems(const std::vector<unsigned int>& codes)
{
    // Counted per code, listed in the order of the item codes.
    std::map<unsigned int, int> counts;
    for (const unsigned int c : codes)
        ++counts[c];
    std::string text;
    for (const auto& [c, count] : counts) {
        const auto known = std::find_if(kItems.begin(), kItems.end(), [c](const Name& n) { return n.code == c; });
        if (!text.empty())
            text += ", ";
        text += known != kItems.end() ? known->name : std::to_string(c);
        if (count > 1)
            text += " x" + std::to_string(count);
    }
    return text.empty() ? "-" : text;
}

} // namespace brushtrail::stagecheck
