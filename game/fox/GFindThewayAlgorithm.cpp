// The route finder: the search with its binary-heap open list, the route store and the
// stepping pass.
#include "fox/GFindThewayAlgorithm.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace {

// Above this the list markers are cleared and start again, so they never overflow.
constexpr std::int32_t kMarkerLimit = 1000000;
// Integer costs in the ratio of 1 to about 1.4, the square root of 2. Two straight steps cost 20,
// so a free diagonal at 14 beats going round its corner.
constexpr std::int32_t kStraightCost = 10;
constexpr std::int32_t kDiagonalCost = 14;

} // namespace

GFindThewayAlgorithm::GFindThewayAlgorithm(std::int32_t width, std::int32_t height, std::int32_t walkers)
    : m_mapWidth(std::max(width, 0))
    , m_mapHeight(std::max(height, 0))
    , m_walkerCount(std::max(walkers, 0))
{
}

void GFindThewayAlgorithm::initResource()
{
    const auto cells = static_cast<std::size_t>(m_mapWidth) * static_cast<std::size_t>(m_mapHeight);
    // Items are numbered from 1 and a cell becomes an item at most once per search, so this holds
    // every identifier and heap slot, with entry 0 unused.
    const auto items = cells + 2;
    const auto padded = static_cast<std::size_t>(m_mapWidth + 1) * static_cast<std::size_t>(m_mapHeight + 1);
    m_walkMap.assign(cells, 0);
    m_openHeap.assign(items, 0);
    m_listMark.assign(padded, 0);
    m_openX.assign(items, 0);
    m_openY.assign(items, 0);
    m_parentX.assign(padded, 0);
    m_parentY.assign(padded, 0);
    m_costF.assign(items, 0);
    m_costG.assign(padded, 0);
    m_costH.assign(items, 0);

    const auto walkers = static_cast<std::size_t>(m_walkerCount) + 1;
    for (auto* values : { &m_routeStatus, &m_routeLength, &m_routeCursor, &m_aimX, &m_aimY, &m_currentX, &m_currentY,
             &m_previousX, &m_previousY, &m_movePointCount })
        values->assign(walkers, 0);
    m_routeStore.assign(walkers, {});
}

void GFindThewayAlgorithm::setMapData(const std::int32_t* cells)
{
    m_walkMap.assign(cells, cells + static_cast<std::ptrdiff_t>(m_mapWidth) * m_mapHeight);
}

void GFindThewayAlgorithm::setStartPosition(const OBJECT_START_POINT* points)
{
    for (std::int32_t walker = 1; walker <= m_walkerCount && !m_currentX.empty(); ++walker) {
        const auto i = static_cast<std::size_t>(walker);
        m_currentX[i] = m_previousX[i] = points[i].x;
        m_currentY[i] = m_previousY[i] = points[i].y;
    }
    m_stepSize = 1;
}

void GFindThewayAlgorithm::setRouteStatus(std::int32_t walker, std::int32_t status)
{
    if (isWalker(walker) && !m_routeStatus.empty())
        m_routeStatus[static_cast<std::size_t>(walker)] = status;
}

