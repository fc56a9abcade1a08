// A grid coordinate on the stage: row and column, -1 when unset.
#pragma once

#include <cstdlib>

namespace DenGame {

class MRowcol {
public:
    MRowcol() = default;
    MRowcol(int row_, int col_)
        : row(row_)
        , col(col_)
    {
    }
    virtual ~MRowcol() = default;
    MRowcol(const MRowcol&) = default;
    MRowcol& operator=(const MRowcol&) = default;

    // True when both fields are set (0 or more).
    [[nodiscard]] bool isValid() const { return row >= 0 && col >= 0; }
    [[nodiscard]] bool isEqual(int row_, int col_) const { return row == row_ && col == col_; }
    [[nodiscard]] bool isEqual(const MRowcol& other) const { return isEqual(other.row, other.col); }
    bool operator==(const MRowcol& other) const { return isEqual(other); }

    void setRowcol(int row_, int col_)
    {
        row = row_;
        col = col_;
    }
    void setRowcol(const MRowcol& other) { setRowcol(other.row, other.col); }

    // Steps between two cells on one row or one column: the row distance when the rows differ,
    // else the column distance.
    [[nodiscard]] int diff(const MRowcol& other) const
    {
        if (row != other.row)
            return std::abs(row - other.row);
        return std::abs(col - other.col);
    }
    // The step from `other` to this cell.
    void diff(const MRowcol& other, int& dRow, int& dCol) const
    {
        dRow = row - other.row;
        dCol = col - other.col;
    }

    int row = -1;
    int col = -1;
};

} // namespace DenGame
