// The fade through a colour: swap of scenes at the half, cover opacity from the elapsed time.
#include "engine/director/TransitionFade.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace engine {

// Runs a scene change as a scene of its own, holding one of the two scenes as a child under a
// colour layer. The director calls begin() once, advance() every step until it returns true, then
// finish() once. The outgoing scene is the child up to the half and the incoming one after it.
TransitionFade::TransitionFade(Ref<Scene> outgoing, Ref<Scene> incoming, float seconds, Color3B color)
    : m_out(std::move(outgoing)), m_in(std::move(incoming)), m_duration(seconds)
{
    auto cover = ColorLayer::create({color.r, color.g, color.b, 0});
    m_cover = cover.get();
    addChild(std::move(cover), INT_MAX);
}

float TransitionFade::darkness() const noexcept
{
    // For a one-second fade, 0.25 s gives 0.25 / 0.5 = 0.5 and 0.75 s gives 1 - 0.25 / 0.5 = 0.5.
    const float half = m_duration / 2;
    if (half <= 0)
        return 0;
    const double t = m_elapsed <= half ? m_elapsed / half : 1 - (m_elapsed - half) / half;
    return std::clamp(static_cast<float>(t), 0.0f, 1.0f);
}

void TransitionFade::begin()
{
    onEnter();
    if (m_out) {
        m_out->onExitTransitionDidStart();
        adoptRunningChild(m_out, 0);
    }
}

bool TransitionFade::advance(float dt)
{
    // Frame times add up in float steps; the half and the end count as reached within a margin.
    constexpr double kEpsilon = 1e-5;
    m_elapsed = std::min(m_elapsed + dt, static_cast<double>(m_duration));
    if (m_elapsed + kEpsilon >= m_duration)
        m_elapsed = m_duration;
    // Tested apart from the end, so one long frame can do both: a 2 s step on a 1 s fade swaps the
    // scenes here and still returns true, and finish() finds the incoming scene in the tree.
    if (!m_swapped && m_elapsed + kEpsilon >= m_duration / 2.0) {
        m_swapped = true;
        if (m_out) {
            const Ref<Node> out = releaseRunningChild(m_out.get());
            out->onExit();
            out->cleanup();
        }
        m_out = nullptr;
        addChild(m_in, 0);
    }
    m_cover->setOpacity(static_cast<std::uint8_t>(std::lround(darkness() * 255)));
    return m_elapsed >= m_duration;
}

Ref<Scene> TransitionFade::finish()
{
    Ref<Scene> in = std::move(m_in);
    m_in = nullptr;
    // Must come before onExit() below, so that the incoming scene is no longer part of the tree
    // that exits.
    releaseRunningChild(in.get());
    in->onEnterTransitionDidFinish();
    onExit();
    cleanup();
    return in;
}

void TransitionFade::fitToWindow(Size visible)
{
    setContentSize(visible);
    m_cover->setContentSize(visible);
    if (m_out)
        m_out->setContentSize(visible);
    // Before the half the incoming scene is not in the tree yet; sizing it now lets it enter at
    // the right size.
    if (m_in)
        m_in->setContentSize(visible);
}

} // namespace engine
