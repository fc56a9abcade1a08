// The arrow hole's rhythm and its shots.
#include "lasers/GWallTrapArrowHole.h"

#include "app/GameEvents.h"
#include "engine/director/Director.h"
#include "field/GBaseField.h"
#include "lasers/GLaser.h"
#include "lasers/GTrapArrow.h"
#include "stage/GResourceUtil.h"
#include "stage/GStageInfoCenter.h"
#include "stage/ObjectCodes.h"

#include <cmath>

namespace DenGame {
namespace {

// Turns the start of play into a repeating timer whose ticks each try one shot. The firerate and
// delay are read when the start event arrives, so they have to be set before it. A shot picks its
// spawn point by wall side, checks the floor cell below that point, then creates, places and
// launches the arrow, which from there on runs by itself. Pause, resume and clear events act on
// the hole as a whole and leave the timer scheduled.
constexpr engine::Vec2 kMuzzle { 72, -45 };
// The arrow flies this far above the floor it crosses.
constexpr float kFlightHeight = 64;
// Used as it stands for the left wall; the right wall negates x and keeps the downward part.
constexpr engine::Vec2 kFlightStep { 64, -32 };

// An obstacle in front of the hole (anything on a cell but the field pickups) keeps it quiet.
bool blocksHole(unsigned int code)
{
    // The range equals the one the arrow glances off; if they differed, the hole could shoot
    // arrows that glance off at once.
    return code >= 1100 && code <= 1399 && !(code >= 1170 && code <= 1180);
}

} // namespace

void GWallTrapArrowHole::setFirerate(float seconds)
{
    // NaN, infinity, 0 and negative values keep the rate set before: after 2, a call with -1 still
    // leaves 2.
    if (std::isfinite(seconds) && seconds > 0)
        m_firerate = seconds;
}

void GWallTrapArrowHole::setDelay(float seconds)
{
    // Unlike the firerate, a bad value here replaces the old one with 0.
    m_delay = std::isfinite(seconds) && seconds > 0 ? seconds : 0.0f;
}

GWallTrapArrowHole::~GWallTrapArrowHole()
{
    removeListeners();
}

void GWallTrapArrowHole::onEnter()
{
    GWallTrap::onEnter();
    // Heard whatever state the hole is in: a paused hole still hears its resume.
    if (!m_startEvent) {
        m_startEvent = addGameEventListener(EVT_START_GAME, [this](const engine::CustomEvent&) {
            schedule(&GWallTrapArrowHole::fire, m_firerate, engine::kRepeatForever, m_delay);
            resume();
        });
        m_pauseEvent = addGameEventListener(EVT_PAUSE_GAME, [this](const engine::CustomEvent&) { pause(); });
        m_resumeEvent = addGameEventListener(EVT_RESUME_GAME, [this](const engine::CustomEvent&) { resume(); });
        m_clearEvent = addGameEventListener(EVT_CLEAR_GAME, [this](const engine::CustomEvent&) { pause(); });
    }
}

void GWallTrapArrowHole::onExit()
{
    // A hole that enters again stays quiet until the next start event schedules it.
    unschedule(&GWallTrapArrowHole::fire);
    removeListeners();
    GWallTrap::onExit();
}

void GWallTrapArrowHole::removeListeners()
{
    for (auto* listener : { &m_startEvent, &m_pauseEvent, &m_resumeEvent, &m_clearEvent }) {
        if (*listener && engine::Director::ifAlive())
            removeGameEventListener(listener->get());
        *listener = nullptr;
    }
}

void GWallTrapArrowHole::fire(float)
{
    if (getObjectId() != ObjectCode::kTrapArrowHole)
        return;
    engine::Node* field = GLaser::fieldLayer();
    if (!field)
        return;
    int x = 0;
    int y = 0;
    getFieldPosition(x, y);
    const bool leftWall = getObjectType() == 1;
    // For a hole at (500, 300) the left wall spawns at (572, 255) and the right wall at (428,
    // 255).
    const engine::Vec2 spawn { static_cast<float>(x) + (leftWall ? kMuzzle.x : -kMuzzle.x),
        static_cast<float>(y) + kMuzzle.y };
    const GStageInfoCenter& center = *GStageInfoCenter::getInstance();
    int row = 0;
    int col = 0;
    // This is the same point 64 below the arrow that the arrow itself probes in flight.
    if (!center.hitTest(spawn.x, spawn.y - kFlightHeight, row, col))
        return;
    if (const GObject* upper = center.getMapData(row, col).highObject; upper && blocksHole(upper->getObjectId()))
        return;
    engine::Ref<GTrapArrow> arrow = GResourceUtil::createTrapProjectile(ObjectCode::kTrapArrowHole, getObjectType());
    if (!arrow)
        return;
    // The anchor is the bottom corner on the side the arrow flies towards, so its position marks
    // the leading end.
    arrow->setAnchorPoint(leftWall ? engine::Vec2 { 1, 0 } : engine::Vec2 { 0, 0 });
    arrow->setFlippedX(!leftWall);
    arrow->setPosition(spawn);
    field->addChild(arrow, GStageInfoCenter::getMapZOrder(spawn));
    arrow->fly(leftWall ? kFlightStep : engine::Vec2 { -kFlightStep.x, kFlightStep.y });
}

} // namespace DenGame
