// The flame floor's rhythm of bursts and rests, burning the fox, and its flames.
#include "floors/GLowerFlame.h"

#include "app/GGlobals.h"
#include "app/GameEvents.h"
#include "engine/action/Actions.h"
#include "engine/director/Director.h"
#include "engine/resource/SpriteFrameCache.h"
#include "floors/FloorParts.h"
#include "fox/GFox.h"
#include "stage/FoxDeathInfo.h"
#include "stage/GStageInfoCenter.h"
#include "text/GAVCenter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace DenGame {
namespace {

// The vent tags serve three ways in onEnter: as child tag, as depth (the glowing vent lies over
// the cold one) and as the number in the "_hole" picture name. Changing a value changes all three.
constexpr int kColdVentTag = 1;
constexpr int kGlowingVentTag = 2;
constexpr float kVentFadeSeconds = 0.4f;
constexpr float kFlameInterval = 0.07f;
// Equals 13 frames of 0.05 s, so a flame's pictures and its rise end together; change these
// constants as a set.
constexpr float kFlameSeconds = 0.65f;
constexpr float kFlameRise = 340;
constexpr int kFlameFrames = 13;
constexpr float kFlameFrameSeconds = 0.05f;
constexpr float kFlameScale = 0.52f;
constexpr float kFlameLowering = 70;
constexpr int kFlameDepthAboveGrid = 1010;
// Seconds the vent burns on after it has burned the fox.
constexpr float kStopAfterBurn = 0.5f;

} // namespace

void GLowerFlame::setDelay(float seconds)
{
    m_delay = std::max(seconds, 0.0f);
}

void GLowerFlame::setFirerate(float seconds)
{
    // Read when a wait is scheduled, so a change made during a rest counts from the next rest on.
    m_firerate = std::max(seconds, 0.0f);
}

void GLowerFlame::setDuration(float seconds)
{
    // Read as a burst starts; a burst under way keeps its old length.
    m_duration = std::max(seconds, 0.0f);
}

unsigned int GLowerFlame::flameRepeats(float duration)
{
    // A flame's own 0.65 s is taken off so that new flames stop before the burst ends. For 5 s:
    // 4.35 / 0.07 + 1 = 63.1, so 63.
    const float repeats = std::trunc((duration - kFlameSeconds) / kFlameInterval + 1);
    // Short bursts come out negative (0.5 s gives -1), and converting a negative float to unsigned
    // is undefined, so the sign is tested first.
    return repeats > 0 ? static_cast<unsigned int>(repeats) : 0;
}

GLowerFlame::~GLowerFlame()
{
    // The listeners' lambdas capture this object, so none may outlive it. After onExit the
    // references are already null and this does nothing.
    removeListeners();
}

// --- In the scene --------------------------------------------------------------------------------

void GLowerFlame::onEnter()
{
    GLower::onEnter();
    const float offset = getObjectType() == 1 ? 8.0f : 25.0f;
    const engine::Size size = contentSize();
    const std::string type = std::to_string(getObjectType());
    for (const int tag : { kColdVentTag, kGlowingVentTag }) {
        // A vent that is already there is kept, so that one tag stands for one child.
        if (vent(tag))
            continue;
        auto hole = engine::Sprite::createWithFrameName("lower_flame" + type + "_hole" + std::to_string(tag) + ".png");
        if (!hole)
            continue;
        hole->setAnchorPoint({ 0.5f, 0.0f });
        hole->setPosition(size.width / 2, size.height / 2 - offset);
        // Both vents stay in place all the time; a burst swaps their opacities.
        if (tag == kGlowingVentTag)
            hole->setOpacity(0);
        addChild(hole, tag, tag);
    }

    const GStageInfoCenter& center = *GStageInfoCenter::getInstance();
    const MRowcol& cell = getCurrentRowcol();
    if (!center.isVerifyPosition(cell.row, cell.col) || !center.getMapData(cell.row, cell.col).highObject) {
        // Set directly because enable(true) would return without starting anything if the flag
        // were already on. With an object on the cell the cycle stays off until enable(true) is
        // called.
        m_enabled = true;
        emitFlame(true);
    }

    // Fixed listeners: the map button and the resume come while the field, and so the vent, is
    // paused.
    if (!m_clearEvent) {
        // These four are made and dropped together, so the test of the first one stands for all.
        // They are not tied to this node and must be removed by hand.
        m_clearEvent = addGameEventListener(EVT_CLEAR_GAME, [this](const engine::CustomEvent&) { enable(false); });
        m_changeMapEvent = addGameEventListener(EVT_CHANGE_MAP, [this](const engine::CustomEvent&) { enable(false); });
        m_pauseEvent = addGameEventListener(EVT_PAUSE_GAME, [this](const engine::CustomEvent&) { pause(); });
        m_resumeEvent = addGameEventListener(EVT_RESUME_GAME, [this](const engine::CustomEvent&) { resume(); });
    }
}

