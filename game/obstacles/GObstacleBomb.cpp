// The gunpowder keg: armed by a blast, it bursts 0.3 s later with smoke, fragments, a shock ring
// and a shake of the board, and its big blast reaches the four neighbouring cells.
#include "obstacles/GObstacleBomb.h"

#include "app/GGlobals.h"
#include "app/GameEvents.h"
#include "effects/GResourceEffects.h"
#include "engine/action/Actions.h"
#include "engine/scene/ParticleSystem.h"
#include "field/GBaseField.h"
#include "floors/GLowerSwitch.h"
#include "fox/GFox.h"
#include "map/GGameProgress.h"
#include "obstacles/BreakableParts.h"
#include "stage/DepthBands.h"
#include "stage/FoxDeathInfo.h"
#include "stage/GMathUtil.h"
#include "stage/GStageInfoCenter.h"
#include "text/GAVCenter.h"

#include <array>

namespace DenGame {
namespace {

constexpr engine::Vec2 kLift { 0, 10 };
// The delay adds up along a row of kegs: the third goes off 0.6 s after the first.
constexpr float kFuseSeconds = 0.3f;
// The burst keg: shifted, behind the board's objects, then gone.
constexpr const char* kBurstFrame = "obstacle_gunpowder2.png";
constexpr engine::Vec2 kBurstShift { 5, 5 };
constexpr int kBurstDepth = 900;
// Hold and fade keep the burst keg on the board for 0.6 + 2.2 = 2.8 s, longer than the 1.5 s laser
// timer that it carries itself.
constexpr float kBurstHold = 0.6f;
constexpr float kBurstFade = 2.2f;
// The beams look again this long after a blast that nothing else was running beside.
constexpr float kLaserLookAgain = 1.5f;
constexpr const char* kLaserTimer = "changed_laser";
constexpr engine::Vec2 kExplosionLift { 15, 30 };
constexpr float kExplosionFrameDelay = 0.02f;
constexpr engine::Vec2 kShake { 60, 60 };
constexpr int kShakeTimes = 6;
constexpr int kTrophy = 2;

// One puff of smoke. The lift is added to the keg's position to give the starting point: for a keg
// at (300, 200), a lift of (0, 50) starts the puff at (300, 250).
struct Puff {
    const char* frame;
    engine::Vec2 lift;
    engine::Vec2 drift;
    engine::Color3B from, to;
    float delay, startScale, endScale, duration, fadeDelay, fadeDuration;
};
constexpr int kSmokeDepth = 10000004;
constexpr engine::Color3B kGrey { 128, 128, 128 };
constexpr engine::Color3B kDarkGrey { 80, 80, 80 };
constexpr std::array<Puff, 4> kSmoke { {
    { "effect_smoke_type3.png", { 0, 50 }, { 90, 470 }, engine::Color3B::black(), kGrey, 0.1f, 0.3f, 2.6f, 3.9f, 0.5f, 4.5f },
    { "effect_smoke_type3.png", { 0, 80 }, { -90, 400 }, engine::Color3B::black(), kGrey, 0.15f, 0.3f, 2.3f, 3.8f, 0.5f, 4.3f },
    { "effect_smoke_type2.png", { 0, 10 }, { 90, 430 }, kDarkGrey, engine::Color3B::white(), 0.2f, 0.2f, 3.8f, 2.4f, 0.5f, 4.5f },
    { "effect_smoke_type1.png", { 0, 10 }, { 90, 400 }, kGrey, engine::Color3B::white(), 0.7f, 0.2f, 2.1f, 3.9f, 0.5f, 4.0f },
} };

// In field order: 0.8 s of flight, ease rate 0.4, a fade of 0.8 s, and pieces at 1.5 times their
// size.
constexpr Breakable::Flight kFlight { 0.8f, 0.4f, 0.8f, 1.5f };
constexpr std::array<Breakable::Fragment, 5> kFragments { {
    { "fragment_gunpowderpiece1.png", { { 100, 270 }, { 180, 100 }, { 220, -50 } }, 0.15f, 8 },
    { "fragment_gunpowderpiece2.png", { { 0, 350 }, { -10, 410 }, { -15, 340 } }, 0.4f, 5 },
    { "fragment_gunpowderpiece3.png", { { 0, 220 }, { -100, 450 }, { -205, 310 } }, 0.2f, 10 },
    { "fragment_gunpowderpiece4.png", { { 20, 270 }, { 120, 440 }, { 205, 90 } }, 1.0f, 1 },
    { "fragment_gunpowderpiece2.png", { { -90, 420 }, { -150, 310 }, { -270, -10 } }, 0.4f, 4 },
} };

bool hasLaserLinkers()
{
    return GStageInfoCenter::getInstance()->getLaserLinkerCount() > 0;
}

} // namespace

void GObstacleBomb::setMapPosition(int row, int col)
{
    GObstacle::setMapPosition(row, col);
    // The lift is added to the position the base class has just set, so the base call must come
    // first.
    setPosition(position() + kLift);
}

void GObstacleBomb::shockwave(GObject*, int, int, bool)
{
    // m_armed is never set back, so waves from several neighbours still give a single explosion.
    if (m_armed)
        return;
    m_armed = true;
    scheduleOnce(&GObstacleBomb::onStartExplosion, kFuseSeconds);
}

void GObstacleBomb::onStartExplosion(float)
{
    auto* board = dynamic_cast<GBaseField*>(parent());
    // Nothing has changed yet at this point: without a GBaseField as parent there is no explosion,
    // and m_exploded stays false.
    if (m_exploded || !board)
        return;
    m_exploded = true;
    // The explosion's callback captures this reference, so the keg still exists when the picture
    // ends, even if it has been taken off the board by then.
    const engine::Ref<GObstacleBomb> keep(this);
    const engine::Vec2 at = position();
    setSpriteFrame(kBurstFrame);
    board->reorderChild(this, kBurstDepth);
    setPosition(at + kBurstShift);
    runAction(engine::Sequence::create(engine::DelayTime::create(kBurstHold), engine::FadeOut::create(kBurstFade),
        engine::RemoveSelf::create()));
    // The map entry goes at once, before the wave is sent, while a switch under the keg is held
    // until onExplosionDone.
    Breakable::leaveCell(*this);

    // The count is read before this explosion adds its own action; after increaseActionObject it
    // could not be below 1. If something else is running, no timer is set and onExplosionDone
    // sends the event instead.
    if (hasLaserLinkers() && board->getActionObjectCount() < 1) {
        m_laserTimerSet = true;
        scheduleOnce(
            [](float) {
                // Asked again because the linkers may have changed during the 1.5 s.
                if (hasLaserLinkers())
                    sendGameEvent(EVT_CHANGE_LASER);
            },
            kLaserTimer, kLaserLookAgain);
    }
    board->increaseActionObject();
    // Recorded before the picture starts, since the callback at its end relies on this field to
    // give the action back.
    m_heldField = board;
    GResourceEffects::showExplosion(board, at + kExplosionLift, DepthBand::kExplosion, kExplosionFrameDelay, 0,
        [keep](engine::Node* explosion) { keep->onExplosionDone(explosion); });
    showBlast(*board, at);

    const MRowcol& cell = getCurrentRowcol();
    // blowUpFox is asked about each valid neighbouring cell before any wave goes out. Where it
    // answers true, the object in that cell gets no wave.
    sendShockwaves(this, cell.row, cell.col, true, [this](const MRowcol& neighbour) { return blowUpFox(neighbour); });
    // The keg has already been shifted, so the fragments start at (5, 5) from the point the smoke
    // and the ring use.
    showFragments(board, position());
    GAVCenter::getInstance()->playSound("sounds/big_explosion.mp3");
}

void GObstacleBomb::showBlast(engine::Node& layer, engine::Vec2 at)
{
    if (auto fragments = engine::ParticleSystem::create("particle_explosion_fragment.plist")) {
        fragments->setAutoRemoveOnFinish(true);
        fragments->setPosition(at);
        layer.addChild(fragments, DepthBand::kExplosion);
    }
    for (const Puff& puff : kSmoke)
        GResourceEffects::showSmoke2(&layer, puff.frame, at + puff.lift, puff.drift, kSmokeDepth,
            puff.from, puff.to, puff.delay, puff.startScale, puff.endScale, puff.duration, puff.fadeDelay,
            puff.fadeDuration);
    GResourceEffects::showShockwave(&layer, at, DepthBand::kExplosion);
    GResourceEffects::vibration(&layer, kShake, kShakeTimes);
}

bool GObstacleBomb::blowUpFox(const MRowcol& cell) const
{
    if (!g_fox || !g_fox->isHit(cell.row, cell.col))
        return false;
    const MRowcol& own = getCurrentRowcol();
    // The angle starts from the keg's place on the map rather than from position(), which the
    // burst shift has moved by (5, 5). Both ends carry the same lift, so it cancels out in the
    // direction.
    const engine::Vec2 from = GStageInfoCenter::getInstance()->getMapPosition(own.row, own.col, anchorPoint()) + kLift;
    // The death info lives on the stack, so the pointer sent with the event is valid only until
    // this method returns.
    FoxDeathInfo death(kFoxDeathBomb, GMathUtil::getAngle(from, g_fox->position() + kLift));
    sendGameEvent(EVT_FOX_DIE, &death);
    // The trophy event goes out only when awardTrophy answers true.
    if (GGameProgress::awardTrophy(kTrophy)) {
        int index = kTrophy;
        sendGameEvent(EVTMSG_GET_TROPHY, &index);
    }
    return true;
}

void GObstacleBomb::onExplosionDone(engine::Node*)
{
    const MRowcol& cell = getCurrentRowcol();
    GStageInfoCenter& center = *GStageInfoCenter::getInstance();
    if (center.isVerifyPosition(cell.row, cell.col))
        if (auto* lever = dynamic_cast<GLowerSwitch*>(center.getMapData(cell.row, cell.col).lowObject))
            lever->onoff(false);
    // Another action ran beside the blast, so the beams were not told 1.5 s after it: they look
    // again now that the keg no longer stands in their way.
    if (!m_laserTimerSet && hasLaserLinkers())
        sendGameEvent(EVT_CHANGE_LASER);
    // Last, so that the field's count drops only after the switch and the beams have been dealt
    // with.
    releaseAction();
}

void GObstacleBomb::showFragments(engine::Node* layer, engine::Vec2 at)
{
    Breakable::throwFragments(layer, at, kFragments, kFlight);
}

void GObstacleBomb::releaseAction()
{
    // The member is emptied before the count drops, and the local copy keeps the field alive
    // meanwhile. A second call finds null and does nothing, so each increase is matched by one
    // decrease. The static_cast holds because onStartExplosion only ever stores a GBaseField here.
    if (auto board = m_heldField) {
        m_heldField.reset();
        static_cast<GBaseField*>(board.get())->decreaseActionObject();
    }
}

void GObstacleBomb::onExit()
{
    GObstacle::onExit();
    // When the keg leaves early, the action is given back here; the explosion's callback may still
    // come later and then finds nothing left to release.
    releaseAction();
}

} // namespace DenGame
