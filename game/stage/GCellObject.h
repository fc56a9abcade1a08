// A field object bound to one grid cell (for a multi-cell object, the top corner of its block).
#pragma once

#include "stage/GObject.h"
#include "stage/MRowcol.h"

namespace DenGame {

class GCellObject : public GObject {
public:
    // Places the object on screen at the cell.
    virtual void setMapPosition(int row, int col) = 0;

    // The cell the object stands on; (-1, -1) until set.
    [[nodiscard]] const MRowcol& getCurrentRowcol() const { return m_currentRowcol; }
    void setCurrentRowcol(int row, int col) { m_currentRowcol.setRowcol(row, col); }
    void setCurrentRowcol(const MRowcol& cell) { m_currentRowcol.setRowcol(cell); }

protected:
    GCellObject() = default;

private:
    MRowcol m_currentRowcol;
};

} // namespace DenGame
