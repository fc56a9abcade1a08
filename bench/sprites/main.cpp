// Sprite throughput: the largest number of moving, spinning, tinted sprites that each
// contender keeps at 60 frames per second on this machine, and the ratios between them (raw GL
// with one buffer and one draw call is the limit the others are measured against); then
// the draw calls our renderer needs for 500 sprites over 3 textures and 2 blend modes.
#include "Contender.h"

#include <SDL.h>
#include <SDL_opengl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <span>
#include <string>
#include <thread>

using namespace spritebench;

namespace {

constexpr double kBudgetMs = 1000.0 / 60;
constexpr int kWarmUpFrames = 3;
constexpr int kTimedFrames = 20;
constexpr std::size_t kMaxSprites = 4'000'000;

// Median frame time in milliseconds with `count` sprites of `size` pixels (the median keeps
// one frame that the scheduler delayed from deciding).
double frameMs(Contender& contender, std::size_t count, float size)
{
    std::vector<Mover> movers = makeMovers(count);
    contender.setup(movers, size);
    std::uint32_t frame = 0;
    for (int i = 0; i < kWarmUpFrames; ++i) {
        advance(movers, frame++);
        contender.frame(movers);
    }
    std::vector<double> times;
    for (int i = 0; i < kTimedFrames; ++i) {
        const auto start = std::chrono::steady_clock::now();
        advance(movers, frame++);
        contender.frame(movers);
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::nth_element(times.begin(), times.begin() + kTimedFrames / 2, times.end());
    return times[kTimedFrames / 2];
}

// Doubling, then bisection to within 2 %.
std::size_t largestAt60(Contender& contender, float size)
{
    auto fits = [&](std::size_t n) {
        const double ms = frameMs(contender, n, size);
        std::printf("  %-36s %2.0f px %9zu sprites  %7.2f ms/frame%s\n", contender.name().c_str(), size, n, ms,
            ms <= kBudgetMs ? "" : "  (too slow)");
        std::fflush(stdout);
        return ms <= kBudgetMs;
    };
    std::size_t good = 0, bad = 250;
    while (bad < kMaxSprites && fits(bad)) {
        good = bad;
        bad *= 2;
    }
    while (bad - good > std::max<std::size_t>(good / 50, 25)) {
        const std::size_t mid = (good + bad) / 2;
        (fits(mid) ? good : bad) = mid;
    }
    return good;
}

using Maker = std::function<std::unique_ptr<Contender>()>;
const Maker kMakers[] = { makeOurSprites, makeRawGlSprites, makeSfmlVertexArray, makeSfmlSprites };
constexpr std::size_t kContenders = std::size(kMakers);

// With "--at N", only times each contender with N sprites of each size (for profiling).
int timeAt(std::size_t count, std::span<const float> sizes)
{
    for (const Maker& make : kMakers) {
        auto contender = make();
        if (!contender)
            return 1;
        for (float size : sizes)
            std::printf("  %-36s %2.0f px %9zu sprites  %7.2f ms/frame\n", contender->name().c_str(), size, count,
                frameMs(*contender, count, size));
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // Large sprites measure mostly the rasteriser's fill rate, which every contender shares;
    // small ones measure what each does per sprite.
    const float sizes[] = { 16, 4 };
    if (argc == 3 && std::string(argv[1]) == "--at")
        return timeAt(std::strtoul(argv[2], nullptr, 10), sizes);
    std::printf("Sprite throughput at 60 fps (%u hardware threads)\n", std::thread::hardware_concurrency());
    std::size_t best[kContenders][2] = {};
    for (std::size_t c = 0; c < kContenders; ++c) {
        auto contender = kMakers[c]();
        if (!contender) {
            std::fprintf(stderr, "cannot open a GL window (run under run.sh / xvfb-run)\n");
            return 1;
        }
        if (c == 0)
            std::printf("GL: %s | %s\n", glGetString(GL_VERSION), glGetString(GL_RENDERER));
        for (std::size_t s = 0; s < 2; ++s)
            best[c][s] = largestAt60(*contender, sizes[s]);
    }

    std::printf("\nLargest sprite count at 60 fps          16 px      4 px\n");
    const char* names[]
        = { "brushtrail", "raw GL (the limit)", "SFML, one sf::VertexArray", "SFML, sprite by sprite" };
    for (std::size_t c = 0; c < kContenders; ++c)
        std::printf("  %-34s %9zu %9zu\n", names[c], best[c][0], best[c][1]);
    auto ratio = [](std::size_t a, std::size_t b) { return b ? double(a) / double(b) : 0.0; };
    for (std::size_t s = 0; s < 2; ++s)
        std::printf("Ratios at %2.0f px: brushtrail / raw GL = %.2f, brushtrail / SFML vertex array = %.2f, "
                    "brushtrail / SFML sprites = %.1f\n",
            sizes[s], ratio(best[0][s], best[1][s]), ratio(best[0][s], best[2][s]), ratio(best[0][s], best[3][s]));
    const DrawCallCounts calls = countOurDrawCalls();
    std::printf("Draw calls per frame, 500 sprites over 3 textures and 2 blend modes:\n");
    std::printf("  brushtrail, grouped in batches: %zu; shuffled (worst case): %zu; SFML sprite by sprite: 500\n",
        calls.grouped, calls.shuffled);
    return 0;
}