// Runs one search and stores the route but leaves m_routeStatus alone: movePath follows the route
// once the caller has set kRouteFound. A call refused before the search keeps the earlier route; a
// search that fails leaves length and cursor at 0.
std::int32_t GFindThewayAlgorithm::findPath(
    std::int32_t walker, std::int32_t startX, std::int32_t startY, std::int32_t targetX, std::int32_t targetY)
{
    if (!isWalker(walker) || m_routeStatus.empty() || !isInside(startX, startY) || !isInside(targetX, targetY))
        return kRouteNone;
    const auto w = static_cast<std::size_t>(walker);
    if (startX == targetX && startY == targetY)
        return m_routeCursor[w] > 0 ? kRouteFound : kRouteNone;
    if (isBlocked(targetX, targetY)) {
        m_aimX[w] = startX;
        m_aimY[w] = startY;
        return kRouteNone;
    }
    if (m_closedMark > kMarkerLimit) {
        // Marks and counter are reset together: with the counter back at 10, old marks would soon
        // match those of later searches.
        std::fill(m_listMark.begin(), m_listMark.end(), 0);
        m_closedMark = 10;
    }

    // A fresh pair of marks for each search saves clearing the per-cell array. From 10, this
    // search uses 11 for open and 12 for closed, the next 13 and 14; older marks match neither and
    // count as untouched.
    m_closedMark += 2;
    const std::int32_t openMark = m_closedMark - 1;
    m_routeLength[w] = 0;
    m_routeCursor[w] = 0;
    m_costG[cell(startX, startY)] = 0;
    m_openCount = 1;
    m_openHeap[1] = 1;
    m_openX[1] = startX;
    m_openY[1] = startY;
    // The start is item 1, yet the counter begins at 0, so the first neighbour reuses entry 1.
    // popOpenItem has read the start's coordinates by then.
    m_nextItemId = 0;
    m_targetX = targetX;
    m_targetY = targetY;

    for (;;) {
        std::int32_t parentX = 0;
        std::int32_t parentY = 0;
        popOpenItem(parentX, parentY);
        for (std::int32_t b = parentY - 1; b <= parentY + 1; ++b)
            for (std::int32_t a = parentX - 1; a <= parentX + 1; ++a)
                visitNeighbour(parentX, parentY, a, b);
        // The search ends once the target joins the open list, without waiting for it to be
        // popped; its parent, which saveRoute needs, is recorded by then.
        if (m_listMark[cell(targetX, targetY)] == openMark)
            break;
        if (m_openCount == 0)
            return kRouteNone;
    }

    saveRoute(walker, startX, startY, targetX, targetY);
    // While the status is not kRouteFound, this just aims the walker at its start cell. With
    // kRouteFound still set from an earlier route, it enters the new one at once, at cursor 1.
    ReadPath(walker, startX, startY, 1);
    return kRouteFound;
}

// Takes the cheapest item off the heap and closes its cell; the last item replaces the root and
// sinks. The heap must not be empty, as slot 1 is read unchecked; findPath stops at a count of 0.
void GFindThewayAlgorithm::popOpenItem(std::int32_t& parentX, std::int32_t& parentY)
{
    const auto top = static_cast<std::size_t>(m_openHeap[1]);
    parentX = m_openX[top];
    parentY = m_openY[top];
    m_listMark[cell(parentX, parentY)] = m_closedMark;
    --m_openCount;
    const auto n = static_cast<std::size_t>(m_openCount);
    m_openHeap[1] = m_openHeap[n + 1];

    // Sift down; on equal costs the item moves down.
    std::size_t v = 1;
    for (;;) {
        const std::size_t u = v;
        if (2 * u + 1 <= n) {
            // The two tests together pick the cheaper child, the right one on a tie: with 50 over
            // 40 and 40, v becomes 2u, then 2u + 1.
            if (heapCost(u) >= heapCost(2 * u))
                v = 2 * u;
            if (heapCost(v) >= heapCost(2 * u + 1))
                v = 2 * u + 1;
        } else if (2 * u <= n) {
            if (heapCost(u) >= heapCost(2 * u))
                v = 2 * u;
        }
        if (u == v)
            break;
        std::swap(m_openHeap[u], m_openHeap[v]);
    }
}

bool GFindThewayAlgorithm::cutsCorner(std::int32_t parentX, std::int32_t parentY, std::int32_t a, std::int32_t b) const
{
    if (a == parentX || b == parentY)
        return false;
    // The two cells that share the diagonal step's corner with the parent.
    return isBlocked(a, parentY) || isBlocked(parentX, b);
}

