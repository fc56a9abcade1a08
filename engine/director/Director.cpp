// The director: main-loop step, scene switching and fades, screen metrics.
#include "engine/director/Director.h"

#include "engine/director/TransitionFade.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {
// Drives one frame at a time: step() advances the clock, timers and actions, moves a running fade
// on, and only then applies a requested scene switch and calls the draw hook. Scene requests are
// parked in m_pending, so a scene that asks for its own replacement is not torn down in the middle
// of its callback. During a fade m_running holds the fade itself and m_transition points at the
// same object, so the two must change together. Screen metrics derive from the frame size and the
// design size.
Director* g_director = nullptr;
constexpr Size kDefaultDesign{1136, 640};
} // namespace

Director& Director::instance()
{
    static Director director;
    return director;
}

Director* Director::ifAlive() noexcept { return g_director; }

Director::Director() : m_frameSize(kDefaultDesign), m_design(kDefaultDesign)
{
    updateVisibleSize();
    g_director = this;
}

Director::~Director()
{
    // Runs while g_director is still set, so the exit handlers of the last scene can still find
    // the director.
    purge();
    // Whatever the members still own dies without coming back here.
    g_director = nullptr;
}

void Director::runWithScene(Ref<Scene> scene)
{
    if (!scene)
        return;
    if (m_running) {
        replaceScene(std::move(scene));
        return;
    }
    switchTo(std::move(scene));
}

void Director::replaceScene(Ref<Scene> scene) { replaceScene(std::move(scene), 0); }

void Director::replaceScene(Ref<Scene> scene, float fadeSeconds, Color3B color)
{
    if (scene)
        m_pending = Pending{std::move(scene), fadeSeconds, color};
}

void Director::step(float dt)
{
    if (!m_animating || m_ended)
        return;
    m_totalTime += dt;
    ++m_frames;
    // Calling end() or stopAnimation() from a timer or action does not cut this step short; the
    // flags are read only at the top.
    m_scheduler.update(dt);
    m_actions.update(dt);
    if (m_transition && m_transition->advance(dt))
        finishFade();
    applyPendingScene();
    if (m_drawHook && m_running)
        m_drawHook(*m_running);
}

void Director::applyPendingScene()
{
    if (!m_pending.scene || m_transition)
        return;
    // Emptied before the switch, so a replaceScene() made from the new scene's onEnter() is kept
    // for the next step.
    Pending next = std::move(m_pending);
    m_pending = {};
    if (next.fadeSeconds > 0 && m_running)
        startFade(std::move(next.scene), next.fadeSeconds, next.color);
    else
        switchTo(std::move(next.scene));
}

void Director::switchTo(Ref<Scene> scene)
{
    // The old scene leaves completely before the new one enters.
    if (const Ref<Scene> old = std::move(m_running)) {
        m_running = nullptr;
        old->onExitTransitionDidStart();
        old->onExit();
        old->cleanup();
    }
    m_running = std::move(scene);
    m_running->onEnter();
    m_running->onEnterTransitionDidFinish();
}

void Director::startFade(Ref<Scene> scene, float seconds, Color3B color)
{
    Ref<TransitionFade> fade(new TransitionFade(m_running, std::move(scene), seconds, color));
    m_transition = fade.get();
    m_running = fade;
    m_events.setInputEnabled(false);
    fade->begin();
}

void Director::finishFade()
{
    // Keeps the fade alive: the assignment below drops the director's reference while m_transition
    // still points at it.
    const Ref<Scene> fade = m_running;
    m_running = m_transition->finish();
    m_transition = nullptr;
    m_events.setInputEnabled(true);
}

void Director::purge()
{
    m_pending = {};
    if (const Ref<Scene> scene = std::move(m_running)) {
        m_running = nullptr;
        m_transition = nullptr;
        scene->onExit();
        scene->cleanup();
    }
    m_scheduler.clear();
    m_events.removeAllListeners();
    m_events.forgetTouches();
    // A purge in mid-fade never reaches finishFade(), which would otherwise turn input back on.
    m_events.setInputEnabled(true);
}

void Director::reset()
{
    purge();
    m_drawHook = nullptr;
    m_frameSize = kDefaultDesign;
    m_design = kDefaultDesign;
    updateVisibleSize();
    m_frameInterval = 1.0f / 60;
    m_totalTime = 0;
    m_frames = 0;
    m_animating = true;
    m_ended = false;
}

void Director::setFrameSize(Size pixels)
{
    // Both widths serve as divisors, here or in windowToWorld(), so an empty size is ignored and
    // the old one stays.
    if (pixels.width > 0 && pixels.height > 0)
        m_frameSize = pixels;
    if (updateVisibleSize())
        announceVisibleSize();
}

void Director::setDesignResolution(Size points)
{
    if (points.width > 0 && points.height > 0)
        m_design = points;
    if (updateVisibleSize())
        announceVisibleSize();
}

bool Director::updateVisibleSize()
{
    const Size before = m_visible;
    // With a design of 1136x640, a 2272x1280 window gives 1136x640 and a 1000x750 window gives
    // 1136x852. Only the height ever differs from the design.
    m_visible = {m_design.width, m_design.width * m_frameSize.height / m_frameSize.width};
    return m_visible != before;
}

void Director::announceVisibleSize()
{
    // The scene covers the window; during a fade the fade and both of its scenes do.
    if (m_transition)
        m_transition->fitToWindow(m_visible);
    else if (m_running)
        m_running->setContentSize(m_visible);
    m_events.dispatchCustom(kVisibleSizeChanged);
}

Vec2 Director::windowToWorld(Vec2 pixel) const noexcept
{
    // For a 2272x1280 window and a design width of 1136 the factor is 0.5, so pixel (1136, 320)
    // becomes point (568, 480).
    const float pointsPerPixel = m_design.width / m_frameSize.width;
    return {pixel.x * pointsPerPixel, (m_frameSize.height - pixel.y) * pointsPerPixel};
}

} // namespace engine
