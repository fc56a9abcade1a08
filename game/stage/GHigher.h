// An upper object of a cell: obstacles, placed items, pickups and multi-cell objects.
// An object can leave the field at any moment (a floor sinks under it, a blast clears it): it is
// removed with cleanup, so one that holds something (an action of the field it raised, a floor it
// presses) lets it go in its onExit.
#pragma once

#include "stage/GCellObject.h"

namespace DenGame {

class GHigher : public GCellObject {
public:
    // Stands on the cell: on its bottom vertex when anchored at the bottom edge, else its centre.
    void setMapPosition(int row, int col) override;
    // Whether the fox may step onto the cell: it must lie inside the grid and have a floor, and
    // any upper object there must be passable.
    [[nodiscard]] virtual bool isEnableEntry(int row, int col);
    // Whether the fox may share the cell with this object. No by default.
    [[nodiscard]] virtual bool isPassable();
    // Whether a field-layer point hits the object's picture. No by default.
    [[nodiscard]] virtual bool isContainPoint(float x, float y);
    // A copy of the picture for effects; null by default (no copy).
    [[nodiscard]] virtual engine::Ref<engine::Sprite> cloneSprite();
    // The position raised by 64 points: the cell centre for a bottom-anchored object.
    [[nodiscard]] virtual engine::Vec2 getCenterPosition();
    // The cell under getCenterPosition(); false (out unchanged) outside the grid.
    virtual bool getCenterRowcol(MRowcol& out);
    // A blast from the neighbouring cell (dRow, dCol away); nothing by default.
    virtual void shockwave(GObject* source, int dRow, int dCol, bool big);
    // Carried by a teleport: blasts pass the object by until it has arrived.
    [[nodiscard]] bool isInTransit() const { return m_inTransit; }
    void setInTransit(bool inTransit) { m_inTransit = inTransit; }

protected:
    GHigher() = default;
    // A sprite with this object's current frame, anchor and position.
    [[nodiscard]] engine::Ref<engine::Sprite> copyOfPicture() const;

private:
    bool m_inTransit = false;
};

} // namespace DenGame
