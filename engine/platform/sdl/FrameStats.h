// Frame statistics of the desktop loop: per frame, the time between frames, the engine's own CPU
// time (update, scene walk and batching) and the time spent in GL and presenting, with the draw
// calls and quads drawn; summed up as medians and 99th percentiles.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class DesktopWindow;
class DrawList;
class Node;

struct FrameSample {
    // Milliseconds.
    double frame = 0;
    double update = 0;
    double walk = 0;
    double gl = 0;
    double present = 0;
    std::size_t drawCalls = 0;
    std::size_t quads = 0;
};

class FrameStats {
public:
    void add(const FrameSample& sample) { m_samples.push_back(sample); }
    [[nodiscard]] std::size_t frameCount() const noexcept { return m_samples.size(); }
    [[nodiscard]] bool empty() const noexcept { return m_samples.empty(); }
    void clear() { m_samples.clear(); }

    // One line over the frames added since the last clear():
    // "stats frames=N frame_ms=P50/P99 cpu_ms=P50/P99 (update=P50 walk=P50) gl_ms=P50/P99
    //  (submit=P50 present=P50) draw_calls=MEAN/MAX quads=MEAN/MAX"
    [[nodiscard]] std::string line() const;

    // The value below which `fraction` of the values lie (nearest rank); 0 for none.
    [[nodiscard]] static double percentile(std::vector<double> values, double fraction);

private:
    std::vector<FrameSample> m_samples;
};

// Milliseconds between two readings of SDL's performance counter.
[[nodiscard]] double millisecondsBetween(std::uint64_t from, std::uint64_t to);

// Walks the scene into `list` (cleared first) and draws it into the window, timing both: fills
// the sample's walk, gl, drawCalls and quads.
void drawTimed(Node& root, DrawList& list, DesktopWindow& window, FrameSample& sample);

} // namespace engine
