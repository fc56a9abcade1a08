// A laser hole (752) in a back wall: the source of the laser network. It shoots one beam from
// the wall along the row (left wall, type 1) or the column (right wall, type 2) in front of it
// to the first linker or prism there, and makes it again whenever the network may allow it.
#pragma once

#include "engine/event/EventListener.h"
#include "lasers/GLaser.h"
#include "stage/GWallTrap.h"

namespace DenGame {

class GWallTrapLaserHole : public GWallTrap, public GLaser {
public:
    // Null when the frame does not exist.
    static engine::Ref<GWallTrapLaserHole> create(const std::string& frameName)
    {
        return withFrame(new GWallTrapLaserHole, frameName, kAnchorCentre);
    }

    // Searches from the first cell in front of the hole itself, along the hole's own direction
    // only (2 or 3); the lit cells are the first cell and every one before the target.
    bool findLinker(const MRowcol& mapSize, MapData& map, int direction, int row, int column, int& foundRow,
        int& foundColumn, std::vector<int>& cells) override;

    // Makes the beam when a target is in sight with a free contact: true when it did.
    bool addLaserTrack();
    // Cuts the beam when it lights the cell; the hole looks again a while later.
    void removeLaserTrack(int cellIndex);
    // "EVT_CHANGE_LASER": with a cell index (null for none), cuts the beam there; without, makes
    // a missing beam, which cuts the fox or sets off items that stand in it.
    void onChangeLaserTrack(const int* cellIndex);
    [[nodiscard]] bool isBeamOn() const { return m_beamOn; }
    // The first cell in front of the hole; false when it lies off the grid.
    bool firstCell(MRowcol& cell) const;

    void onEnter() override;
    void onExit() override;

protected:
    GWallTrapLaserHole() = default;

private:
    [[nodiscard]] int beamDirection() const;

    bool m_beamOn = false;
    engine::Ref<engine::EventListenerCustom> m_laserEvent;
};

} // namespace DenGame
