// An arrow's flight, its strikes and its ends.
#include "lasers/GTrapArrow.h"

#include "app/GGlobals.h"
#include "app/GameEvents.h"
#include "engine/action/Actions.h"
#include "engine/director/Director.h"
#include "fox/GFox.h"
#include "stage/DepthBands.h"
#include "stage/FoxDeathInfo.h"
#include "stage/GHigher.h"
#include "stage/GMathUtil.h"
#include "stage/GStageInfoCenter.h"
#include "stage/ObjectCodes.h"
#include "text/GAVCenter.h"

#include <array>
#include <cstdlib>

namespace DenGame {
namespace {

// Moves the arrow with an endlessly repeated step while update() tests the floor point below it.
// That point decides what happens next: off the grid the arrow fades out, on the fox or an air
// blocker it strikes and is removed, on another obstacle it glances away, and otherwise only its
// depth changes. Both strikes and the glance go through stop() first, which ends the flight and
// makes later updates return at once. The pause and resume listeners capture the arrow, so they
// live only from onEnter() to onExit().
constexpr float kStepSeconds = 0.05f;
// The arrow strikes what stands this far below its tip.
constexpr float kProbeDrop = 64;
constexpr float kProbeSize = 20;
constexpr float kOffGridFade = 0.3f;

bool glancesOff(unsigned int code)
{
    // Code 1169 glances and 1170 to 1180 do not, while 1181 glances again; the 0 that stands for
    // no obstacle fails the first test.
    return code >= 1100 && code <= 1399 && !(code >= 1170 && code <= 1180);
}

// The spinning ends of a glancing arrow, by mirror and draw.
struct SpinEnd {
    // The three points are offsets from the probe point, not from the arrow's position: an end of
    // { 150, 40 } lies 24 below the arrow, because the probe is 64 below it.
    engine::Vec2 control1;
    engine::Vec2 control2;
    engine::Vec2 end;
    float seconds;
    // The turning lasts halfTurns * halfTurnSeconds, so 8 half turns of 0.1 s make four full turns
    // in 0.8 s.
    unsigned int halfTurns;
    float halfTurnSeconds;
};
constexpr std::array<SpinEnd, 2> kMirroredEnds { {
    { { 80, 100 }, { 120, 220 }, { 150, 40 }, 0.8f, 8, 0.1f },
    { { 100, 100 }, { 210, 20 }, { 350, -10 }, 0.7f, 8, 0.1f },
} };
constexpr std::array<SpinEnd, 2> kUnmirroredEnds { {
    { { 80, 140 }, { 150, 320 }, { 220, 180 }, 0.8f, 4, 0.2f },
    { { -150, 240 }, { -240, 350 }, { -300, 50 }, 0.7f, 10, 0.1f },
} };

} // namespace

GTrapArrow::~GTrapArrow()
{
    removeListeners();
}

void GTrapArrow::fly(engine::Vec2 step)
{
    // A step of { 64, -32 } gives 1280 units to the right and 640 down per second.
    runAction(engine::RepeatForever::create(engine::MoveBy::create(kStepSeconds, step)));
}

void GTrapArrow::onEnter()
{
    GObject::onEnter();
    if (!m_pauseEvent) {
        m_pauseEvent = addGameEventListener(EVT_PAUSE_GAME, [this](const engine::CustomEvent&) { pause(); });
        m_resumeEvent = addGameEventListener(EVT_RESUME_GAME, [this](const engine::CustomEvent&) { resume(); });
    }
    if (!m_stopped)
        scheduleUpdate();
    GAVCenter::getInstance()->playSound("sounds/arrow.mp3", false, 0.5f);
}

void GTrapArrow::onExit()
{
    removeListeners();
    GObject::onExit();
}

void GTrapArrow::removeListeners()
{
    for (auto* listener : { &m_pauseEvent, &m_resumeEvent }) {
        // The destructor may run after the director is gone; then the references are just dropped.
        if (*listener && engine::Director::ifAlive())
            removeGameEventListener(listener->get());
        *listener = nullptr;
    }
}

void GTrapArrow::stop()
{
    m_stopped = true;
    unscheduleUpdate();
    // This also cancels actions started earlier, so an ending has to be started after stop().
    stopAllActions();
}

void GTrapArrow::update(float)
{
    if (m_stopped)
        return;
    const engine::Vec2 p = position() - engine::Vec2 { 0, kProbeDrop };
    const GStageInfoCenter& center = *GStageInfoCenter::getInstance();
    int row = 0;
    int col = 0;
    if (!center.hitTest(p.x, p.y, row, col)) {
        // The flight goes on during the fade; without the unscheduling, each further update would
        // start another fade.
        unscheduleUpdate();
        runAction(engine::Sequence::create(engine::FadeOut::create(kOffGridFade), engine::RemoveSelf::create()));
        return;
    }

    if (g_fox && g_fox->isHit(engine::Rect(p.x, p.y, kProbeSize, kProbeSize), row, col)) {
        int foxRow = -1;
        int foxCol = -1;
        const engine::Vec2 fox = g_fox->position();
        // Touching the rectangle is not enough: the fox must stand in the arrow's lane, which is
        // the column for a mirrored arrow and the row otherwise.
        if (center.hitTest(fox.x, fox.y, foxRow, foxCol) && (isFlippedX() ? foxCol == col : foxRow == row)) {
            stop();
            // The event carries a pointer to this local, so a listener must not keep it.
            FoxDeathInfo death(kFoxDeathArrow, GMathUtil::getAngle(p, fox));
            sendGameEvent(EVT_FOX_DIE, &death);
            removeFromParent(true);
            return;
        }
    }

    auto* upper = dynamic_cast<GHigher*>(center.getMapData(row, col).highObject);
    const unsigned int code = upper ? upper->getObjectId() : 0;
    if (code == ObjectCode::kItemAirBlocker) {
        stop();
        // The extra reference keeps the arrow alive until this block ends, even if the shockwave
        // or the removal drops the others.
        const engine::Ref<GTrapArrow> keep(this);
        upper->shockwave(nullptr, 0, 0, false);
        removeFromParent(true);
        return;
    }
    if (glancesOff(code)) {
        glance(p);
        return;
    }
    setLocalZOrder(GStageInfoCenter::getMapZOrder(p) + DepthBand::kGrid);
}

void GTrapArrow::glance(engine::Vec2 p)
{
    stop();
    const long draw = lrand48() % 3;
    if (draw == 1) {
        runAction(engine::Sequence::create(engine::MoveBy::create(0.1f, { 0, -40 }), engine::FadeOut::create(0.8f),
            engine::RemoveSelf::create()));
        return;
    }
    // Draw 0 takes the first entry and draw 2 the second, as draw 1 has already returned.
    const SpinEnd& end = (isFlippedX() ? kMirroredEnds : kUnmirroredEnds)[draw == 0 ? 0 : 1];
    const engine::BezierPath path { p + end.control1, p + end.control2, p + end.end };
    // The 1.1 s fade outlasts the other spawned actions, so the arrow is invisible before it is
    // removed.
    runAction(engine::Sequence::create(
        engine::Spawn::create(engine::BezierTo::create(end.seconds, path),
            engine::Repeat::create(engine::RotateBy::create(end.halfTurnSeconds, 180), end.halfTurns),
            engine::FadeOut::create(1.1f), engine::ScaleTo::create(0.9f, 0.5f)),
        engine::RemoveSelf::create()));
}

} // namespace DenGame
