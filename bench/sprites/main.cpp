// Sprite throughput: the largest number of moving, spinning, tinted sprites that each
// contender keeps at 60 frames per second on this machine, and the ratios between them; then
// the draw calls our renderer needs for 500 sprites over 3 textures and 2 blend modes.
#include "Contender.h"

#include <SDL.h>
#include <SDL_opengl.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

using namespace spritebench;

namespace {

constexpr double kBudgetMs = 1000.0 / 60;
constexpr int kWarmUpFrames = 3;
constexpr int kTimedFrames = 20;
constexpr std::size_t kMaxSprites = 4'000'000;

// Mean frame time in milliseconds with `count` sprites.
double frameMs(Contender& contender, std::size_t count)
{
    std::vector<Mover> movers = makeMovers(count);
    contender.setup(movers);
    std::uint32_t frame = 0;
    for (int i = 0; i < kWarmUpFrames; ++i) {
        advance(movers, frame++);
        contender.frame(movers);
    }
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kTimedFrames; ++i) {
        advance(movers, frame++);
        contender.frame(movers);
    }
    const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
    return spent.count() / kTimedFrames;
}

// Doubling, then bisection to within 2 %.
std::size_t largestAt60(Contender& contender)
{
    auto fits = [&](std::size_t n) {
        const double ms = frameMs(contender, n);
        std::printf("  %-36s %9zu sprites  %7.2f ms/frame%s\n", contender.name().c_str(), n, ms, ms <= kBudgetMs ? "" : "  (too slow)");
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

// With "--at N", only times each contender with N sprites (for profiling).
int timeAt(std::size_t count)
{
    const std::function<std::unique_ptr<Contender>()> makers[] = {makeOurSprites, makeSfmlVertexArray, makeSfmlSprites};
    for (const auto& make : makers) {
        auto contender = make();
        if (!contender)
            return 1;
        std::printf("  %-36s %9zu sprites  %7.2f ms/frame\n", contender->name().c_str(), count, frameMs(*contender, count));
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::string(argv[1]) == "--at")
        return timeAt(std::strtoul(argv[2], nullptr, 10));
    std::printf("Sprite throughput at 60 fps (%u hardware threads)\n", std::thread::hardware_concurrency());
    std::size_t ours = 0, sfmlBest = 0, sfmlSprites = 0;
    {
        auto contender = makeOurSprites();
        if (!contender) {
            std::fprintf(stderr, "cannot open a GL window (run under run.sh / xvfb-run)\n");
            return 1;
        }
        std::printf("GL: %s | %s\n", glGetString(GL_VERSION), glGetString(GL_RENDERER));
        ours = largestAt60(*contender);
    }
    sfmlBest = largestAt60(*makeSfmlVertexArray());
    sfmlSprites = largestAt60(*makeSfmlSprites());

    const DrawCallCounts calls = countOurDrawCalls();
    std::printf("\nLargest sprite count at 60 fps\n");
    std::printf("  brushtrail                 %9zu\n", ours);
    std::printf("  SFML, one sf::VertexArray  %9zu\n", sfmlBest);
    std::printf("  SFML, sprite by sprite     %9zu\n", sfmlSprites);
    std::printf("Ratios: brushtrail / SFML vertex array = %.2f, brushtrail / SFML sprites = %.1f\n",
                sfmlBest ? double(ours) / double(sfmlBest) : 0.0, sfmlSprites ? double(ours) / double(sfmlSprites) : 0.0);
    std::printf("Draw calls per frame, 500 sprites over 3 textures and 2 blend modes:\n");
    std::printf("  brushtrail, grouped in batches: %zu; shuffled (worst case): %zu; SFML sprite by sprite: 500\n",
                calls.grouped, calls.shuffled);
    return 0;
}
