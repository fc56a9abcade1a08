// An upper object covering several cells: the treasure altar (1100), with the crystal it keeps.
#pragma once

#include "stage/GHigher.h"

namespace DenGame {

class GMulticellHigher : public GHigher {
public:
    // Null when the frame does not exist.
    static engine::Ref<GMulticellHigher> create(const std::string& frameName)
    {
        return withFrame(new GMulticellHigher, frameName, kAnchorMiddleTop);
    }

    // Footprint in cells: rows in row, columns in col.
    [[nodiscard]] const MRowcol& getSize() const { return m_size; }
    void setSize(int rows, int cols) { m_size.setRowcol(rows, cols); }

    // Its top stands 64 points above the centre of its anchor cell (the top corner of its block).
    void setMapPosition(int row, int col) override;

    // Tag of the altar's crystal on the field.
    static constexpr int kTreasureTag = 500;
    // Puts the crystal over the altar, floating, with its shadow on the altar.
    void onEnter() override;
    // Sends the crystal to float over cell (row, col) in 2.5 s; its shadow goes.
    void treasureMoveToEntrance(int row, int col);

protected:
    GMulticellHigher() = default;

private:
    MRowcol m_size;
};

} // namespace DenGame
