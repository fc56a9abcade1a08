// Hint records of a stage: one marker (an item's place or the fox's) and a numbered hint step.
#pragma once

#include "engine/core/Ref.h"

#include <vector>

namespace DenGame {

class StageHint : public engine::RefCounted {
public:
    // `item` is an item code 1001-1008 to be placed at the cell, or 0 for the fox's place.
    StageHint(int row, int col, unsigned int item)
        : m_row(row)
        , m_col(col)
        , m_item(item)
    {
    }

    [[nodiscard]] int getRow() const { return m_row; }
    [[nodiscard]] int getCol() const { return m_col; }
    [[nodiscard]] unsigned int getItem() const { return m_item; }

private:
    int m_row;
    int m_col;
    unsigned int m_item;
};

class StageHintGroup : public engine::RefCounted {
public:
    // A step (1 to 4) with its first marker.
    StageHintGroup(int groupId, int row, int col, unsigned int item);

    [[nodiscard]] int getGroupId() const { return m_groupId; }
    // The markers in file order.
    [[nodiscard]] const std::vector<engine::Ref<StageHint>>& getHints() const { return m_hints; }

    void addHint(int row, int col, unsigned int item);
    // Removes the first marker at that cell; nothing when there is none.
    void removeHint(int row, int col);

private:
    int m_groupId;
    std::vector<engine::Ref<StageHint>> m_hints;
};

} // namespace DenGame
