// Items placed beside the fox: the cells they may go to and dragging them there.
#include "items/GItemShortRange.h"

#include "app/GGlobals.h"
#include "field/GBaseField.h"
#include "fox/GFox.h"
#include "stage/GStageInfoCenter.h"

#include <cstdlib>

namespace DenGame {

// The base method decides whether the touch belongs to this item. Its answer is returned rather
// than the move's, so dragging over a cell that refuses the item still counts as taken.
bool GItemShortRange::touchMoved(const engine::Touch& touch)
{
    const bool taken = GItem::touchMoved(touch);
    if (taken)
        moveItem(touch);
    return taken;
}

bool GItemShortRange::moveItem(const engine::Touch& touch)
{
    const GBaseField* board = field();
    if (!board)
        return false;
    const engine::Vec2 point = board->convertToNodeSpace(touch.location) + getCorrectedMoveBy();
    return dragTo(
        point, [this](int row, int col) { return isAllowedBesideFox(row, col); }, true);
}

void GItemShortRange::foxAction()
{
    if (g_fox)
        g_fox->stand();
}

// The grid check must precede both the laser check and getMapData. The two distances must add up
// to exactly 1: with the fox at (3, 4), cell (3, 5) gives 1 and goes on to the cell rule, while
// the diagonal (4, 5) gives 2 and the fox's own cell 0, so both are refused.
bool GItemShortRange::isAllowedBesideFox(int row, int col)
{
    const GStageInfoCenter& center = *GStageInfoCenter::getInstance();
    if (!g_fox || !center.isVerifyPosition(row, col) || center.isCollisionLaser(row, col))
        return false;
    const MRowcol fox = g_fox->getCurrentRowcol();
    const int dRow = std::abs(row - fox.row);
    const int dCol = std::abs(col - fox.col);
    if (dRow + dCol != 1)
        return false;
    const MCellData cell = center.getMapData(row, col);
    return isEnablePlace(cell.lowObject, cell.highObject);
}

std::vector<unsigned int> GItemShortRange::allowedCells()
{
    std::vector<unsigned int> cells;
    if (!g_fox)
        return cells;
    const MRowcol fox = g_fox->getCurrentRowcol();
    const int cols = GStageInfoCenter::getInstance()->getMapSize().col;
    static constexpr int kNeighbours[4][2] = { { 1, 0 }, { 0, 1 }, { 0, -1 }, { -1, 0 } };
    for (const auto& step : kNeighbours) {
        const int row = fox.row + step[0];
        const int col = fox.col + step[1];
        // Cells off the grid are refused before the index is made, so a negative row or column is
        // never cast to unsigned. With 10 columns and the fox at (2, 3), the neighbour (3, 3) is
        // stored as 33.
        if (isAllowedBesideFox(row, col))
            cells.push_back(static_cast<unsigned int>(row * cols + col));
    }
    return cells;
}

MRowcol GItemShortRange::confirmableCell()
{
    const engine::Vec2 at = position();
    int row = 0;
    int col = 0;
    if (GStageInfoCenter::getInstance()->hitTest(at.x, at.y, row, col) && isAllowedBesideFox(row, col))
        return { row, col };
    // The buttons are taken down before they are shown again with the confirm tag, and the item
    // keeps its position.
    changeColor(kRefusedColor);
    hideFunctionButtons();
    showFunctionButtons(kFunctionConfirm);
    return {};
}

void GItemShortRange::onEnter()
{
    GItem::onEnter();
    GBaseField* board = field();
    if (!board || isPlace())
        return;
    const std::vector<unsigned int> cells = allowedCells();
    board->showEnablePlace(true, &cells);
}

} // namespace DenGame