void GFindThewayAlgorithm::visitNeighbour(std::int32_t parentX, std::int32_t parentY, std::int32_t a, std::int32_t b)
{
    // isInside must come first, because cell() and isBlocked do not check their arguments: x = -1
    // would land on the last cell of the row before. The parent is among the nine cells visited
    // and drops out here as closed.
    if (!isInside(a, b) || m_listMark[cell(a, b)] == m_closedMark || isBlocked(a, b)
        || cutsCorner(parentX, parentY, a, b))
        return;
    const std::int32_t openMark = m_closedMark - 1;
    const std::int32_t stepCost = (a != parentX && b != parentY) ? kDiagonalCost : kStraightCost;
    const std::int32_t costG = m_costG[cell(parentX, parentY)] + stepCost;
    const std::size_t here = cell(a, b);

    if (m_listMark[here] != openMark) {
        const auto id = static_cast<std::size_t>(++m_nextItemId);
        const auto slot = static_cast<std::size_t>(m_openCount) + 1;
        m_openHeap[slot] = static_cast<std::int32_t>(id);
        m_openX[id] = a;
        m_openY[id] = b;
        m_costG[here] = costG;
        // The estimate is columns plus rows at the straight cost. From (0, 0) towards (3, 1),
        // neighbour (1, 0) gets 10 + 30 = 40 and (1, 1) gets 14 + 20 = 34, so the diagonal is
        // popped first.
        m_costH[id] = kStraightCost * (std::abs(a - m_targetX) + std::abs(b - m_targetY));
        m_costF[id] = costG + m_costH[id];
        m_parentX[here] = parentX;
        m_parentY[here] = parentY;
        // A new item rises above items of equal cost.
        siftUp(slot, true);
        ++m_openCount;
        m_listMark[here] = openMark;
        return;
    }

    if (costG >= m_costG[here])
        return;
    m_parentX[here] = parentX;
    m_parentY[here] = parentY;
    m_costG[here] = costG;
    // Cells do not record their item, so the heap is searched for it. The cost has only fallen, so
    // moving up is enough to restore the order.
    for (std::size_t slot = 1; slot <= static_cast<std::size_t>(m_openCount); ++slot) {
        const auto id = static_cast<std::size_t>(m_openHeap[slot]);
        if (m_openX[id] == a && m_openY[id] == b) {
            m_costF[id] = costG + m_costH[id];
            siftUp(slot, false);
            break;
        }
    }
}

void GFindThewayAlgorithm::siftUp(std::size_t slot, bool onEqualCost)
{
    while (slot != 1) {
        const std::int32_t cost = heapCost(slot);
        const std::int32_t parentCost = heapCost(slot / 2);
        if (!(cost < parentCost || (onEqualCost && cost == parentCost)))
            break;
        std::swap(m_openHeap[slot], m_openHeap[slot / 2]);
        slot /= 2;
    }
}

// Follows the parents from target to start twice, first to count, then to fill from the end, which
// gives walking order. If (2, 1) has parent (1, 0), and that has the start (0, 0), the length is 2
// and the route (1, 0), (2, 1). The start gets no parent during the search, so both loops must
// stop on it.
void GFindThewayAlgorithm::saveRoute(
    std::int32_t walker, std::int32_t startX, std::int32_t startY, std::int32_t targetX, std::int32_t targetY)
{
    const auto w = static_cast<std::size_t>(walker);
    std::int32_t length = 0;
    for (std::int32_t x = targetX, y = targetY; x != startX || y != startY; ++length) {
        const std::size_t here = cell(x, y);
        x = m_parentX[here];
        y = m_parentY[here];
    }
    m_routeLength[w] = length;
    auto& route = m_routeStore[w];
    route.assign(static_cast<std::size_t>(length), {});
    std::size_t slot = route.size();
    for (std::int32_t x = targetX, y = targetY; x != startX || y != startY;) {
        route[--slot] = { x, y };
        const std::size_t here = cell(x, y);
        x = m_parentX[here];
        y = m_parentY[here];
    }
}

void GFindThewayAlgorithm::ReadPath(std::int32_t walker, std::int32_t atX, std::int32_t atY, std::int32_t nearness)
{
    if (!isWalker(walker) || m_routeStatus.empty())
        return;
    const auto w = static_cast<std::size_t>(walker);
    if (m_routeStatus[w] != kRouteFound) {
        m_aimX[w] = atX;
        m_aimY[w] = atY;
        return;
    }
    const auto isNear = [&] { return std::abs(atX - m_aimX[w]) < nearness && std::abs(atY - m_aimY[w]) < nearness; };
    // Cursor 0 means the route is not entered yet and the aim is not one of its cells, so the
    // first call advances without asking for nearness.
    if (m_routeCursor[w] < m_routeLength[w] && (m_routeCursor[w] == 0 || isNear()))
        ++m_routeCursor[w];
    if (m_routeCursor[w] >= 1) {
        m_aimX[w] = ReadPathX(walker, m_routeCursor[w]);
        m_aimY[w] = ReadPathY(walker, m_routeCursor[w]);
    }
    // isNear now reads the aim set just above. With a nearness of 1 the walker must stand exactly
    // on the last cell to end the route.
    if (m_routeCursor[w] == m_routeLength[w] && isNear())
        m_routeStatus[w] = kRouteNotStarted;
}

