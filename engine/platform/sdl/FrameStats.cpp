// Summing up the frame samples.
#include "engine/platform/sdl/FrameStats.h"

#include "engine/platform/sdl/DesktopWindow.h"
#include "engine/render/SceneRenderer.h"

#include <SDL_timer.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

namespace engine {

double FrameStats::percentile(std::vector<double> values, double fraction)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const double rank = std::ceil(std::clamp(fraction, 0.0, 1.0) * double(values.size()));
    // A fraction of 0 gives rank 0, and subtracting 1 from that as an unsigned number would wrap
    // round to a huge index.
    const std::size_t index = rank < 1 ? 0 : std::size_t(rank) - 1;
    return values[std::min(index, values.size() - 1)];
}

std::string FrameStats::line() const
{
    auto column = [this](const std::function<double(const FrameSample&)>& of) {
        std::vector<double> values;
        values.reserve(m_samples.size());
        for (const FrameSample& s : m_samples)
            values.push_back(of(s));
        return values;
    };
    auto p50 = [](const std::vector<double>& v) { return percentile(v, 0.5); };
    auto p99 = [](const std::vector<double>& v) { return percentile(v, 0.99); };
    auto meanAndMax = [&](const std::vector<double>& v) {
        double sum = 0, most = 0;
        for (const double x : v) {
            sum += x;
            most = std::max(most, x);
        }
        // Without the test, no samples would mean 0 / 0 and print as NaN.
        return std::pair { v.empty() ? 0 : sum / double(v.size()), most };
    };
    const auto frame = column([](const FrameSample& s) { return s.frame; });
    // Added up per frame before the percentile is taken, so the printed cpu median need not equal
    // the update median plus the walk median. Updates of 1, 2, 9 with walks of 9, 2, 1 sum to 10,
    // 4, 10: median 10, though both parts have median 2.
    const auto cpu = column([](const FrameSample& s) { return s.update + s.walk; });
    const auto update = column([](const FrameSample& s) { return s.update; });
    const auto walk = column([](const FrameSample& s) { return s.walk; });
    const auto gl = column([](const FrameSample& s) { return s.gl + s.present; });
    const auto submit = column([](const FrameSample& s) { return s.gl; });
    const auto present = column([](const FrameSample& s) { return s.present; });
    const auto [calls, mostCalls] = meanAndMax(column([](const FrameSample& s) { return double(s.drawCalls); }));
    const auto [quads, mostQuads] = meanAndMax(column([](const FrameSample& s) { return double(s.quads); }));
    char text[384];
    std::snprintf(text, sizeof text,
        "stats frames=%zu frame_ms=%.2f/%.2f cpu_ms=%.2f/%.2f (update=%.2f walk=%.2f) gl_ms=%.2f/%.2f "
        "(submit=%.2f present=%.2f) draw_calls=%.1f/%.0f quads=%.0f/%.0f",
        m_samples.size(), p50(frame), p99(frame), p50(cpu), p99(cpu), p50(update), p50(walk), p50(gl), p99(gl),
        p50(submit), p50(present), calls, mostCalls, quads, mostQuads);
    return text;
}

double millisecondsBetween(std::uint64_t from, std::uint64_t to)
{
    // Subtracts as integers first, so large counter values lose no precision in the conversion. At
    // 10,000,000 ticks a second, 25,000 ticks are 2.5 ms. The earlier reading must come first, or
    // the unsigned difference wraps.
    return double(to - from) * 1000.0 / double(SDL_GetPerformanceFrequency());
}

void drawTimed(Node& root, DrawList& list, DesktopWindow& window, FrameSample& sample)
{
    const std::uint64_t start = SDL_GetPerformanceCounter();
    list.clear();
    SceneRenderer::render(root, list);
    // One reading ends the walk and starts the GL time, so the two spans meet without gap or
    // overlap.
    const std::uint64_t walked = SDL_GetPerformanceCounter();
    window.render(list);
    const std::uint64_t drawn = SDL_GetPerformanceCounter();
    sample.walk = millisecondsBetween(start, walked);
    sample.gl = millisecondsBetween(walked, drawn);
    sample.drawCalls = list.drawCallCount();
    // Counts a quad as two triangles of three indices.
    sample.quads = list.indices().size() / 6;
}

} // namespace engine
