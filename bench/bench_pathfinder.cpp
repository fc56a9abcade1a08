// Route finder speed on open and maze-like grids from 8 x 8 to 64 x 64, beside Boost Graph's
// A* search on the same grids with the same costs (10 straight, 14 diagonal, no cut corners,
// ten times the Manhattan distance as the estimate). The "vs_boost" counter is our time per
// route divided by Boost's.
#include "fox/GFindThewayAlgorithm.h"

#include <benchmark/benchmark.h>
#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/astar_search.hpp>

#include <chrono>
#include <cstdlib>
#include <random>
#include <vector>

namespace {

struct Grid {
    int side = 0;
    // Stored row by row: cell (x, y) is at x + y * side.
    std::vector<std::int32_t> cells; // 1 blocked
    // Does no range check, so callers test the coordinates against the side first.
    [[nodiscard]] bool blocked(int x, int y) const { return cells[std::size_t(x + y * side)] == 1; }
};

Grid openGrid(int side)
{
    return { side, std::vector<std::int32_t>(std::size_t(side * side), 0) };
}

// Corridors one cell wide carved by a seeded depth-first walk; (0, 0) and the far corner are open.
Grid mazeGrid(int side)
{
    // The maze starts fully walled. The walk moves two cells at a time from (0, 0), so the cells
    // it visits have even coordinates and the odd ones between them remain as walls.
    Grid grid { side, std::vector<std::int32_t>(std::size_t(side * side), 1) };
    // The generator's sequence is fixed by the C++ standard and no distribution is used, so a
    // given side yields the same maze in both benchmarks and on each run.
    std::mt19937 rng(12345);
    std::vector<std::pair<int, int>> stack { { 0, 0 } };
    grid.cells[0] = 0;
    while (!stack.empty()) {
        const auto [x, y] = stack.back();
        std::vector<std::pair<int, int>> next;
        for (const auto& [dx, dy] : { std::pair(2, 0), std::pair(-2, 0), std::pair(0, 2), std::pair(0, -2) }) {
            const int a = x + dx, b = y + dy;
            // A cell that is still blocked has not been visited yet, so the grid itself serves as
            // the visited set.
            if (a >= 0 && b >= 0 && a < side && b < side && grid.blocked(a, b))
                next.emplace_back(a, b);
        }
        // Dead end: step back to the previous cell and try its remaining neighbours. The walk is
        // over when even (0, 0) has none left.
        if (next.empty()) {
            stack.pop_back();
            continue;
        }
        const auto [a, b] = next[rng() % next.size()];
        // Opens the wall between the two cells as well: going from (2, 0) to (4, 0) clears (3, 0)
        // here and (4, 0) on the next line.
        grid.cells[std::size_t((x + a) / 2 + (y + b) / 2 * side)] = 0;
        grid.cells[std::size_t(a + b * side)] = 0;
        stack.emplace_back(a, b);
    }
    // Even sides leave the last row and column walled: open them so the far corner is reachable.
    for (int i = 0; i < side; ++i)
        grid.cells[std::size_t((side - 1) + i * side)] = grid.cells[std::size_t(i + (side - 1) * side)] = 0;
    return grid;
}

Grid makeGrid(bool maze, int side)
{
    return maze ? mazeGrid(side) : openGrid(side);
}

// One route as the fox asks for it: a fresh finder, searched and stepped to the end.
std::size_t ourRoute(const Grid& grid)
{
    const int last = grid.side - 1;
    GFindThewayAlgorithm finder(grid.side, grid.side, 1);
    finder.initResource();
    finder.setMapData(grid.cells.data());
    // The route has the id 1 in all the calls below, and its start and goal stand at index 1 of
    // this array; index 0 stays blank.
    const GFindThewayAlgorithm::OBJECT_START_POINT points[2] = { {}, { 0, 0, last, last } };
    finder.setStartPosition(points);
    // The result of the search becomes the route's status. With any result other than kRouteFound
    // the loop below does not run; otherwise movePath is repeated until the status changes.
    finder.setRouteStatus(1, finder.findPath(1, 0, 0, last, last));
    while (finder.getRouteStatus(1) == GFindThewayAlgorithm::kRouteFound)
        finder.movePath(1);
    // Read before releaseResource, while the finder still holds the route.
    const std::size_t moves = finder.getMovePoints(1).size();
    finder.releaseResource();
    return moves;
}

using Graph = boost::adjacency_list<boost::vecS, boost::vecS, boost::directedS, boost::no_property,
    boost::property<boost::edge_weight_t, int>>;
using Vertex = boost::graph_traits<Graph>::vertex_descriptor;

// Turns the grid into a graph whose vertex number is the cell index x + y * n. Blocked cells keep
// their vertex but get no edges, so the numbers still match the grid. Edges are directed, and each
// open cell adds its own outgoing ones, which gives both directions between two open neighbours.
Graph boostGraph(const Grid& grid)
{
    Graph graph(std::size_t(grid.side * grid.side));
    const int n = grid.side;
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            if (grid.blocked(x, y))
                continue;
            for (int b = y - 1; b <= y + 1; ++b) {
                for (int a = x - 1; a <= x + 1; ++a) {
                    // The range tests come before blocked(), which would otherwise index outside
                    // the cells.
                    if (a < 0 || b < 0 || a >= n || b >= n || (a == x && b == y) || grid.blocked(a, b))
                        continue;
                    const bool diagonal = a != x && b != y;
                    // A diagonal needs both cells beside it open: (0, 0) to (1, 1) is dropped when
                    // (1, 0) or (0, 1) is blocked.
                    if (diagonal && (grid.blocked(a, y) || grid.blocked(x, b)))
                        continue;
                    boost::add_edge(Vertex(x + y * n), Vertex(a + b * n), diagonal ? 14 : 10, graph);
                }
            }
        }
    }
    return graph;
}

