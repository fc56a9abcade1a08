// The ice tank's ends without freezing: burst by a beam, or knocked away spraying by a sliding
// stone block.
#include "items/GItemIcetank.h"

#include "effects/GResourceEffects.h"
#include "engine/action/Actions.h"
#include "field/GBaseField.h"

#include <array>

namespace DenGame {
namespace {

// The burst: two white clouds, a flash, and the broken tank fading away.
constexpr std::array<GResourceEffects::BurstPuff, 2> kBurstClouds { {
    { "effect_smoke_type2.png", { 0, 20 }, { 0, 310 }, 0, 0.7f, 3, 2.8f, 0.5f, 2.5f },
    { "effect_smoke_type1.png", { 0, -40 }, { 0, 260 }, 0.4f, 0.4f, 2.3f, 2.8f, 0.5f, 2.5f },
} };
constexpr engine::Vec2 kFlashLift { 0, 50 };
constexpr float kFlashScale = 1.3f;
constexpr float kFlashSeconds = 0.1f;
// Added to the tank's depth, this puts the flash above the burst clouds, which lie only one above
// the tank.
constexpr int kFlashAbove = 10;
constexpr int kBrokenDepth = 900;
constexpr float kBrokenFade = 3.5f;

// The flight of a knocked tank, by the bearing of the block's travel.
struct Knock {
    const char* frame;
    bool mirrored;
    float rotation;
    bool jetFacingRight;
    // In the tank's own coordinates, because the jet is added as its child.
    engine::Vec2 jetAt;
    float jetRotation;
    // Relative to where the tank stood when it was hit, since it is run with BezierBy;
    // finalRotation is an absolute angle for RotateTo.
    engine::BezierPath flight;
    float finalRotation;
};
constexpr Knock kKnockUpRight { "item_icetank_broken1.png", false, 305, true, { -20, 20 }, 0,
    { { 180, 320 }, { 300, 380 }, { 500, 240 } }, 45 };
constexpr Knock kKnockUpLeft { "item_icetank_broken1.png", true, 45, false, { 104, 20 }, 0,
    { { -160, 270 }, { -250, 350 }, { -330, 280 } }, 1 };
constexpr Knock kKnockDownRight { "item_icetank_broken2.png", false, 310, true, { -25, 90 }, 45,
    { { 160, 140 }, { 250, 220 }, { 330, -270 } }, 358 };
constexpr Knock kKnockDownLeft { "item_icetank_broken2.png", true, 50, false, { 114, 70 }, 0,
    { { -210, 280 }, { -320, 310 }, { -450, -40 } }, 1 };

// The bounds are exclusive, and an angle outside the three ranges takes the last entry: 45 gives
// kKnockUpRight, 300 kKnockUpLeft and 135 kKnockDownRight, while 0, 97, 180 and 270 give
// kKnockDownLeft.
const Knock& knockFor(float angle)
{
    if (angle > 5 && angle < 95)
        return kKnockUpRight;
    if (angle > 275 && angle < 360)
        return kKnockUpLeft;
    if (angle > 100 && angle < 180)
        return kKnockDownRight;
    return kKnockDownLeft;
}

constexpr int kKnockedDepth = 10000000;
constexpr float kJetFrameDelay = 0.05f;
// Ten loops of two frames at 0.05 s last 1 s, so the jet ends just as the tank starts to fade
// after kFadeAfter.
constexpr int kJetLoops = 10;
constexpr float kJetScaleY = 0.5f;
constexpr float kFlightSeconds = 1.4f;
constexpr float kFlightEase = 0.5f;
constexpr float kFadeAfter = 1.0f;
// The fade ends at 1.3 s, so the tank is invisible for the last 0.1 s of its 1.4 s flight.
constexpr float kFlightFade = 0.3f;

} // namespace

void GItemIcetank::passLaser()
{
    // A second beam within the 0.2 s finds the timer running and does not restart the wait.
    if (!field() || !isPlace() || isUsedUp() || isScheduled(kBurstTimer))
        return;
    // A spraying tank never freezes now: the burst comes first.
    unschedule(kExhaustTimer);
    // Until the burst m_spraying keeps its value, so a spraying tank still ignores its buttons and
    // holds its action.
    scheduleOnce([this](float dt) { onBurstByLaser(dt); }, kBurstTimer, kBurstDelay);
}

void GItemIcetank::onBurstByLaser(float)
{
    GBaseField* board = field();
    if (!board || isUsedUp())
        return;
    // Keeps the tank alive to the end of the method, even if the field drops its reference in
    // removePlaceItem.
    const engine::Ref<GItemIcetank> keep(this);
    // This has to come before removePlaceItem, because stopSpray gives the action back only while
    // the field still lists the tank as placed.
    stopSpray();
    markUsedUp();
    putAwayButtons();
    board->removePlaceItem(this, false, true);
    clearOwnCell();

    const engine::Vec2 at = position();
    // Read before the tank moves to kBrokenDepth below, so that the clouds and the flash are
    // placed relative to its old depth.
    const int depth = localZOrder();
    GResourceEffects::showBurstPuffs(board, kBurstClouds, at, depth + 1);
    if (auto flash = engine::Sprite::createWithFrameName("effect_explosion_type1_1.png")) {
        flash->setPosition(at + kFlashLift);
        flash->setScale(0);
        board->addChild(flash, depth + kFlashAbove);
        // The flash grows from nothing to 1.3 in 0.1 s and fades in another 0.1 s.
        flash->runAction(engine::Sequence::create(engine::ScaleTo::create(kFlashSeconds, kFlashScale),
            engine::FadeOut::create(kFlashSeconds), engine::RemoveSelf::create()));
    }

    setSpriteFrame("item_icetank_broken3.png");
    board->reorderChild(this, kBrokenDepth);
    runAction(engine::Sequence::create(engine::FadeOut::create(kBrokenFade), engine::RemoveSelf::create()));
}

void GItemIcetank::passThis(GObject*, float angle)
{
    GBaseField* board = field();
    if (!board || !isPlace() || isUsedUp())
        return;
    const engine::Ref<GItemIcetank> keep(this);
    // As in the burst, the action must be given back before the tank leaves the list of placed
    // items.
    stopSpray();
    // A beam may have reached the tank less than 0.2 s ago; a flying tank must not burst as well.
    unschedule(kBurstTimer);
    markUsedUp();
    putAwayButtons();
    board->removePlaceItem(this, false, true);
    clearOwnCell();
    board->reorderChild(this, kKnockedDepth);

    const Knock& knock = knockFor(angle);
    setSpriteFrame(knock.frame);
    setFlippedX(knock.mirrored);
    setRotation(knock.rotation);
    // As a child of the tank the jet flies, turns and disappears with it, so its pointer need not
    // be kept.
    showSprayIcegas(this, knock.jetFacingRight, 0, knock.jetAt, kAnchorCentre, 1, kJetFrameDelay, kJetLoops, 1,
        kJetScaleY, knock.jetRotation);
    // Flight, turn and fade run side by side; the tank is removed when the longest of them, 1.4 s,
    // is over.
    runAction(engine::Sequence::create(
        engine::Spawn::create(
            engine::Ease::create(engine::BezierBy::create(kFlightSeconds, knock.flight), engine::Easing::in(kFlightEase)),
            engine::RotateTo::create(kFlightSeconds, knock.finalRotation),
            engine::Sequence::create(engine::DelayTime::create(kFadeAfter), engine::FadeOut::create(kFlightFade))),
        engine::RemoveSelf::create()));
}

} // namespace DenGame
