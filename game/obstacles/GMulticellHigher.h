// An upper object covering several cells: the treasure altar (1100).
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

protected:
    GMulticellHigher() = default;

private:
    MRowcol m_size;
};

} // namespace DenGame
