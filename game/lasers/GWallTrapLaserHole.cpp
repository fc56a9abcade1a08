// The laser hole: the network's source beam.
#include "lasers/GWallTrapLaserHole.h"

#include "app/GGlobals.h"
#include "app/GameEvents.h"
#include "engine/action/Actions.h"
#include "field/GBaseField.h"
#include "stage/DepthBands.h"
#include "stage/ObjectCodes.h"

namespace DenGame {
namespace {

// Keeps at most one beam between the wall and the first linker or prism in its direction. A beam
// exists in three places that have to change together: the record in m_beams with its lit cells,
// the m_beamOn flag and the contact slot of the target. The laser event drives it: a cell index
// cuts a beam that lights that cell, and no index asks for a missing beam. After a cut the hole
// asks itself again with a delayed action.
constexpr float kSunk = 40;
constexpr float kBeamOverhang = 30;
// The beam's drawing and the target's contact get the same delay, so that they change together.
constexpr float kShootDelay = 0.1f;
constexpr float kCutDelay = 0.2f;
constexpr float kNewBeamHold = 1.0f;
// Seconds after a cut until the hole looks again, as a linker does.
constexpr float kLookAgainDelay = kCutDelay + 0.2f;
// These fixed angles serve a target in the first cell, where start and target cell are the same
// and give no direction.
constexpr float kAngleAlongRow = 26.43f;
constexpr float kAngleAlongColumn = 153.43f;

} // namespace

int GWallTrapLaserHole::beamDirection() const
{
    return getObjectType() == 1 ? 2 : 3;
}

bool GWallTrapLaserHole::firstCell(MRowcol& cell) const
{
    int x = 0;
    int y = 0;
    getFieldPosition(x, y);
    const bool leftWall = getObjectType() == 1;
    int row = -1;
    int col = -1;
    // The probe lies 128 towards the room and 64 down: from (500, 300) it is (628, 236) for the
    // left wall and (372, 236) for the right. On failure the caller's cell stays untouched.
    if (!GStageInfoCenter::getInstance()->hitTest(
            static_cast<float>(leftWall ? x + 128 : x - 128), static_cast<float>(y - 64), row, col))
        return false;
    cell.setRowcol(row, col);
    return true;
}

void GWallTrapLaserHole::onEnter()
{
    GWallTrap::onEnter();
    setPosition(position() - engine::Vec2 { 0, kSunk });
    m_beamOn = false;
    if (!m_laserEvent)
        m_laserEvent = addGameEventListener(*this, EVT_CHANGE_LASER,
            [this](const engine::CustomEvent& event) { onChangeLaserTrack(gameEventPayloadAs<int>(event)); });
    // If no target is free yet, this does nothing and a later laser event without a cell tries
    // again.
    addLaserTrack();
}

void GWallTrapLaserHole::onExit()
{
    forgetBeams();
    m_beamOn = false;
    dropEventListener(m_laserEvent);
    GWallTrap::onExit();
}

bool GWallTrapLaserHole::findLinker(const MRowcol& mapSize, MapData& map, int direction, int row, int column,
    int& foundRow, int& foundColumn, std::vector<int>& cells)
{
    if (direction != 2 && direction != 3)
        return false;
    // The bounds are checked before the map is indexed, since the indices are cast to unsigned.
    if (row < 0 || column < 0 || row >= mapSize.row || column >= mapSize.col)
        return false;
    const GObject* upper = map[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)].highObject;
    const unsigned int code = upper ? upper->getObjectId() : 0;
    if (code == ObjectCode::kObstacleLaserLinker || code == ObjectCode::kObstaclePrism) {
        foundRow = row;
        foundColumn = column;
        // Cells are numbered row by row: with 10 columns, row 3 and column 4 give 34. A target in
        // the first cell is itself the lit cell.
        cells.push_back(row * mapSize.col + column);
        return true;
    }
    // Past the first cell the search is the network's own, which counts the first cell as the
    // emitter's.
    if (upper && !(code >= 1000 && code <= ObjectCode::kItemAirBlocker))
        return false;
    return GLaser::findLinker(mapSize, map, direction, row, column, foundRow, foundColumn, cells);
}

