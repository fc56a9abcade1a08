// The fox's walks: the target rule, the walk map and route, straight runs along one axis, the
// per-cell position events, redirection at cell boundaries and the end of a walk.
#include "fox/GFox.h"

#include "app/GameEvents.h"
#include "engine/action/Actions.h"
#include "floors/GLowerSwitch.h"
#include "fox/GFoxPictures.h"
#include "stage/DepthBands.h"
#include "stage/GStageInfoCenter.h"
#include "stage/ObjectCodes.h"

#include <algorithm>
#include <cmath>

namespace DenGame {
namespace {

namespace Pic = FoxPictures;

constexpr float kFoxLowering = 20;
// A straight run of three cells takes 1.35 s at this pace and 0.6 s at the fast one.
constexpr float kNormalCellSeconds = 0.45f;
constexpr float kNormalFrameSeconds = 0.07f;
constexpr float kFastCellSeconds = 0.2f;
constexpr float kFastFrameSeconds = 0.03f;
// Pace of the rest of a run when the speed-up ends under way.
constexpr float kSlowedCellSeconds = 0.4f;
constexpr float kAfterImageInterval = 0.1f;
// Distance between the centres of two neighbouring cells.
const float kCellLength = std::hypot(128.0f, 64.0f);

// Field pickups may share a cell with the fox.
bool isPickup(unsigned int code)
{
    // Both ends count. isEnableEntry and buildWalkMap share this test, so a target that is
    // accepted for its pickup is also open on the walk map.
    return code >= 1170 && code <= 1179;
}

// Runs end at this point and slowDownRun measures the walked distance from it, so both must use
// the same lowering.
engine::Vec2 foxPointOf(int row, int col)
{
    return GStageInfoCenter::getInstance()->getMapCenterPosition(row, col) - engine::Vec2 { 0, kFoxLowering };
}

} // namespace

// Meant for neighbouring cells, which differ in one coordinate. A greater row wins over any column
// difference, so (2,2) to (3,3) gives kDirectionRowUp, and two equal cells fall through to
// kDirectionRowDown.
int GFox::getDirection(int row, int col, int nextRow, int nextCol)
{
    if (nextRow > row)
        return kDirectionRowUp;
    if (nextCol > col)
        return kDirectionColUp;
    if (nextCol < col)
        return kDirectionColDown;
    return kDirectionRowDown;
}

void GFox::setCurrentPosition(int row, int col)
{
    // m_cell is the cell a run starts from, m_passingCell the one under the fox as it moves.
    // Placing the fox sets both, so hit tests and route planning agree.
    m_cell.setRowcol(row, col);
    m_passingCell.setRowcol(row, col);
}

void GFox::setCurrentDirection(int row, int col)
{
    turnTo(getDirection(m_cell.row, m_cell.col, row, col));
}

bool GFox::isEnableEntry(const MCellData* cell) const
{
    // buildWalkMap applies the same floor and pickup rule cell by cell; a change here has to be
    // made there too, or accepted targets may have no route.
    if (!cell || !cell->lowObject || cell->lowObject->getObjectId() == ObjectCode::kLowerHole)
        return false;
    return !cell->highObject || isPickup(cell->highObject->getObjectId());
}

// --- Accepting a target ------------------------------------------------------------------------

int GFox::run(int row, int col)
{
    if (m_state == kStateDying || m_state == kStateCheering || !m_cell.isValid())
        return 0;
    auto* center = GStageInfoCenter::getInstance();
    if (!center->isVerifyPosition(row, col))
        return 0;
    const MCellData target = center->getMapData(row, col);
    if (!isEnableEntry(&target))
        return 0;

    // A track that is not empty is what marks a walk in progress. The target is at its front and
    // the next cell at its back, with x as the column and y as the row.
    if (!m_track.empty()) {
        // Mid-walk: the new target is taken up at the next cell boundary.
        const TrackPoint& last = m_track.front();
        if (last.y != row || last.x != col)
            m_pendingTarget.setRowcol(row, col);
        return kRunWalking;
    }
    // The fox can still be in the running state with an empty track here, because newTrack clears
    // the track before it calls run; stand() then ends that walk.
    if (m_cell.isEqual(row, col)) {
        if (m_state == kStateRunning)
            stand();
        return kRunRefused;
    }

    planRoute(row, col);
    m_passingCell = m_cell;
    if (m_track.empty()) {
        stand();
        return kRunNoRoute;
    }
    // A fresh start makes startRun turn the fox and restart its animation even when the direction
    // has not changed.
    startRun(true);
    return kRunWalking;
}

std::vector<std::int32_t> GFox::buildWalkMap() const
{
    auto* center = GStageInfoCenter::getInstance();
    const MRowcol size = center->getMapSize();
    const MapData& cells = center->getMapData();
    const LaserMatrix* lasers = center->getLaserMatrix();
    // One flat array, row after row: with 8 columns, cell (2,3) is at index 2 * 8 + 3 = 19. Cells
    // start open; a blocked cell takes precedence over its laser value, which is copied only for
    // cells that can be walked.
    std::vector<std::int32_t> walk(static_cast<std::size_t>(size.row * size.col), GFindThewayAlgorithm::kCellOpen);
    for (int r = 0; r < size.row; ++r) {
        for (int c = 0; c < size.col; ++c) {
            const MCellData& cell = cells[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
            const bool blocked = !cell.lowObject || cell.lowObject->getObjectId() == ObjectCode::kLowerHole
                || (cell.highObject && !isPickup(cell.highObject->getObjectId()));
            const auto index = static_cast<std::size_t>(r * size.col + c);
            if (blocked)
                walk[index] = GFindThewayAlgorithm::kCellBlocked;
            else if (lasers)
                walk[index] = (*lasers)[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
        }
    }
    // Standing on a switch: the floors it moves are no place to walk.
    const MCellData here = center->getMapData(m_cell.row, m_cell.col);
    // The cast gives null for a missing floor or one of another kind, and the map then stays as it
    // is.
    if (const auto* floorSwitch = dynamic_cast<const GLowerSwitch*>(here.lowObject)) {
        for (const auto& linked : floorSwitch->getLinkedFloors()) {
            const MRowcol& at = linked->getCurrentRowcol();
            if (center->isVerifyPosition(at.row, at.col))
                walk[static_cast<std::size_t>(at.row * size.col + at.col)] = GFindThewayAlgorithm::kCellBlocked;
        }
    }
    return walk;
}

void GFox::planRoute(int row, int col)
{
    const MRowcol size = GStageInfoCenter::getInstance()->getMapSize();
    const std::vector<std::int32_t> walk = buildWalkMap();

    GFindThewayAlgorithm finder(size.col, size.row, 1);
    finder.initResource();
    finder.setMapData(walk.data());
    GFindThewayAlgorithm::OBJECT_START_POINT start[2];
    // Slot 1 is filled because the finder is asked about number 1 throughout. The finder takes
    // column before row, the reverse of this class's own argument order.
    start[1] = { m_cell.col, m_cell.row, col, row };
    finder.setStartPosition(start);
    finder.setRouteStatus(1, finder.findPath(1, m_cell.col, m_cell.row, col, row));
    while (finder.getRouteStatus(1) == GFindThewayAlgorithm::kRouteFound)
        finder.movePath(1);
    const auto points = finder.getMovePoints(1);
    // The points are stored in reverse so that the next cell is at the back and can be popped
    // cheaply as cells are walked. When no points come back the track is empty, which run reports
    // as kRunNoRoute.
    m_track.assign(points.rbegin(), points.rend());
    finder.releaseResource();
}

// --- Straight runs -----------------------------------------------------------------------------

void GFox::startRun(bool fresh)
{
    unschedule(&GFox::onIdle);
    m_state = kStateRunning;
    // The track must hold at least one cell here; run and onEndRun both check that before calling.
    const TrackPoint next = m_track.back();
    const int direction = getDirection(m_cell.row, m_cell.col, next.y, next.x);
    const bool fast = (m_specialFlags & kStatusSpeedup) != 0;
    const float cellSeconds = fast ? kFastCellSeconds : kNormalCellSeconds;

    // The running animation is left alone when a later run keeps the direction, so the steps do
    // not jump back to their first frame.
    if (fresh || direction != m_direction) {
        turnTo(direction);
        if (auto* picture = sprite())
            picture->stopAllActions();
        loopRunAnimation(fast ? kFastFrameSeconds : kNormalFrameSeconds);
    }
    runMoveAction(direction, next.y, next.x, cellSeconds);
    if (fast)
        schedule(&GFox::leaveAfterImage, kAfterImageInterval);
    // The footstep sound loops across the runs of one walk, so it is started only when none is
    // playing.
    if (m_footstepSoundId == -1)
        startFootstep();
}

void GFox::runMoveAction(int direction, int row, int col, float secondsPerCell, float progress)
{
    // Merge the unit moves that keep going the same way into one run.
    m_runSteps = 1;
    m_runEnd.setRowcol(row, col);
    // The first cell was passed in, so the scan begins with the one before the back. From (2,2)
    // with (2,3), (2,4), (3,4) ahead, the run has 2 steps and ends at (2,4); the turn to (3,4) is
    // left for onEndRun to start.
    for (auto it = m_track.rbegin() + 1; it < m_track.rend(); ++it) {
        if (getDirection(m_runEnd.row, m_runEnd.col, it->y, it->x) != direction)
            break;
        m_runEnd.setRowcol(it->y, it->x);
        ++m_runSteps;
    }
    m_boundariesLeft = m_runSteps;
    // The progress is the part of the first cell already covered. With 3 steps, progress 0.25 and
    // 0.4 s a cell, the move takes 2.75 * 0.4 = 1.1 s and the first boundary comes after 0.3 s.
    const float seconds = (static_cast<float>(m_runSteps) - progress) * secondsPerCell;
    runAction(engine::Sequence::create(engine::MoveTo::create(seconds, foxPointOf(m_runEnd.row, m_runEnd.col)),
        engine::CallFunc::create([this] { onEndRun(); })));
    // Once per cell reached; the first after what is left of the first cell.
    schedule(
        &GFox::onMoving, secondsPerCell, static_cast<unsigned>(m_runSteps - 1), (1.0f - progress) * secondsPerCell);
    schedule(&GFox::onMoving2);
}

// For a run of three cells the counter goes 3, 2, 1, 0: the first two calls may take up a waiting
// target, the third leaves the decision to onEndRun.
void GFox::onMoving(float)
{
    // The last cell of the run is the run's end, which decides there (exit first, then a waiting
    // target) whichever of the two comes first within the frame.
    if (--m_boundariesLeft <= 0)
        return;
    if (!m_track.empty() && m_pendingTarget.isValid())
        newTrack();
}

bool GFox::clearOnOpenExit()
{
    auto* center = GStageInfoCenter::getInstance();
    // With no laser linkers on the stage the exit counts as open; otherwise isOpenExit decides. A
    // true result means the game-clear event has been sent, so the callers return at once and
    // start no further move.
    if (!(m_cell == center->getExitPosition()) || (center->getLaserLinkerCount() > 0 && !center->isOpenExit()))
        return false;
    stopMoveTimers();
    stopFootstep();
    sendGameEvent(EVT_CLEAR_GAME);
    return true;
}

void GFox::onMoving2(float)
{
    auto* center = GStageInfoCenter::getInstance();
    const engine::Vec2 at = position();
    const int depth = GStageInfoCenter::getMapZOrder(at) + DepthBand::kGrid;
    // The depth follows the fox's position, so it is drawn in the right order among the things it
    // walks past. It is written only when it changes.
    if (parent() && localZOrder() != depth)
        setLocalZOrder(depth);
    int row = 0, col = 0;
    // The event goes out once per cell change. A position that hits no cell leaves the passing
    // cell as it was.
    if (center->hitTest(at.x, at.y, row, col) && !m_passingCell.isEqual(row, col)) {
        m_passingCell.setRowcol(row, col);
        sendGameEvent(EVTMSG_FOX_CHANGINGPOS);
    }
}

// Ends the timers only. The move action goes on unless the caller also stops the actions, as
// newTrack does.
void GFox::stopMoveTimers()
{
    unschedule(&GFox::onMoving);
    unschedule(&GFox::onMoving2);
    unschedule(&GFox::leaveAfterImage);
}

void GFox::newTrack()
{
    const engine::Vec2 at = position();
    int row = 0, col = 0;
    // The fox is partway along a run, so its cell is read from its position; the new route has to
    // start there and not at the run's start.
    if (GStageInfoCenter::getInstance()->hitTest(at.x, at.y, row, col))
        m_cell.setRowcol(row, col);
    stopMoveTimers();
    stopAllActions();
    if (auto* picture = sprite())
        picture->stopAllActions();
    // The track must be empty before run is called, or run would take its mid-walk branch and
    // merely store the target again.
    m_track.clear();
    // Copied out and reset first, so that the target is used once and does not redirect the walk
    // it starts.
    const MRowcol target = m_pendingTarget;
    m_pendingTarget = MRowcol();
    run(target.row, target.col);
    if (m_track.empty() && !isFinished()) {
        // The new target was refused or is this very cell: the walk ends here, on the cell.
        setFoxPosition(GStageInfoCenter::getInstance()->getMapCenterPosition(m_cell.row, m_cell.col));
        // The old run's onEndRun will not come any more, so the exit is tested here as well.
        if (clearOnOpenExit())
            return;
        // run returns 0 for a target it rejects without touching the state, so the fox may still
        // be running in place.
        if (m_state == kStateRunning)
            stand();
        sendGameEvent(EVT_FOX_CHANGEDPOS);
    }
}

void GFox::onEndRun()
{
    // The cells just walked are the last m_runSteps entries. The size check guards the iterator
    // arithmetic when the track has been emptied in the meantime.
    if (m_track.size() >= static_cast<std::size_t>(m_runSteps))
        m_track.erase(m_track.end() - m_runSteps, m_track.end());
    // The fox is at the run's end even when a stand() under way emptied the track.
    m_cell = m_runEnd;

    if (clearOnOpenExit())
        return;
    // A waiting target equal to the cell just reached causes no new route here.
    if (m_pendingTarget.isValid() && !(m_pendingTarget == m_cell)) {
        newTrack();
        return;
    }
    // The old timers go before startRun schedules them again for the next straight run.
    stopMoveTimers();
    if (m_track.empty()) {
        stand();
        sendGameEvent(EVT_FOX_CHANGEDPOS);
    } else {
        startRun(false);
    }
}

// Called when the speed-up ends with at least two cells in the track. It cuts the current run
// short and rebuilds it from the fox's position at the slower pace.
void GFox::slowDownRun()
{
    stopAllActions();
    if (auto* picture = sprite())
        picture->stopAllActions();
    unschedule(&GFox::onMoving);
    unschedule(&GFox::onMoving2);

    // The cells of this run already reached count as walked; the rest goes at the slower pace.
    const float walked = position().distance(foxPointOf(m_cell.row, m_cell.col)) / kCellLength;
    // One and a half cells into a run of three, walked is 1.5 and reached is 1: one cell is
    // popped, and the other two are covered in (2 - 0.5) * 0.4 = 0.6 s. The upper limit keeps at
    // least one cell of the run in the track, so back() below stays valid.
    const int reached = std::clamp(static_cast<int>(walked), 0, m_runSteps - 1);
    for (int i = 0; i < reached; ++i) {
        m_cell.setRowcol(m_track.back().y, m_track.back().x);
        m_track.pop_back();
    }
    const TrackPoint next = m_track.back();
    setCurrentDirection(next.y, next.x);
    loopRunAnimation(kNormalFrameSeconds);
    runMoveAction(
        m_direction, next.y, next.x, kSlowedCellSeconds, std::clamp(walked - static_cast<float>(reached), 0.0f, 1.0f));
}

void GFox::leaveAfterImage(float)
{
    auto* field = parent();
    const auto* picture = sprite();
    if (!field || !picture)
        return;
    auto image = engine::Sprite::createWithFrame(picture->spriteFrame());
    image->setPosition(position());
    image->setAnchorPoint(anchorPoint());
    image->setFlippedX(picture->isFlippedX());
    image->setOpacity(180);
    // Added to the fox's parent, not to the fox, so the image stays behind as the fox runs on. It
    // removes itself after 0.35 s; at one every 0.1 s, about four are visible at once.
    field->addChild(image, localZOrder() - 1);
    image->runAction(engine::Sequence::create(
        engine::DelayTime::create(0.05f), engine::FadeOut::create(0.3f), engine::RemoveSelf::create()));
}

} // namespace DenGame
