// The frame statistics: nearest-rank percentiles and the line the loop prints.
#include "engine/platform/sdl/FrameStats.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Feeds hand-made frame times to the statistics and compares the results exactly. The first test
// calls the percentile function on its own with small lists; the second fills an object with
// add(), reads its one-line summary, and checks that clear() empties it.
TEST(FrameStats, PercentilesAreNearestRanks)
{
    struct Case {
        std::vector<double> values;
        double fraction;
        double expected;
    };
    const Case cases[] = {
        { {}, 0.5, 0 },
        { { 7 }, 0.99, 7 },
        { { 4, 1, 3, 2 }, 0.5, 2 },
        { { 4, 1, 3, 2 }, 0.75, 3 },
        { { 4, 1, 3, 2 }, 1.0, 4 },
        { { 4, 1, 3, 2 }, 0.0, 1 },
    };
    // The rank is the fraction times the count, rounded up, and at least 1. Of four values 0.75
    // gives rank 3, the value 3 once sorted; 0.0 gives the smallest, and an empty list gives 0.
    for (const Case& c : cases)
        EXPECT_EQ(FrameStats::percentile(c.values, c.fraction), c.expected) << c.fraction;
    // One slow frame in a hundred shows at the 99th percentile and not at the median.
    std::vector<double> frames(99, 16.0);
    frames.push_back(40.0);
    EXPECT_EQ(FrameStats::percentile(frames, 0.5), 16.0);
    // Of 100 values the 99th percentile is rank 99, still a 16. With 101 values 0.99 * 101 = 99.99
    // rounds up to rank 100, which is the 40 and not the 41.
    EXPECT_EQ(FrameStats::percentile(frames, 0.99), 16.0);
    frames.push_back(41.0);
    EXPECT_EQ(FrameStats::percentile(frames, 0.99), 40.0);
}

TEST(FrameStats, TheLineSplitsEngineTimeFromGlTime)
{
    FrameStats stats;
    // Frame times run from 16 to 25, so the median is rank 5, 20 ms. Draw calls alternate between
    // 8 and 12: their mean is 10.0, where a nearest-rank median would print 8.
    for (int i = 0; i < 10; ++i)
        stats.add({ 16.0 + i, 1.0, 0.5, 2.0, 10.0, std::size_t(8 + i % 2 * 4), 300 });
    // The cpu figure is update plus walk, 1.0 + 0.5, and the gl figure is submit plus present, 2.0
    // + 10.0.
    EXPECT_EQ(stats.line(),
        "stats frames=10 frame_ms=20.00/25.00 cpu_ms=1.50/1.50 (update=1.00 walk=0.50) gl_ms=12.00/12.00 "
        "(submit=2.00 present=10.00) draw_calls=10.0/12 quads=300/300");
    stats.clear();
    EXPECT_TRUE(stats.empty());
    // With no frames the line must still be printable, with a count of zero.
    EXPECT_EQ(stats.line().substr(0, 15), "stats frames=0 ");
}

} // namespace
