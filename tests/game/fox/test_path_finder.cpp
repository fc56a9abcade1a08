// The route finder: its edge cases, hand-computed routes on small maps, and a comparison with a
// plain shortest-path oracle on seeded random grids.
#include "fox/GFindThewayAlgorithm.h"

#include <gtest/gtest.h>

#include <queue>
#include <random>
#include <string>
#include <vector>

namespace {

using Finder = GFindThewayAlgorithm;
using Point = Finder::MovePoint;

// A map drawn as text: '#' blocked (1), a digit that value, anything else open (0).
struct Grid {
    int width = 0;
    int height = 0;
    // Row by row: cell (x, y) is at x + y * width, so (2, 1) on a map four cells wide is index 6.
    // The finder is given this buffer as a bare pointer.
    std::vector<std::int32_t> cells;

    // The width is taken from the first row, so the rows must be equally long; a shorter one would
    // shift all the cells after it. An empty list throws at rows.at(0).
    explicit Grid(const std::vector<std::string>& rows)
        : width(int(rows.at(0).size()))
        , height(int(rows.size()))
    {
        // '#' and the digit '1' both store 1 and so both block. '5' stores 5 and '.' stores 0, and
        // both of those are open.
        for (const auto& row : rows)
            for (const char c : row)
                cells.push_back(c == '#' ? 1 : (c >= '0' && c <= '9') ? c - '0' : 0);
    }
    // values must hold w * h cells, which isn't checked here.
    Grid(int w, int h, std::vector<std::int32_t> values)
        : width(w)
        , height(h)
        , cells(std::move(values))
    {
    }
    // Only the value 1 blocks. There is no range check, so callers that look at neighbours test
    // inside first and rely on the short circuit.
    [[nodiscard]] bool blocked(int x, int y) const { return cells[std::size_t(x + y * width)] == 1; }
    [[nodiscard]] bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
};

struct Route {
    std::int32_t status = 0;
    std::vector<Point> cells; // the stored route, start excluded
    // The same way as single column and row steps, so a diagonal step counts twice: from (1, 1) to
    // (2, 2) cells has one entry, but moves has (2, 1) and (2, 2).
    std::vector<Point> moves;
};

// As the fox asks for a route: a fresh finder, one walker, stepped to the end.
Route findRoute(const Grid& grid, Point start, Point target)
{
    Finder finder(grid.width, grid.height, 1);
    finder.initResource();
    finder.setMapData(grid.cells.data());
    // Walkers are numbered from 1, so slot 0 is an empty filler and the one walker's points are in
    // slot 1.
    const Finder::OBJECT_START_POINT points[2] = { {}, { start.x, start.y, target.x, target.y } };
    finder.setStartPosition(points);
    Route route;
    route.status = finder.findPath(1, start.x, start.y, target.x, target.y);
    // The loop below is driven by the stored status, so the result of the search has to be put
    // there first. When no route was found, the loop takes no step.
    finder.setRouteStatus(1, route.status);
    // The guard ends the loop after 100000 steps, so a walker that never arrives fails the
    // expectation below instead of hanging the test.
    for (int guard = 0; finder.getRouteStatus(1) == Finder::kRouteFound && guard < 100000; ++guard)
        finder.movePath(1);
    EXPECT_NE(finder.getRouteStatus(1), Finder::kRouteFound) << "stepping never ended";
    // The stored route is read from index 1 up to and including its length.
    for (int i = 1; i <= finder.getRouteLength(1); ++i)
        route.cells.push_back({ finder.ReadPathX(1, i), finder.ReadPathY(1, i) });
    const auto moves = finder.getMovePoints(1);
    // The points are copied out before releaseResource, so the returned route doesn't depend on
    // the finder.
    route.moves.assign(moves.begin(), moves.end());
    finder.releaseResource();
    return route;
}

// Routes are compared as text so that a failure prints both of them whole, for example
// "(2,1)(2,2)".
std::string text(const std::vector<Point>& points)
{
    std::string out;
    for (const Point& p : points)
        out.append("(").append(std::to_string(p.x)).append(",").append(std::to_string(p.y)).append(")");
    return out;
}

struct RouteCase {
    const char* what;
    std::vector<std::string> map;
    Point start, target;
    std::int32_t status;
    std::vector<Point> moves;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the label instead of a
// dump of the structure.
void PrintTo(const RouteCase& c, std::ostream* out)
{
    *out << c.what;
}

class RouteCases : public testing::TestWithParam<RouteCase> { };

TEST_P(RouteCases, GiveTheirMovePoints)
{
    const RouteCase& c = GetParam();
    const Route route = findRoute(Grid(c.map), c.start, c.target);
    EXPECT_EQ(route.status, c.status);
    EXPECT_EQ(text(route.moves), text(c.moves));
}

// The labels are used as test names without any cleaning, so they may hold only letters, digits
// and underscores and must be unique within each suite.
INSTANTIATE_TEST_SUITE_P(EdgeCases, RouteCases,
    testing::Values(RouteCase { "straight_neighbour", { "...", "...", "..." }, { 1, 1 }, { 2, 1 }, Finder::kRouteFound,
                        { { 2, 1 } } },
        RouteCase {
            "straight_neighbour_up", { "...", "...", "..." }, { 1, 1 }, { 1, 0 }, Finder::kRouteFound, { { 1, 0 } } },
        // A diagonal step becomes a column move, then a row move.
        RouteCase { "diagonal_neighbour", { "...", "...", "..." }, { 1, 1 }, { 2, 2 }, Finder::kRouteFound,
            { { 2, 1 }, { 2, 2 } } },
        RouteCase { "diagonal_up_left", { "...", "...", "..." }, { 1, 1 }, { 0, 0 }, Finder::kRouteFound,
            { { 0, 1 }, { 0, 0 } } },
        // A diagonal step past one blocked corner cell goes around it.
        RouteCase { "corner_rule_one_side", { ".#.", "...", "..." }, { 0, 0 }, { 1, 1 }, Finder::kRouteFound,
            { { 0, 1 }, { 1, 1 } } },
        RouteCase { "corner_rule_other_side", { "...", "#..", "..." }, { 0, 0 }, { 1, 1 }, Finder::kRouteFound,
            { { 1, 0 }, { 1, 1 } } },
        RouteCase { "corner_rule_both_sides", { ".#", "#." }, { 0, 0 }, { 1, 1 }, Finder::kRouteNone, {} },
        RouteCase { "blocked_target", { "...", ".#.", "..." }, { 0, 0 }, { 1, 1 }, Finder::kRouteNone, {} },
        RouteCase { "enclosed_target", { ".....", "..#..", ".#.#.", "..#..", "....." }, { 0, 0 }, { 2, 2 },
            Finder::kRouteNone, {} },
        RouteCase { "other_values_are_open", { "2923", "##5#" }, { 0, 0 }, { 2, 1 }, Finder::kRouteFound,
            { { 1, 0 }, { 2, 0 }, { 2, 1 } } },
        RouteCase { "start_is_target", { "...", "...", "..." }, { 1, 1 }, { 1, 1 }, Finder::kRouteNone, {} },
        RouteCase { "target_outside", { "...", "...", "..." }, { 1, 1 }, { 3, 1 }, Finder::kRouteNone, {} },
        // Equal costs: the neighbour visited last is expanded first, so the route passes on the right.
        RouteCase { "equal_costs_go_right", { "...", ".#.", "..." }, { 1, 0 }, { 1, 2 }, Finder::kRouteFound,
            { { 2, 0 }, { 2, 1 }, { 2, 2 }, { 1, 2 } } },
        RouteCase { "equal_costs_go_right_upward", { "...", ".#.", "..." }, { 1, 2 }, { 1, 0 }, Finder::kRouteFound,
            { { 2, 2 }, { 2, 1 }, { 2, 0 }, { 1, 0 } } }),
    [](const testing::TestParamInfo<RouteCase>& param) { return std::string(param.param.what); });

// In open_diagonal three diagonal steps each come out as a column move and a row move, six moves
// in all. In around_a_wall column 1 is blocked in rows 0 and 1, so the way leads through row 2.
INSTANTIATE_TEST_SUITE_P(SmallMaps, RouteCases,
    testing::Values(RouteCase { "corridor_turning_once", { "....", "###.", "...." }, { 0, 0 }, { 3, 2 },
                        Finder::kRouteFound, { { 1, 0 }, { 2, 0 }, { 3, 0 }, { 3, 1 }, { 3, 2 } } },
        RouteCase { "open_diagonal", { "....", "....", "....", "...." }, { 0, 0 }, { 3, 3 }, Finder::kRouteFound,
            { { 1, 0 }, { 1, 1 }, { 2, 1 }, { 2, 2 }, { 3, 2 }, { 3, 3 } } },
        RouteCase { "around_a_wall", { ".#..", ".#..", "...." }, { 0, 0 }, { 2, 0 }, Finder::kRouteFound,
            { { 0, 1 }, { 0, 2 }, { 1, 2 }, { 2, 2 }, { 2, 1 }, { 2, 0 } } },
        RouteCase { "one_row", { "......" }, { 5, 0 }, { 1, 0 }, Finder::kRouteFound,
            { { 4, 0 }, { 3, 0 }, { 2, 0 }, { 1, 0 } } }),
    [](const testing::TestParamInfo<RouteCase>& param) { return std::string(param.param.what); });

// The finder keeps state for each walker between searches, so the same call gives kRouteNone at
// first and kRouteFound later. This is why findRoute builds a new finder for each route, and why
// start_is_target expects kRouteNone.
TEST(PathFinder, AStartEqualToTheTargetIsARouteOnlyAfterTheCursorMoved)
{
    const Grid grid({ "...", "...", "..." });
    Finder finder(3, 3, 1);
    finder.initResource();
    finder.setMapData(grid.cells.data());
    EXPECT_EQ(finder.findPath(1, 2, 2, 2, 2), Finder::kRouteNone); // fresh: cursor 0
    ASSERT_EQ(finder.findPath(1, 0, 0, 2, 2), Finder::kRouteFound);
    finder.setRouteStatus(1, Finder::kRouteFound);
    finder.movePath(1); // the cursor now aims at the first route cell
    EXPECT_EQ(finder.findPath(1, 2, 2, 2, 2), Finder::kRouteFound);
    finder.releaseResource();
}

TEST(PathFinder, RoutesLongerThanTheOldFixedListKeepEveryMovePoint)
{
    // A 33 x 33 serpentine: far more than 256 unit moves.
    std::vector<std::string> rows;
    for (int y = 0; y < 33; ++y) {
        std::string row(33, '.');
        // Each odd row is a wall with one gap, on alternating sides: y = 1 gives 1 / 2 = 0, even,
        // so the gap is at x = 32; y = 3 gives 1, odd, so it is at x = 0. The walker has to cross
        // the full width between two walls.
        if (y % 2 == 1)
            for (int x = 0; x < 33; ++x)
                row[std::size_t(x)] = (x == ((y / 2) % 2 == 0 ? 32 : 0)) ? '.' : '#';
        rows.push_back(row);
    }
    const Route route = findRoute(Grid(rows), { 0, 0 }, { 0, 32 });
    ASSERT_EQ(route.status, Finder::kRouteFound);
    ASSERT_GT(route.moves.size(), 256u);
    EXPECT_EQ(route.moves.back(), (Point { 0, 32 }));
    // The last wall, y = 31, has its gap at x = 0, so row 32 is entered right on the target and
    // adds no sideways steps: 512 + 32 = 544.
    EXPECT_EQ(route.moves.size(), 16u * 32u + 32u); // 16 full rows of 32 steps, 32 steps down
}

TEST(PathFinder, MoreWalkersThanTenEachKeepTheirOwnRoute)
{
    const Grid grid({ "............", "............" });
    const int walkers = 12;
    Finder finder(grid.width, grid.height, walkers);
    finder.initResource();
    finder.setMapData(grid.cells.data());
    // All searches are finished before any route is read. If walkers shared storage, a later
    // search would have overwritten the earlier routes.
    for (int walker = 1; walker <= walkers; ++walker)
        ASSERT_EQ(finder.findPath(walker, 0, 0, walker - 1, 1), Finder::kRouteFound) << walker;
    for (int walker = 1; walker <= walkers; ++walker) {
        // The length counts cells, and a diagonal step is one cell. Walker 1 goes straight down in
        // 1; walker 12 goes to (11, 1) in 11, one of them diagonal. Only walker 1 needs the max.
        EXPECT_EQ(finder.getRouteLength(walker), std::max(1, walker - 1)) << walker;
        EXPECT_EQ(finder.ReadPathX(walker, finder.getRouteLength(walker)), walker - 1);
    }
    // Valid numbers run from 1 to the count given to the constructor, so 13 and 0 are both turned
    // down.
    EXPECT_EQ(finder.findPath(walkers + 1, 0, 0, 1, 1), Finder::kRouteNone);
    EXPECT_EQ(finder.findPath(0, 0, 0, 1, 1), Finder::kRouteNone);
    finder.releaseResource();
}

TEST(PathFinder, ManySearchesOnOneFinderStayCorrect)
{
    // Each search bumps the list marker; past its limit the markers are cleared.
    const Grid grid({ ".....", ".###.", "....." });
    Finder finder(grid.width, grid.height, 1);
    finder.initResource();
    finder.setMapData(grid.cells.data());
    for (int i = 0; i < 500100; ++i) {
        const std::int32_t status = finder.findPath(1, 0, 0, 4, 2);
        // The wall in the middle row rules out all diagonals near its ends, so the route is four
        // steps across and two down, six cells. FAIL leaves the test at the first wrong search
        // instead of reporting the same thing many times.
        if (status != Finder::kRouteFound || finder.getRouteLength(1) != 6)
            FAIL() << "search " << i;
    }
    finder.releaseResource();
}

// The cheapest route (10 straight, 14 diagonal, no cut corners) and the fewest unit moves.
struct Oracle {
    // Both values stay at -1 when there is no route, so cost >= 0 serves as the test for one.
    int cost = -1;
    int unitMoves = -1;
};

// Two separate searches: Dijkstra's algorithm with diagonals for the cost, then a breadth-first
// search over straight steps for the number of moves. They agree on what can be reached, because a
// diagonal is allowed only when both cells beside it are open and can then be replaced by two
// straight steps.
Oracle shortest(const Grid& g, Point start, Point target)
{
    // Well above any real cost on these grids: even 255 diagonal steps through a 16 by 16 grid
    // cost only 3570.
    constexpr int kFar = 1 << 29;
    const auto index = [&](int x, int y) { return std::size_t(x + y * g.width); };
    std::vector<int> cost(g.cells.size(), kFar);
    using Item = std::pair<int, std::size_t>;
    // std::greater turns the queue around, so the cheapest entry is on top.
    std::priority_queue<Item, std::vector<Item>, std::greater<>> open;
    cost[index(start.x, start.y)] = 0;
    open.push({ 0, index(start.x, start.y) });
    while (!open.empty()) {
        const auto [d, i] = open.top();
        open.pop();
        // A cell is pushed again each time a cheaper way to it is found, and its older entries
        // stay in the queue. An entry dearer than the recorded cost is one of those and is
        // skipped.
        if (d > cost[i])
            continue;
        const int x = int(i) % g.width, y = int(i) / g.width;
        for (int b = y - 1; b <= y + 1; ++b) {
            for (int a = x - 1; a <= x + 1; ++a) {
                if (!g.inside(a, b) || (a == x && b == y) || g.blocked(a, b))
                    continue;
                const bool diagonal = a != x && b != y;
                // Both cells beside the diagonal must be open. They need no range check, as their
                // coordinates are taken from two cells already known to be inside.
                if (diagonal && (g.blocked(a, y) || g.blocked(x, b)))
                    continue;
                const int next = d + (diagonal ? 14 : 10);
                if (next < cost[index(a, b)]) {
                    cost[index(a, b)] = next;
                    open.push({ next, index(a, b) });
                }
            }
        }
    }
    std::vector<int> steps(g.cells.size(), -1);
    std::queue<std::size_t> queue;
    steps[index(start.x, start.y)] = 0;
    queue.push(index(start.x, start.y));
    while (!queue.empty()) {
        const std::size_t i = queue.front();
        queue.pop();
        const int x = int(i) % g.width, y = int(i) / g.width;
        for (const auto& [a, b] :
            { std::pair(x + 1, y), std::pair(x - 1, y), std::pair(x, y + 1), std::pair(x, y - 1) }) {
            // A negative count marks a cell not yet visited. The queue hands out cells in order of
            // distance, so the first visit already gives the fewest steps.
            if (g.inside(a, b) && !g.blocked(a, b) && steps[index(a, b)] < 0) {
                steps[index(a, b)] = steps[i] + 1;
                queue.push(index(a, b));
            }
        }
    }
    const std::size_t t = index(target.x, target.y);
    if (cost[t] == kFar || g.blocked(target.x, target.y))
        return {};
    return { cost[t], steps[t] };
}

// Checks that the route is walkable and returns its cost.
int walkRoute(const Grid& g, Point start, const Route& route, const std::string& seed)
{
    int cost = 0;
    Point at = start;
    for (const Point& next : route.cells) {
        const int dx = std::abs(next.x - at.x), dy = std::abs(next.y - at.y);
        // inside comes first so that blocked isn't asked about a cell off the map. The last
        // condition rejects a route that repeats a cell in place.
        EXPECT_TRUE(g.inside(next.x, next.y) && !g.blocked(next.x, next.y) && dx <= 1 && dy <= 1 && dx + dy > 0)
            << seed;
        if (dx == 1 && dy == 1) {
            EXPECT_FALSE(g.blocked(next.x, at.y) || g.blocked(at.x, next.y)) << seed << " cuts a corner";
        }
        cost += dx == 1 && dy == 1 ? 14 : 10;
        at = next;
    }
    // The moves describe the same way a second time, so the check begins at the start again. Here
    // diagonals aren't allowed: each move changes one coordinate by exactly 1.
    at = start;
    for (const Point& move : route.moves) {
        EXPECT_EQ(std::abs(move.x - at.x) + std::abs(move.y - at.y), 1) << seed << " not a unit move";
        EXPECT_FALSE(g.blocked(move.x, move.y)) << seed;
        at = move;
    }
    return cost;
}

TEST(PathFinderOracle, OnOpenGridsRoutesAreTheCheapest)
{
    for (unsigned seed = 1; seed <= 400; ++seed) {
        // The output of mt19937 is fixed by the standard, and plain remainders are used instead of
        // the library's distributions, whose results may differ between implementations. A seed
        // from a failure message thus rebuilds the same grid, provided the draws below keep their
        // order.
        std::mt19937 rng(seed);
        const int w = 1 + int(rng() % 16), h = 1 + int(rng() % 16);
        const Grid grid(w, h, std::vector<std::int32_t>(std::size_t(w * h), 0));
        const Point start { int(rng() % unsigned(w)), int(rng() % unsigned(h)) };
        const Point target { int(rng() % unsigned(w)), int(rng() % unsigned(h)) };
        // A fresh finder answers kRouteNone here while the oracle gives cost 0, so the two can't
        // be compared.
        if (start == target)
            continue;
        const std::string where = "seed " + std::to_string(seed);
        const Route route = findRoute(grid, start, target);
        const Oracle best = shortest(grid, start, target);
        ASSERT_EQ(route.status, Finder::kRouteFound) << where;
        EXPECT_EQ(walkRoute(grid, start, route, where), best.cost) << where;
        // With nothing in the way, both counts equal the column distance plus the row distance:
        // (0, 0) to (3, 1) costs 14 + 2 * 10 = 34 and takes four moves.
        EXPECT_EQ(int(route.moves.size()), best.unitMoves) << where;
        EXPECT_EQ(route.moves.back(), target) << where;
    }
}

TEST(PathFinderOracle, OnRandomGridsARouteExistsExactlyWhenTheOracleFindsOne)
{
    // With obstacles the estimate can overrate the remaining cost, so a route may cost more than
    // the cheapest one; it must still exist exactly when one does, be walkable and end on the target.
    int found = 0;
    for (unsigned seed = 1; seed <= 1500; ++seed) {
        std::mt19937 rng(seed);
        const int w = 2 + int(rng() % 12), h = 2 + int(rng() % 12);
        // Percentage of blocked cells, 0 to 44, so the grids range from open to heavily
        // obstructed.
        const int density = int(rng() % 45);
        std::vector<std::int32_t> cells(std::size_t(w * h));
        // A cell that isn't blocked gets 2 one time in four and 0 otherwise, which keeps checking
        // that values other than 1 are open.
        for (auto& value : cells)
            value = int(rng() % 100) < density ? 1 : int(rng() % 4 == 0) * 2;
        const Point start { int(rng() % unsigned(w)), int(rng() % unsigned(h)) };
        const Point target { int(rng() % unsigned(w)), int(rng() % unsigned(h)) };
        // Only the start is forced open. The target may be blocked, and then both the finder and
        // the oracle must report no route.
        cells[std::size_t(start.x + start.y * w)] = 0;
        if (start == target)
            continue;
        const Grid grid(w, h, cells);
        const std::string where = "seed " + std::to_string(seed);
        const Route route = findRoute(grid, start, target);
        const Oracle best = shortest(grid, start, target);
        ASSERT_EQ(route.status == Finder::kRouteFound, best.cost >= 0) << where;
        if (route.status != Finder::kRouteFound) {
            EXPECT_TRUE(route.moves.empty()) << where;
            continue;
        }
        ++found;
        EXPECT_GE(walkRoute(grid, start, route, where), best.cost) << where;
        EXPECT_GE(int(route.moves.size()), best.unitMoves) << where;
        EXPECT_EQ(route.moves.back(), target) << where;
        EXPECT_EQ(route.cells.back(), target) << where;
    }
    // Rounds without a route skip the checks above, so this makes sure that enough rounds really
    // went through them.
    EXPECT_GT(found, 500);
}

} // namespace
