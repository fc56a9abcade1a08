// A field object placed by a position on the field (walls, decorations, wall traps) instead of
// by a cell.
#pragma once

#include "stage/GObject.h"

namespace DenGame {

class GFieldObject : public GObject {
public:
    // Offset in points from the grid's starting position (x right, y down), as the stage file
    // gives it; for wall traps the field replaces it with the trap's place on the field.
    virtual void getFieldPosition(int& x, int& y) const
    {
        x = m_fieldX;
        y = m_fieldY;
    }
    virtual void setFieldPosition(int x, int y)
    {
        m_fieldX = x;
        m_fieldY = y;
    }

protected:
    GFieldObject() = default;

private:
    int m_fieldX = 0;
    int m_fieldY = 0;
};

} // namespace DenGame