// Thrown to leave boost::astar_search, which has no other way to stop early and would go on to
// examine the rest of the reachable cells.
struct FoundTarget { };

class StopAtTarget : public boost::default_astar_visitor {
public:
    explicit StopAtTarget(Vertex target)
        : m_target(target)
    {
    }
    // Boost calls this when it takes a vertex off its queue to expand it, so the target's
    // predecessor is already recorded when the search is cut short.
    void examine_vertex(Vertex v, const Graph&) const
    {
        if (v == m_target)
            throw FoundTarget {};
    }

private:
    Vertex m_target;
};

// Estimates the remaining cost from vertex numbers alone. It can exceed the real cost: one
// diagonal step away it says 20 where the step costs 14. The search therefore favours speed over a
// guaranteed cheapest route.
class Manhattan : public boost::astar_heuristic<Graph, int> {
public:
    Manhattan(int side, Vertex target)
        : m_side(side)
        , m_target(target)
    {
    }
    int operator()(Vertex v) const
    {
        // Undoes x + y * side: with side 8, vertex 63 is (7, 7), and the estimate from vertex 0 is
        // 10 * (7 + 7) = 140.
        const int x = int(v) % m_side, y = int(v) / m_side;
        const int tx = int(m_target) % m_side, ty = int(m_target) / m_side;
        return 10 * (std::abs(x - tx) + std::abs(y - ty));
    }

private:
    int m_side;
    Vertex m_target;
};

// One route with Boost on a graph built beforehand, with the route read back from the predecessors.
std::size_t boostRoute(const Graph& graph, int side, std::vector<Vertex>& predecessors, std::vector<int>& distances)
{
    const Vertex start = 0;
    const Vertex target = Vertex(side * side - 1);
    try {
        // The search initialises both arrays itself, setting each vertex as its own predecessor,
        // so callers can reuse them from route to route. They need one element per vertex.
        boost::astar_search(graph, start, Manhattan(side, target),
            boost::predecessor_map(predecessors.data()).distance_map(distances.data()).visitor(StopAtTarget(target)));
    } catch (const FoundTarget&) {
    }
    std::size_t cells = 0;
    // Follows the route backwards and counts its steps, the start cell not included: seven
    // diagonal steps from (0, 0) to (7, 7) give 7. An unreached target is still its own
    // predecessor, so the count is 0.
    for (Vertex v = target; v != start && predecessors[v] != v; v = predecessors[v])
        ++cells;
    return cells;
}

double boostNanosecondsPerRoute(const Grid& grid)
{
    // The graph and the two arrays are prepared before the clock starts, so Boost's figure covers
    // the search and the read-back, while ourRoute also pays for setting up its finder.
    const Graph graph = boostGraph(grid);
    std::vector<Vertex> predecessors(boost::num_vertices(graph));
    std::vector<int> distances(boost::num_vertices(graph));
    constexpr int kRounds = 200;
    const auto begin = std::chrono::steady_clock::now();
    for (int i = 0; i < kRounds; ++i)
        benchmark::DoNotOptimize(boostRoute(graph, grid.side, predecessors, distances));
    const std::chrono::duration<double, std::nano> spent = std::chrono::steady_clock::now() - begin;
    return spent.count() / kRounds;
}

void BM_OurRoute(benchmark::State& state)
{
    const Grid grid = makeGrid(state.range(0) != 0, int(state.range(1)));
    std::size_t moves = 0;
    const auto begin = std::chrono::steady_clock::now();
    for (auto _ : state)
        benchmark::DoNotOptimize(moves = ourRoute(grid));
    // Taken before boostNanosecondsPerRoute runs, so Boost's rounds do not count towards our time.
    const std::chrono::duration<double, std::nano> spent = std::chrono::steady_clock::now() - begin;
    state.counters["moves"] = double(moves);
    // Below 1 our finder is the faster one: 3000 ns a route against Boost's 6000 ns gives 0.5.
    state.counters["vs_boost"] = spent.count() / double(state.iterations()) / boostNanosecondsPerRoute(grid);
}

void BM_BoostAStar(benchmark::State& state)
{
    const Grid grid = makeGrid(state.range(0) != 0, int(state.range(1)));
    const Graph graph = boostGraph(grid);
    std::vector<Vertex> predecessors(boost::num_vertices(graph));
    std::vector<int> distances(boost::num_vertices(graph));
    std::size_t cells = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(cells = boostRoute(graph, grid.side, predecessors, distances));
    state.counters["route_cells"] = double(cells);
}

// The order of the arguments is a contract with the benchmarks, which read the maze flag from
// range(0) and the side from range(1).
void gridSizes(benchmark::internal::Benchmark* bench)
{
    bench->ArgNames({ "maze", "side" });
    for (const int maze : { 0, 1 })
        for (const int side : { 8, 16, 32, 64 })
            bench->Args({ maze, side });
}

} // namespace

BENCHMARK(BM_OurRoute)->Apply(gridSizes);
BENCHMARK(BM_BoostAStar)->Apply(gridSizes);
BENCHMARK_MAIN();
