// Prisms: linkers without a cap that do not count for the exit.
#include "lasers/GObstaclePrism.h"

#include "app/GameEvents.h"
#include "effects/GResourceEffects.h"
#include "engine/action/Actions.h"

namespace DenGame {
namespace {

constexpr int kFlameTag = 2;
constexpr engine::Vec2 kFlamePlace { 47, 65 };
constexpr float kFlameScale = 1.8f;
constexpr float kFlameDelay = 0.2f;
// Seconds after it appears until the network is asked to reach it.
constexpr float kJoinDelay = 0.2f;
constexpr engine::Vec2 kPrismOffset { 4, 38 };

} // namespace

void GObstaclePrism::onEnter()
{
    GObstacleLaserLinker::onEnter();
    runAction(engine::Sequence::create(
        engine::DelayTime::create(kJoinDelay), engine::CallFunc::create([] { sendGameEvent(EVT_CHANGE_LASER); })));
}

void GObstaclePrism::setMapPosition(int row, int col)
{
    GObstacle::setMapPosition(row, col);
    setPosition(position() + kPrismOffset);
}

void GObstaclePrism::showPower(bool, float)
{
}

void GObstaclePrism::lightFlame(float delay)
{
    GResourceEffects::showLaserFlame(this, kFlameTag, 1, kFlameScale, kFlamePlace, delay + kFlameDelay,
        [this](engine::Node*) { onOpenLaser(); });
}

void GObstaclePrism::reportLink(bool)
{
}

} // namespace DenGame