std::int32_t GFindThewayAlgorithm::ReadPathX(std::int32_t walker, std::int32_t location) const
{
    if (!isWalker(walker) || m_routeStore.empty() || location < 1 || location > getRouteLength(walker))
        return -1;
    return m_routeStore[static_cast<std::size_t>(walker)][static_cast<std::size_t>(location - 1)].x;
}

std::int32_t GFindThewayAlgorithm::ReadPathY(std::int32_t walker, std::int32_t location) const
{
    if (!isWalker(walker) || m_routeStore.empty() || location < 1 || location > getRouteLength(walker))
        return -1;
    return m_routeStore[static_cast<std::size_t>(walker)][static_cast<std::size_t>(location - 1)].y;
}

// Takes one step towards the aim that ReadPath sets. On a one-cell route the first call walks onto
// the cell; the second finds the walker there, sets kRouteNotStarted and adds no point.
void GFindThewayAlgorithm::movePath(std::int32_t walker)
{
    if (!isWalker(walker) || m_routeStatus.empty())
        return;
    const auto w = static_cast<std::size_t>(walker);
    ReadPath(walker, m_currentX[w], m_currentY[w], m_stepSize);
    m_previousX[w] = m_currentX[w];
    m_previousY[w] = m_currentY[w];
    if (m_currentX[w] > m_aimX[w])
        m_currentX[w] -= m_stepSize;
    if (m_currentX[w] < m_aimX[w])
        m_currentX[w] += m_stepSize;
    if (m_currentY[w] > m_aimY[w])
        m_currentY[w] -= m_stepSize;
    if (m_currentY[w] < m_aimY[w])
        m_currentY[w] += m_stepSize;
    // A diagonal is split at its corner: from (2, 3) to (3, 4) the points are (3, 3) and (3, 4).
    // cutsCorner has made sure that the corner is open.
    if (m_currentX[w] != m_previousX[w])
        addMovePoint(walker, m_currentX[w], m_previousY[w]);
    if (m_currentY[w] != m_previousY[w])
        addMovePoint(walker, m_currentX[w], m_currentY[w]);
}

void GFindThewayAlgorithm::addMovePoint(std::int32_t walker, std::int32_t x, std::int32_t y)
{
    auto& count = m_movePointCount[static_cast<std::size_t>(walker)];
    const auto index = static_cast<std::size_t>(count);
    // The list grows with the route instead of stopping at a fixed size.
    if (index >= m_movePoints.size())
        m_movePoints.resize(index + 1);
    m_movePoints[index] = { x, y };
    ++count;
}

// The span starts at the head of the shared list, so it holds this walker's points if no other
// walker has added any since the last clearMoveSortPoint. Adding or clearing points can invalidate
// it.
std::span<const GFindThewayAlgorithm::MovePoint> GFindThewayAlgorithm::getMovePoints(std::int32_t walker) const
{
    const auto count = static_cast<std::size_t>(getMovePointCount(walker));
    return std::span<const MovePoint>(m_movePoints).first(std::min(count, m_movePoints.size()));
}

void GFindThewayAlgorithm::clearMoveSortPoint()
{
    m_movePoints.clear();
    std::fill(m_movePointCount.begin(), m_movePointCount.end(), 0);
}

void GFindThewayAlgorithm::EndPathfinder()
{
    for (auto& route : m_routeStore)
        route.clear();
}

// Empty arrays also stand for the released state: findPath, ReadPath, movePath and setRouteStatus
// test m_routeStatus for emptiness and return early until initResource runs again.
void GFindThewayAlgorithm::releaseResource()
{
    clearMoveSortPoint();
    EndPathfinder();
    for (auto* values : { &m_walkMap, &m_openHeap, &m_listMark, &m_openX, &m_openY, &m_parentX, &m_parentY, &m_costF,
             &m_costG, &m_costH, &m_routeStatus, &m_routeLength, &m_routeCursor, &m_aimX, &m_aimY, &m_currentX,
             &m_currentY, &m_previousX, &m_previousY, &m_movePointCount })
        values->clear();
    m_routeStore.clear();
}