void GLowerFlame::onExit()
{
    // The state is reset here step by step; emitFlame(false) would start a fade on vents that are
    // removed a moment later.
    unscheduleAllCallbacks();
    m_burning = false;
    m_enabled = false;
    stopFlameSound();
    removeAllChildren(true);
    removeListeners();
    GLower::onExit();
}

void GLowerFlame::removeListeners()
{
    // Pointers to the members, so that the loop can null the members themselves. Once the director
    // is gone there is nothing to unregister from, and just the references are dropped.
    for (auto* listener : { &m_clearEvent, &m_changeMapEvent, &m_pauseEvent, &m_resumeEvent }) {
        if (*listener && engine::Director::ifAlive())
            removeGameEventListener(listener->get());
        *listener = nullptr;
    }
    dropEventListener(m_foxEvent);
}

void GLowerFlame::listenForFox()
{
    // Every start of the cycle comes through here, and a second listener would check the fox twice
    // per move. The listener stays through rests and stops, where m_burning makes it idle.
    if (m_foxEvent)
        return;
    m_foxEvent = addGameEventListener(*this, EVTMSG_FOX_CHANGINGPOS, [this](const engine::CustomEvent&) {
        if (m_burning)
            checkPlayerPositionWithNotification();
    });
}

engine::Sprite* GLowerFlame::vent(int tag) const
{
    return childByTag<engine::Sprite>(tag);
}

// --- The cycle -----------------------------------------------------------------------------------

void GLowerFlame::enable(bool on)
{
    if (on == m_enabled)
        return;
    // Stored first, so that a restart runs its whole cycle.
    m_enabled = on;
    emitFlame(on);
}

void GLowerFlame::emitFlame(bool start)
{
    if (start) {
        // With delay 0 and firerate 0.5 the first burst comes after 0.5 s; with delay 2 it comes
        // after 2 s, and the later rests still last 0.5 s.
        scheduleOnce(&GLowerFlame::onStartEmit, m_delay > 0 ? m_delay : m_firerate);
        listenForFox();
        return;
    }
    m_burning = false;
    // Drops the next burst, the end of the present one and a pending stop after a burn alike.
    // Flames already rising belong to the field layer and finish by themselves.
    unscheduleAllCallbacks();
    coolVents();
    stopFlameSound();
}

void GLowerFlame::onStartEmit(float)
{
    // The first flame is shot by hand, together with the glow and the sound; the schedule below
    // adds the following ones.
    onEmitFlame(0);
    startFlameSound();
    if (auto* glowing = vent(kGlowingVentTag))
        glowing->setOpacity(255);
    if (auto* cold = vent(kColdVentTag))
        cold->setOpacity(0);
    m_burning = true;
    // A fox already standing here burns at once. Then neither more flames nor onEmitDone are
    // scheduled: the vent glows and sounds on until onStopWithDelay ends it.
    if (checkPlayerPositionWithNotification())
        return;
    schedule(&GLowerFlame::onEmitFlame, kFlameInterval, flameRepeats(m_duration));
    scheduleOnce(&GLowerFlame::onEmitDone, m_duration);
}