bool GWallTrapLaserHole::addLaserTrack()
{
    GStageInfoCenter& center = *GStageInfoCenter::getInstance();
    MRowcol first;
    // Every check that can fail comes before the first change, so a false result leaves no
    // half-made beam.
    if (m_beamOn || !firstCell(first))
        return false;
    const int direction = beamDirection();
    // The target receives the beam on the side that faces the hole, hence the inverse direction.
    const int slot = getInverseDirection(direction);
    int targetRow = -1;
    int targetColumn = -1;
    std::vector<int> cells;
    if (!findLinker(center.getMapSize(), center.getMapData(), direction, first.row, first.col, targetRow, targetColumn,
            cells))
        return false;
    GLaser* target = laserAt(targetRow, targetColumn);
    // A slot already in use is refused, so two beams never share one contact through this method.
    if (!target || target->getLaserContact(slot) != kContactNone)
        return false;

    const bool targetInFront = first.isEqual(targetRow, targetColumn);
    const engine::Vec2 firstCentre = center.getMapCenterPosition(first.row, first.col);
    // Centres 256 apart give a length of 286; a target in the first cell has distance 0 and gets
    // the overhang alone.
    const float length = targetInFront
        ? kBeamOverhang
        : firstCentre.distance(center.getMapCenterPosition(targetRow, targetColumn)) + kBeamOverhang;
    const float angle = targetInFront ? (getObjectType() == 1 ? kAngleAlongRow : kAngleAlongColumn)
                                      : beamAngle(first, MRowcol(targetRow, targetColumn));
    int x = 0;
    int y = 0;
    getFieldPosition(x, y);
    const engine::Vec2 start = getObjectType() == 1
        ? engine::Vec2 { static_cast<float>(x), static_cast<float>(y) }
        : engine::Vec2 { static_cast<float>(x + 2), static_cast<float>(y + 2) };

    holdFieldAction(kNewBeamHold);
    auto beam = std::make_unique<GLaserInfo>();
    beam->targetRow = targetRow;
    beam->targetColumn = targetColumn;
    beam->targetDirection = slot;
    beam->cells = std::move(cells);
    beam->laserNode = createLaser(fieldLayer(), start, GStageInfoCenter::getMapZOrder(firstCentre) + DepthBand::kGrid,
        length, angle, kShootDelay);
    // The local cell list was moved into the beam, so the beam's copy is read here, and before the
    // beam itself is moved away.
    center.setLaserCell(beam->cells, true);
    m_beams.push_back(std::move(beam));
    m_beamOn = true;
    // The flag is already set here, so a request that comes back to the hole during this call
    // cannot add a second beam.
    target->setLaserContact(slot, kContactReceiving, kShootDelay);
    return true;
}

void GWallTrapLaserHole::removeLaserTrack(int cellIndex)
{
    const MRowcol mapSize = GStageInfoCenter::getInstance()->getMapSize();
    for (std::size_t i = 0; i < m_beams.size(); ++i) {
        if (!m_beams[i]->isContain(mapSize, cellIndex))
            continue;
        // The target is copied out first because dropBeam() may invalidate the entry.
        const int row = m_beams[i]->targetRow;
        const int col = m_beams[i]->targetColumn;
        const int slot = m_beams[i]->targetDirection;
        dropBeam(i);
        m_beamOn = false;
        if (GLaser* target = laserAt(row, col))
            target->setLaserContact(slot, kContactNone, kCutDelay);
        // Whatever cut the beam may be gone again by then (a fox that moves on, a teleport's
        // traveller); nothing else would ask the hole.
        runAction(engine::Sequence::create(engine::DelayTime::create(kLookAgainDelay),
            engine::CallFunc::create([this] { onChangeLaserTrack(nullptr); })));
        // The list has changed, so the loop must not go on with its old index.
        return;
    }
}

void GWallTrapLaserHole::onChangeLaserTrack(const int* cellIndex)
{
    if (cellIndex) {
        if (m_beamOn)
            removeLaserTrack(*cellIndex);
        return;
    }
    // The order matters: only a beam made just now strikes, and without a fox in play nothing is
    // struck.
    if (!m_beamOn && addLaserTrack() && g_fox)
        strikeWhatBeamsCross();
}

} // namespace DenGame
