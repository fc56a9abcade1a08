// The headless driver: the main loop on the virtual clock and injected player input.
#include "engine/platform/headless/HeadlessDriver.h"

#include "engine/director/Application.h"
#include "engine/director/Director.h"

#include <array>

namespace engine {

HeadlessDriver::HeadlessDriver() : m_director(Director::instance()) {}

bool HeadlessDriver::launch(Application& app) { return app.applicationDidFinishLaunching(); }

void HeadlessDriver::enterBackground(Application& app) { app.applicationDidEnterBackground(); }

void HeadlessDriver::enterForeground(Application& app) { app.applicationWillEnterForeground(); }

void HeadlessDriver::runFrames(std::uint64_t frames)
{
    // The end is tested before every step, so the frame in which the application ends is the last
    // one run.
    for (std::uint64_t i = 0; i < frames && !m_director.hasEnded(); ++i)
        m_director.step();
}

void HeadlessDriver::runSeconds(double seconds)
{
    // A condition that never holds makes runUntil run its whole limit, so both share one rounding
    // of seconds to frames.
    runUntil([] { return false; }, seconds);
}

bool HeadlessDriver::runUntil(const std::function<bool()>& done, double limitSeconds)
{
    // Counted in frames, so that float steps cannot add one frame too many or too few.
    const double interval = m_director.frameInterval();
    // Adding 0.5 before the cast rounds to the nearest frame. At 1/60 s, 0.1 s gives 6 frames,
    // 0.01 s (0.6 of a frame) gives 1 and 0.008 s (0.48) gives none.
    const auto frames = static_cast<std::uint64_t>(limitSeconds / interval + 0.5);
    for (std::uint64_t i = 0; i < frames; ++i) {
        // Asked before hasEnded, so a condition met by the application's last frame still counts.
        if (done())
            return true;
        if (m_director.hasEnded())
            return false;
        m_director.step();
    }
    // The effect of the last step is seen only here; with a limit of zero frames this is the
    // single check.
    return done();
}

void HeadlessDriver::send(TouchPhase phase, std::span<const TouchPoint> points)
{
    m_director.eventDispatcher().dispatchTouches(phase, points);
}

void HeadlessDriver::touchBegan(Vec2 at, int id)
{
    // The span given to send views this local, so it is valid only until the call returns.
    const TouchPoint point{id, at};
    send(TouchPhase::Began, {&point, 1});
}

void HeadlessDriver::touchMoved(Vec2 to, int id)
{
    const TouchPoint point{id, to};
    send(TouchPhase::Moved, {&point, 1});
}

void HeadlessDriver::touchEnded(Vec2 at, int id)
{
    const TouchPoint point{id, at};
    send(TouchPhase::Ended, {&point, 1});
}

void HeadlessDriver::touchCancelled(Vec2 at, int id)
{
    const TouchPoint point{id, at};
    send(TouchPhase::Cancelled, {&point, 1});
}

void HeadlessDriver::tap(Vec2 at, std::uint64_t holdFrames)
{
    touchBegan(at);
    // With 0 frames the finger goes down and up without a step between.
    runFrames(holdFrames);
    touchEnded(at);
}

void HeadlessDriver::drag(Vec2 from, Vec2 to, int steps)
{
    touchBegan(from);
    // Counts from 1 because touchBegan has already reported `from`: x from 0 to 100 in 4 steps
    // moves to 25, 50, 75 and 100. With no steps the finger simply lifts at `to` one frame later.
    for (int i = 1; i <= steps; ++i) {
        runFrames(1);
        touchMoved(Vec2::lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
    }
    runFrames(1);
    touchEnded(to);
}

void HeadlessDriver::pinch(Vec2 center, float startDistance, float endDistance, int steps)
{
    auto fingers = [&](float distance) {
        // Half the distance to each side keeps the centre fixed: centre (100, 50) and distance 40
        // put the fingers at (80, 50) and (120, 50).
        const Vec2 half{distance / 2, 0};
        return std::array<TouchPoint, 2>{TouchPoint{0, center - half}, TouchPoint{1, center + half}};
    };
    send(TouchPhase::Began, fingers(startDistance));
    for (int i = 1; i <= steps; ++i) {
        runFrames(1);
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        send(TouchPhase::Moved, fingers(startDistance + (endDistance - startDistance) * t));
    }
    runFrames(1);
    send(TouchPhase::Ended, fingers(endDistance));
}

void HeadlessDriver::backKey()
{
    m_director.eventDispatcher().dispatchKey(KeyCode::Back, true);
    m_director.eventDispatcher().dispatchKey(KeyCode::Back, false);
}

} // namespace engine
