// Items steered anywhere on the grid: the cells they may act over.
#include "items/GItemLongRange.h"

#include "app/GGlobals.h"
#include "field/GBaseField.h"
#include "fox/GFox.h"
#include "stage/GStageInfoCenter.h"

#include <vector>

namespace DenGame {

// Marks the cells an unplaced item may act over: on entering the field, onEnter asks
// isEnableActionPlace about each map cell and hands the accepted ones to the field. The base
// refuses every cell, so a derived item must override that test.
void GItemLongRange::foxAction()
{
    if (g_fox)
        g_fox->stand();
}

bool GItemLongRange::isEnableActionPlace(GObject*, GObject*)
{
    return false;
}

void GItemLongRange::onEnter()
{
    GItem::onEnter();
    GBaseField* board = field();
    if (!board || isPlace())
        return;
    const GStageInfoCenter& center = *GStageInfoCenter::getInstance();
    const MRowcol size = center.getMapSize();
    std::vector<unsigned int> cells;
    for (int row = 0; row < size.row; ++row) {
        for (int col = 0; col < size.col; ++col) {
            const MCellData cell = center.getMapData(row, col);
            // Cells are numbered row by row: with 8 columns, row 2 and column 3 give 19.
            if (isEnableActionPlace(cell.lowObject, cell.highObject))
                cells.push_back(static_cast<unsigned int>(row * size.col + col));
        }
    }
    board->showEnablePlace(true, &cells);
}

} // namespace DenGame
