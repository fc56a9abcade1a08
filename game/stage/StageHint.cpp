// Hint steps: an ordered list of markers.
#include "stage/StageHint.h"

#include <algorithm>

namespace DenGame {

StageHintGroup::StageHintGroup(int groupId, int row, int col, unsigned int item)
    : m_groupId(groupId)
{
    // Going through addHint means that a group starts with one marker, never empty.
    addHint(row, col, item);
}

void StageHintGroup::addHint(int row, int col, unsigned int item)
{
    m_hints.push_back(engine::makeRef<StageHint>(row, col, item));
}

void StageHintGroup::removeHint(int row, int col)
{
    // Both row and column must match; the item is not compared.
    const auto found = std::find_if(m_hints.begin(), m_hints.end(),
        [&](const engine::Ref<StageHint>& hint) { return hint->getRow() == row && hint->getCol() == col; });
    // Erasing end() is undefined, so a cell without a marker must skip the call.
    if (found != m_hints.end())
        m_hints.erase(found);
}

} // namespace DenGame
