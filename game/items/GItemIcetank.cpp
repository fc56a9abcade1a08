// The ice tank's freeze button and its refusal beside the fox, and the spray: the cap, the two
// gas jets and the clouds of vapour, until the floors turn.
#include "items/GItemIcetank.h"

#include "effects/GResourceEffects.h"
#include "engine/action/Actions.h"
#include "engine/resource/SpriteFrameCache.h"
#include "field/GBaseField.h"
#include "stage/DepthBands.h"
#include "text/GAVCenter.h"

#include <array>

namespace DenGame {
namespace {

// The "too close" balloon over the fox, in every language.
constexpr engine::Size kBalloonSize { 350, 135 };

// The cap on the spraying tank.
constexpr engine::Vec2 kCapAt { 45, 100 };
constexpr int kCapDepth = 10000003;

// The two jets below the tank's top.
constexpr float kJetBelowTop = 10;
// This depth and kVapourDepth order children of the field, so the clouds, one higher, lie over the
// jets; kCapDepth orders the cap among the tank's own children.
constexpr int kJetDepth = 10000004;
constexpr float kJetDelay = 0.5f;
constexpr float kJetFrameDelay = 0.05f;
// Forty loops of two frames at 0.05 s last 4 s; with the 0.5 s delay a jet is gone after 4.5 s,
// one second before the floors turn.
constexpr int kJetLoops = 40;

// One vapour puff: picture, the five numbers of showSmoke3, and where it starts and drifts to
// on the left and on the right of the tank's top.
struct VapourPuff {
    const char* frame;
    float delay;
    unsigned char opacity;
    float startScale, endScale, duration;
    engine::Vec2 leftOffset, leftDrift, rightOffset, rightDrift;
};
constexpr const char* kSmoke4 = "effect_smoke_type4.png";
constexpr const char* kSmoke5 = "effect_smoke_type5.png";
constexpr const char* kSmoke6 = "effect_smoke_type6.png";
constexpr int kVapourDepth = 10000005;
// With the tank's top at (200, 420), the first row starts a puff at (155, 410) for the left side
// and another at (230, 410) for the right.
constexpr std::array<VapourPuff, 11> kVapour { {
    { kSmoke6, 1.0f, 200, 0.5f, 2.5f, 8.0f, { -45, -10 }, { -100, -50 }, { 30, -10 }, { 120, -50 } },
    { kSmoke5, 2.0f, 100, 0.5f, 2.6f, 7.0f, { -70, -17 }, { -75, -90 }, { 70, 16 }, { 175, -90 } },
    { kSmoke4, 2.7f, 255, 0.2f, 3.8f, 4.2f, { -60, -37 }, { -80, -54 }, { 80, 27 }, { 90, -54 } },
    { kSmoke6, 2.5f, 175, 0.9f, 3.9f, 7.5f, { -20, 27 }, { -160, -70 }, { 100, 0 }, { 50, -70 } },
    { kSmoke5, 1.7f, 175, 0.7f, 2.0f, 6.7f, { -34, -30 }, { -34, -100 }, { 34, -30 }, { 150, -100 } },
    { kSmoke5, 1.7f, 255, 0.72f, 3.1f, 4.7f, { -84, -40 }, { -55, -120 }, { 124, -40 }, { 55, -120 } },
    { kSmoke6, 2.2f, 220, 0.26f, 5.3f, 7.2f, { -90, -17 }, { -38, -87 }, { 120, -20 }, { 38, -87 } },
    { kSmoke6, 2.5f, 210, 0.8f, 4.4f, 5.5f, { -120, 7 }, { -65, -34 }, { 120, 37 }, { 65, -34 } },
    { kSmoke4, 0.8f, 100, 0.6f, 3.6f, 6.8f, { -20, -5 }, { -93, -45 }, { 20, -2 }, { 93, -45 } },
    { kSmoke4, 1.7f, 195, 1.7f, 4.7f, 5.7f, { -127, -5 }, { -46, -70 }, { 127, -10 }, { 76, -70 } },
    { kSmoke6, 2.3f, 136, 0.5f, 4.6f, 5.4f, { -10, -73 }, { -10, -40 }, { 20, -50 }, { 10, 30 } },
} };

} // namespace

void GItemIcetank::showFunctionButtons(ItemFunctionTag tag)
{
    if (!isPlace())
        return showUnplacedButtons(tag);
    auto cancel = createFunctionButton(ItemButton::Cancel);
    auto freeze = createFunctionButton(ItemButton::Freeze);
    showButtons(position(), { cancel.get(), freeze.get() });
}

void GItemIcetank::onFunction(engine::Node* sender, int tag)
{
    // While the tank sprays even cancel is ignored, and a second press of freeze cannot hold a
    // second action.
    if (isUsedUp() || m_spraying)
        return;
    // The base class handles the tag first, so the placed and ready checks below see the state it
    // leaves.
    GItem::onFunction(sender, tag);
    if (tag != kFunctionFreeze || !isPlace() || !isReadyForWork())
        return;
    if (isFoxBeside())
        return showTooCloseBalloon("p4", kBalloonSize, kBalloonSize);
    showExhaust();
    // Each spray holds one action, given back in one of two places: onExhaustDone after the fade,
    // or stopSpray when the spray ends early.
    field()->increaseActionObject();
}

void GItemIcetank::showExhaust()
{
    GBaseField* board = field();
    if (!board)
        return;
    // This flag marks the action as still to be given back by stopSpray, and onExhaustStart does
    // nothing without it.
    m_spraying = true;
    if (auto cap = engine::Sprite::createWithFrameName("item_icetank_cap.png")) {
        cap->setAnchorPoint(kAnchorMiddleBottom);
        cap->setPosition(kCapAt);
        addChild(cap, kCapDepth, kCapTag);
    }

    // The tank is anchored at its bottom middle, so adding the height gives its top: at (200, 300)
    // and 120 high, the jets start at (200, 410) and the clouds around (200, 420).
    const engine::Vec2 at = position();
    const float height = contentSize().height;
    const engine::Vec2 jets { at.x, at.y + height - kJetBelowTop };
    m_jets.clear();
    // Both jets meet at one point: the unmirrored one is anchored at its right edge, the mirrored
    // one at its left.
    for (const bool right : { true, false })
        if (engine::Node* jet = showSprayIcegas(board, right, kJetDelay, jets, right ? kAnchorMiddleRight : kAnchorMiddleLeft,
                kJetDepth, kJetFrameDelay, kJetLoops, 1, 1, 0))
            m_jets.emplace_back(jet);

    const engine::Vec2 top { at.x, at.y + height };
    // Every row is used twice, once for each side. No reference to the clouds is kept, so
    // stopSpray takes away only the cap and the jets.
    for (const bool left : { true, false })
        for (const VapourPuff& puff : kVapour)
            GResourceEffects::showSmoke3(board, puff.frame, top + (left ? puff.leftOffset : puff.rightOffset),
                left ? puff.leftDrift : puff.rightDrift, kVapourDepth, puff.delay, puff.opacity, puff.startScale,
                puff.endScale, puff.duration);

    // The timer has a name so that stopSpray and passLaser can cancel it before the floors turn.
    scheduleOnce([this](float) { onExhaustStart(this); }, kExhaustTimer, kSpraySeconds);
    GAVCenter::getInstance()->playSound("sounds/emit_spray.mp3");
}

engine::Node* GItemIcetank::showSprayIcegas(engine::Node* parent, bool facingRight, float delay, engine::Vec2 position,
    engine::Vec2 anchor, int depth, float frameDelay, int loops, float scaleX, float scaleY, float rotation)
{
    auto jet = parent ? engine::Sprite::createWithFrameName("effect_spray_smoke1.png") : nullptr;
    if (!jet)
        return nullptr;
    jet->setAnchorPoint(anchor);
    jet->setPosition(position);
    // A delayed jet stays invisible until the zero-length fade-in below; without a delay it shows
    // at once.
    if (delay > 0)
        jet->setOpacity(0);
    jet->setFlippedX(!facingRight);
    if (rotation > 0)
        jet->setRotation(rotation);
    jet->setScaleX(scaleX);
    jet->setScaleY(scaleY);
    parent->addChild(jet, depth);

    engine::Animation spray;
    spray.delayPerFrame = frameDelay;
    // A negative count becomes 0 before the cast; otherwise -1 would turn into a huge unsigned
    // number of loops.
    spray.loops = static_cast<unsigned>(std::max(loops, 0));
    for (const char* name : { "effect_spray_smoke1.png", "effect_spray_smoke2.png" })
        if (const engine::SpriteFrame* frame = engine::SpriteFrameCache::instance().frame(name))
            spray.frames.push_back(*frame);
    jet->runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::FadeIn::create(0),
        engine::Animate::create(std::move(spray)), engine::RemoveSelf::create()));
    // The parent keeps the jet alive only until the sequence removes it, so a caller that needs it
    // longer must hold its own Ref, as m_jets does.
    return jet.get();
}

void GItemIcetank::stopSpray()
{
    // The burst, the knock and onExit all call this; the flag lets only the first call during a
    // spray give the action back.
    if (!m_spraying)
        return;
    m_spraying = false;
    unschedule(kExhaustTimer);
    removeChildByTag(kCapTag);
    // A jet that has played to its end has already left its parent and lives on only through this
    // list.
    for (const engine::Ref<engine::Node>& jet : m_jets)
        if (jet->parent())
            jet->removeFromParent(true);
    m_jets.clear();
    // A stage being left has forgotten its placed items first and counts no actions any more.
    if (GBaseField* board = field(); board && board->isPlacedItem(this))
        board->decreaseActionObject();
}

void GItemIcetank::onExit()
{
    // After a full spray the flag is already down, so leaving the field at the end of the fade
    // gives nothing back here and onExhaustDone does it once.
    stopSpray();
    GItemShortRange::onExit();
}

} // namespace DenGame