void GLowerFlame::onEmitFlame(float)
{
    // Flames start 70 below the floor's position, and their depth is taken from that lowered
    // point, so that they sort with the cell they seem to rise from.
    const engine::Vec2 at = position() - engine::Vec2 { 0, kFlameLowering };
    showFlameAnimation(
        floors::fieldLayer(), at, GStageInfoCenter::getMapZOrder(at) + kFlameDepthAboveGrid, kFlameScale);
}

void GLowerFlame::onEmitDone(float)
{
    coolVents();
    unschedule(&GLowerFlame::onEmitFlame);
    if (m_enabled) {
        // From here the cycle feeds itself: with the default times a burst starts every 5.5 s, 5
        // of burning and 0.5 of rest.
        scheduleOnce(&GLowerFlame::onStartEmit, m_firerate);
        m_burning = false;
    }
    stopFlameSound();
}

void GLowerFlame::onStopWithDelay(float)
{
    // A full stop and not the end of one burst: no further burst is scheduled, so the cycle does
    // not go on after the burn.
    emitFlame(false);
}

void GLowerFlame::coolVents()
{
    // The cold vent is back at full strength at once, and the glowing one fades out on top of it,
    // which looks like cooling.
    if (auto* cold = vent(kColdVentTag))
        cold->setOpacity(255);
    if (auto* glowing = vent(kGlowingVentTag)) {
        glowing->stopAllActions();
        glowing->runAction(engine::FadeOut::create(kVentFadeSeconds));
    }
}

// The sound centre keeps one loop for all burning vents; each vent gives back only the share it
// took, so a resting vent never silences the others.
void GLowerFlame::startFlameSound()
{
    if (m_soundHeld)
        return;
    GAVCenter& sound = *GAVCenter::getInstance();
    // With the sound off no share is taken, so stopFlameSound has nothing to give back. Sound
    // switched on during a burst is joined by this vent at its next one.
    if (!sound.isSoundOn())
        return;
    sound.playFlameSound();
    m_soundHeld = true;
}

void GLowerFlame::stopFlameSound()
{
    if (!m_soundHeld)
        return;
    m_soundHeld = false;
    GAVCenter::getInstance()->stopFlameSound();
}

// --- The fox ---------------------------------------------------------------------------------------

bool GLowerFlame::checkPlayerPositionWithNotification()
{
    const MRowcol& cell = getCurrentRowcol();
    if (!g_fox || !g_fox->isHit(cell.row, cell.col))
        return false;
    // Scheduled before the event goes out, so that a listener that switches the vent off cancels
    // this stop as well.
    scheduleOnce(&GLowerFlame::onStopWithDelay, kStopAfterBurn);
    // Lives on the stack, so listeners may use it during the call but must not keep the pointer.
    FoxDeathInfo death(kFoxDeathFlame, 0);
    sendGameEvent(EVT_FOX_DIE, &death);
    return true;
}

void GLowerFlame::showFlameAnimation(engine::Node* layer, engine::Vec2 position, int depth, float scale)
{
    if (!layer)
        return;
    auto flame = engine::Sprite::createWithFrameName("ani_flame1.png");
    if (!flame)
        return;
    flame->setAnchorPoint({ 0.5f, 0.5f });
    flame->setPosition(position);
    flame->setScale(scale);
    layer->addChild(flame, depth);

    engine::Animation frames;
    frames.delayPerFrame = kFlameFrameSeconds;
    // A missing picture is skipped; the animation is then shorter, but the rise still takes its
    // 0.65 s.
    for (int i = 1; i <= kFlameFrames; ++i)
        if (const auto* frame = engine::SpriteFrameCache::instance().frame("ani_flame" + std::to_string(i) + ".png"))
            frames.frames.push_back(*frame);
    // A sideways drift from -40 to 39, so that the flames of a burst spread out.
    const auto drift = static_cast<float>(lrand48() % 80 - 40);
    flame->runAction(engine::Sequence::create(engine::Spawn::create(engine::Animate::create(std::move(frames)),
                                                  engine::MoveBy::create(kFlameSeconds, { drift, kFlameRise })),
        engine::RemoveSelf::create()));
}

} // namespace DenGame
