// The drone's bomb going off under it: fragments, bursts, smoke, a flash, the shake, shock ring
// and scorch, the big blast to the four cells around the hover cell, and the drone fading away.
#include "items/GItemDrone.h"

#include "effects/GResourceEffects.h"
#include "engine/action/Actions.h"
#include "engine/scene/ParticleSystem.h"
#include "field/GBaseField.h"
#include "obstacles/GObstacle.h"
#include "text/GAVCenter.h"

#include <array>

namespace DenGame {
namespace {

// The ground under the drone, where the bomb bursts.
constexpr float kGroundBelow = 250;

// One burst: offset from the ground point, depth above the drone's, delay, scale time, scale.
struct Burst {
    engine::Vec2 offset;
    int depth;
    float delay, scaleTime, scale;
};
constexpr std::array<Burst, 5> kBursts { {
    { { -10, -30 }, 6, 0, 0.03f, 0.9f },
    { { -40, 10 }, 6, 0.1f, 0.08f, 0.5f },
    { { 50, 0 }, 6, 0.06f, 0.07f, 0.7f },
    { { 0, 40 }, 5, 0.1f, 0.17f, 1.5f },
    { { 50, 20 }, 6, 0.15f, 0.06f, 0.87f },
} };

// One puff of smoke: start from the ground point, drift, depth above the drone's, its colours
// and the six numbers (delay, start scale, end scale, duration, fade delay, fade duration).
struct Puff {
    engine::Vec2 start;
    engine::Vec2 drift;
    int depth;
    engine::Color3B from, to;
    float delay, startScale, endScale, duration, fadeDelay, fadeDuration;
};
constexpr engine::Color3B kWhite = engine::Color3B::white();
constexpr engine::Color3B kDark { 120, 120, 120 };
constexpr engine::Color3B kGrey { 166, 166, 166 };
constexpr std::array<Puff, 7> kPuffs { {
    { { 90, 10 }, { 40, 10 }, 2, kWhite, kWhite, 0.4f, 0.8f, 1.6f, 1.85f, 0.9f, 1.5f },
    { { 70, 0 }, { 10, -25 }, 2, kWhite, kWhite, 0.4f, 0.8f, 1.9f, 1.9f, 0.9f, 1.5f },
    { { 5, -30 }, { 5, -30 }, 2, kWhite, kWhite, 0.4f, 0.8f, 2.1f, 2.2f, 0.9f, 1.5f },
    { { -25, -27 }, { -15, -30 }, 2, kWhite, kWhite, 0.4f, 0.8f, 2.4f, 2.0f, 0.9f, 1.5f },
    { { -75, 0 }, { -40, 5 }, 1, kWhite, kWhite, 0.4f, 0.8f, 2.0f, 1.65f, 0.9f, 1.5f },
    { { -20, 30 }, { -5, 20 }, 1, kWhite, kWhite, 0.4f, 0.8f, 1.9f, 1.7f, 0.9f, 1.5f },
    { { 20, 30 }, { 40, 20 }, 1, kWhite, kWhite, 0.4f, 0.8f, 1.9f, 1.8f, 0.9f, 1.5f },
} };
// The columns of smoke that rise from the blast, tinted on their way.
constexpr std::array<Puff, 4> kColumns { {
    { { 0, 110 }, { 90, 300 }, 2, kWhite, kWhite, 0.6f, 0.3f, 2.9f, 2.9f, 1, 1.5f },
    { { 0, 70 }, { 90, 300 }, 1, kDark, kGrey, 0.6f, 0.3f, 2.9f, 2.9f, 1, 1.5f },
    { { 0, 140 }, { -90, 270 }, 2, kWhite, kWhite, 0.6f, 0.3f, 2.3f, 3.1f, 1, 1.5f },
    { { 0, 100 }, { -90, 270 }, 1, kDark, kGrey, 0.6f, 0.3f, 2.9f, 2.9f, 1, 1.5f },
} };

// The flash that swells over the blast.
constexpr engine::Vec2 kFlashLift { 0, 60 };
constexpr int kFlashDepth = 5;
constexpr float kFlashWait = 0.35f;
constexpr float kFlashGrow = 0.15f;
constexpr float kFlashScale = 1.4f;
constexpr float kFlashFade = 0.2f;
constexpr float kFlashStays = 1.5f;

constexpr int kFragmentsDepth = 7;
constexpr engine::Vec2 kShake { 60, 60 };
constexpr int kShakeTimes = 6;
constexpr int kShockRingDepth = 10000000;
constexpr float kScorchScale = 0.8f;
constexpr int kScorchDepth = 900;
constexpr float kScorchDelay = 0.2f;
constexpr float kScorchHold = 2.5f;

constexpr float kDroneFade = 2.0f;
constexpr float kDroneLingers = 0.5f;

} // namespace

void GItemDrone::onBombDropDone(engine::Node*)
{
    GBaseField* board = field();
    if (!board || isUsedUp())
        return;
    const engine::Ref<GItemDrone> keep(this);
    showBlast(position() - engine::Vec2 { 0, kGroundBelow });
    const MRowcol hover = getCurrentRowcol();
    sendShockwaves(this, hover.row, hover.col, true);

    // The parts fade with the drone through the opacity cascade.
    runAction(engine::Sequence::create(engine::FadeOut::create(kDroneFade), engine::DelayTime::create(kDroneLingers),
        engine::CallFunc::create([this](engine::Node* self) { onActionDone(self); }), engine::RemoveSelf::create()));
    GAVCenter::getInstance()->playSound("sounds/big_explosion.mp3");
    GAVCenter::getInstance()->stopSound(m_propellerSound);
}

void GItemDrone::showBlast(engine::Vec2 ground)
{
    GBaseField* board = field();
    const int z = localZOrder();
    if (auto fragments = engine::ParticleSystem::create("particle_explosion_fragment.plist")) {
        fragments->setAutoRemoveOnFinish(true);
        fragments->setPosition(ground);
        board->addChild(fragments, z + kFragmentsDepth);
    }
    for (const Burst& burst : kBursts)
        GResourceEffects::showExplosion2(
            board, ground + burst.offset, z + burst.depth, burst.delay, burst.scaleTime, burst.scale);
    for (const Puff& puff : kPuffs)
        GResourceEffects::showSmoke(board, "effect_smoke_type1.png", ground + puff.start, puff.drift, z + puff.depth,
            puff.from, puff.delay, puff.startScale, puff.endScale, puff.duration, puff.fadeDelay, puff.fadeDuration);
    for (const Puff& column : kColumns)
        GResourceEffects::showSmoke2(board, "effect_smoke_type3.png", ground + column.start, column.drift,
            z + column.depth, column.from, column.to, column.delay, column.startScale, column.endScale,
            column.duration, column.fadeDelay, column.fadeDuration);

    if (auto flash = engine::Sprite::createWithFrameName("effect_explosion_type4_1.png")) {
        flash->setPosition(ground + kFlashLift);
        flash->setScale(0);
        flash->runAction(engine::Sequence::create(engine::DelayTime::create(kFlashWait),
            engine::ScaleTo::create(kFlashGrow, kFlashScale), engine::FadeOut::create(kFlashFade),
            engine::DelayTime::create(kFlashStays), engine::RemoveSelf::create()));
        board->addChild(flash, z + kFlashDepth);
    }

    GResourceEffects::vibration(board, kShake, kShakeTimes);
    GResourceEffects::showShockwave(board, ground, kShockRingDepth);
    GResourceEffects::showExplosionMark(board, 1, kScorchScale, ground, kScorchDepth, kScorchDelay, kScorchHold);
}

} // namespace DenGame
