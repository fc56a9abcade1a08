// A route finder over a grid of integers (1 = blocked): an A* search over the eight neighbours
// of a cell that never cuts a blocked corner, and a stepping pass that turns the route into unit
// moves along the grid's axes (a diagonal step becomes a column move, then a row move).
//
// Coordinates: x is the column, y the row; a cell's index is x + y * width. Walkers are numbered
// 1 to N, each with its own route; entry 0 of every per-walker value is unused.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

class GFindThewayAlgorithm {
public:
    // A walker's start cell; the target fields are not read.
    struct OBJECT_START_POINT {
        std::int32_t x = 0;
        std::int32_t y = 0;
        std::int32_t targetX = 0;
        std::int32_t targetY = 0;
    };
    struct MovePoint {
        std::int32_t x = 0;
        std::int32_t y = 0;
        bool operator==(const MovePoint&) const = default;
    };

    static constexpr std::int32_t kRouteNotStarted = 0;
    static constexpr std::int32_t kRouteFound = 1;
    static constexpr std::int32_t kRouteNone = 2;
    static constexpr std::int32_t kCellOpen = 0;
    static constexpr std::int32_t kCellBlocked = 1;

    GFindThewayAlgorithm(std::int32_t width, std::int32_t height, std::int32_t walkers);
    virtual ~GFindThewayAlgorithm() = default;
    GFindThewayAlgorithm(const GFindThewayAlgorithm&) = delete;
    GFindThewayAlgorithm& operator=(const GFindThewayAlgorithm&) = delete;

    // Allocates every grid and walker array, cleared to 0.
    void initResource();
    // Copies width * height cell values: 1 is blocked, any other value open.
    void setMapData(const std::int32_t* cells);
    // Start cells of walkers 1 .. N from points[1] .. points[N] (points[0] is not read).
    void setStartPosition(const OBJECT_START_POINT* points);
    // kRouteFound or kRouteNone; the caller stores the result with setRouteStatus. Start and
    // target must lie inside the grid and the walker be 1 .. N, else there is no route.
    [[nodiscard]] std::int32_t findPath(
        std::int32_t walker, std::int32_t startX, std::int32_t startY, std::int32_t targetX, std::int32_t targetY);
    // One step along the route, adding one or two move points; repeat while the status is
    // kRouteFound.
    void movePath(std::int32_t walker);
    // Frees every array, the move points and the routes.
    void releaseResource();

    // Advances the walker's route cursor when the walker is within `nearness` of its aim.
    void ReadPath(std::int32_t walker, std::int32_t atX, std::int32_t atY, std::int32_t nearness);
    // Column and row of route cell `location` (1 .. route length); -1 outside the route.
    [[nodiscard]] std::int32_t ReadPathX(std::int32_t walker, std::int32_t location) const;
    [[nodiscard]] std::int32_t ReadPathY(std::int32_t walker, std::int32_t location) const;
    // Forgets every move point.
    void clearMoveSortPoint();
    // Frees every walker's route.
    void EndPathfinder();

    [[nodiscard]] std::int32_t getRouteStatus(std::int32_t walker) const { return walkerValue(m_routeStatus, walker); }
    void setRouteStatus(std::int32_t walker, std::int32_t status);
    // Cells in the stored route, start excluded, target included.
    [[nodiscard]] std::int32_t getRouteLength(std::int32_t walker) const { return walkerValue(m_routeLength, walker); }
    [[nodiscard]] std::int32_t getMovePointCount(std::int32_t walker) const
    {
        return walkerValue(m_movePointCount, walker);
    }
    // The walker's move points in walking order, each one unit move from the one before.
    [[nodiscard]] std::span<const MovePoint> getMovePoints(std::int32_t walker) const;

private:
    [[nodiscard]] bool isWalker(std::int32_t walker) const { return walker >= 1 && walker <= m_walkerCount; }
    [[nodiscard]] bool isInside(std::int32_t x, std::int32_t y) const
    {
        return x >= 0 && y >= 0 && x < m_mapWidth && y < m_mapHeight;
    }
    [[nodiscard]] std::size_t cell(std::int32_t x, std::int32_t y) const
    {
        return static_cast<std::size_t>(x + y * m_mapWidth);
    }
    [[nodiscard]] bool isBlocked(std::int32_t x, std::int32_t y) const { return m_walkMap[cell(x, y)] == kCellBlocked; }
    [[nodiscard]] bool cutsCorner(std::int32_t parentX, std::int32_t parentY, std::int32_t a, std::int32_t b) const;
    [[nodiscard]] std::int32_t heapCost(std::size_t slot) const
    {
        return m_costF[static_cast<std::size_t>(m_openHeap[slot])];
    }
    [[nodiscard]] std::int32_t walkerValue(const std::vector<std::int32_t>& values, std::int32_t walker) const
    {
        return isWalker(walker) && !values.empty() ? values[static_cast<std::size_t>(walker)] : 0;
    }
    void popOpenItem(std::int32_t& parentX, std::int32_t& parentY);
    void visitNeighbour(std::int32_t parentX, std::int32_t parentY, std::int32_t a, std::int32_t b);
    void siftUp(std::size_t slot, bool onEqualCost);
    void saveRoute(
        std::int32_t walker, std::int32_t startX, std::int32_t startY, std::int32_t targetX, std::int32_t targetY);
    void addMovePoint(std::int32_t walker, std::int32_t x, std::int32_t y);

    std::int32_t m_mapWidth;
    std::int32_t m_mapHeight;
    std::int32_t m_walkerCount;
    std::int32_t m_closedMark = 10;
    std::int32_t m_stepSize = 1;

    // Per search.
    std::int32_t m_openCount = 0;
    std::int32_t m_nextItemId = 0;
    std::int32_t m_targetX = 0;
    std::int32_t m_targetY = 0;

    // Grid arrays.
    std::vector<std::int32_t> m_walkMap;
    std::vector<std::int32_t> m_openHeap; // item identifiers from slot 1
    std::vector<std::int32_t> m_listMark; // per cell: closed mark, open mark, or untouched
    std::vector<std::int32_t> m_openX, m_openY; // per item
    std::vector<std::int32_t> m_parentX, m_parentY; // per cell
    std::vector<std::int32_t> m_costF; // per item
    std::vector<std::int32_t> m_costG; // per cell
    std::vector<std::int32_t> m_costH; // per item

    // Per walker.
    std::vector<std::int32_t> m_routeStatus;
    std::vector<std::int32_t> m_routeLength;
    std::vector<std::int32_t> m_routeCursor;
    std::vector<std::int32_t> m_aimX, m_aimY;
    std::vector<std::int32_t> m_currentX, m_currentY;
    std::vector<std::int32_t> m_previousX, m_previousY;
    std::vector<std::int32_t> m_movePointCount;
    // Each walker's route cells in walking order.
    std::vector<std::vector<MovePoint>> m_routeStore;
    // Shared by all walkers, written at each walker's move-point count; grows as routes need.
    std::vector<MovePoint> m_movePoints;
};
