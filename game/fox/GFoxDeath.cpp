// The fox's death: how it answers "EVT_FOX_DIE" for each kind (frames, broken arrow, burning,
// depth), the ghost that rises and hands over to the stage's failure, the exclamation mark, and
// the view closing in on the fox.
#include "fox/GFox.h"

#include "app/GGlobals.h"
#include "app/GameEvents.h"
#include "effects/GResourceEffects.h"
#include "engine/action/Actions.h"
#include "engine/director/Director.h"
#include "engine/resource/SpriteFrameCache.h"
#include "field/GBaseField.h"
#include "field/GGameStage.h"
#include "fox/GFoxPictures.h"
#include "map/GGameProgress.h"
#include "stage/DepthBands.h"
#include "text/GAVCenter.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace DenGame {
namespace {

namespace Pic = FoxPictures;

// A death event stops everything the fox is doing, marks it as dying and lets the kind of death
// choose the effects and how long the ghost waits. The ghost, the exclamation mark and the camera
// move then start side by side. The end of the ghost's flight, or a timer of equal length when it
// has no picture, tells the stage that play is lost. Ghost, smoke and flames belong to the field,
// so clearing the fox's own timers and actions does not cut them short.
constexpr int kLaserDeathDepth = 900;
constexpr int kLaserTrophy = 6;
constexpr float kGhostDelay = 1.0f;
constexpr float kFallGhostDelay = 2.0f;
// Longer than kBurnSeconds, so the burnt body lies there for 0.4 s before the ghost starts to
// appear.
constexpr float kBurnGhostDelay = 3.5f;
constexpr float kBurnSeconds = 3.1f;
constexpr float kDeathZoom = 1.4f;
constexpr float kDeathLowering = 15;
constexpr const char* kSmokeFrame = "effect_smoke_type1.png";

bool mirroredFacing(int direction)
{
    return direction == GFox::kDirectionColUp || direction == GFox::kDirectionRowDown;
}

// Where the broken arrow sticks, by the side the arrow came from and the facing.
struct ArrowPlace {
    engine::Vec2 at;
    float rotation;
    int depth;
};
// Both tables are indexed by direction minus 1; depth is the arrow's z-order among the fox's
// children.
constexpr std::array<ArrowPlace, 4> kArrowFromBehind { { { { 10, 70 }, 320, 2 }, { { 40, 60 }, 340, 2 },
    { { -30, 60 }, 230, 0 }, { { 37, 85 }, 320, 2 } } };
constexpr std::array<ArrowPlace, 4> kArrowOther { { { { -20, 50 }, 320, 2 }, { { 20, 50 }, 10, 2 },
    { { -10, 70 }, 10, 2 }, { { 20, 55 }, 70, 0 } } };

// A grey smoke puff of the burn death: delay, offset, drift, start and end scale, duration.
struct BurnPuff {
    float delay;
    engine::Vec2 offset;
    engine::Vec2 drift;
    float startScale;
    float endScale;
    float duration;
};
constexpr std::array<BurnPuff, 6> kBurnPuffs { {
    { 0.1f, { 0, 140 }, { 10, 200 }, 0.3f, 1.4f, 2.7f },
    { 0.4f, { 5, 140 }, { -40, 250 }, 0.3f, 1.7f, 3.1f },
    { 0.7f, { -10, 140 }, { 50, 180 }, 0.6f, 1.5f, 3.2f },
    { 1.1f, { 0, 140 }, { -40, 220 }, 0.4f, 1.6f, 3.3f },
    { 1.3f, { 0, 120 }, { 10, 220 }, 0.5f, 1.8f, 3.1f },
    { 1.5f, { 0, 110 }, { -60, 240 }, 0.5f, 1.5f, 3.1f },
} };

void handOverToStage()
{
    // A missing stage, or one that is not a GGameStage, makes the cast null and the call is
    // skipped.
    if (auto* stage = dynamic_cast<GGameStage*>(g_stage))
        stage->procDie();
}

} // namespace

// An empty result means that the current picture stays, as for a fall or an angle outside 0 to
// 359. `mirror` is only ever set to true here, so the caller must pass it in as false.
std::string GFox::getDieFilename(int direction, FoxDie kind, float angle, bool& mirror)
{
    const bool front = direction == kDirectionRowUp || direction == kDirectionColUp;
    switch (kind) {
    case kDieArrow:
    case kDieBurned:
        if (mirroredFacing(direction))
            mirror = true;
        if (kind == kDieArrow)
            return front ? "fox_die_back1.png" : "fox_die_back2.png";
        return front ? "fox_die_back_burn1.png" : "fox_die_back_burn2.png";
    // Like arrow and fire, the laser ignores the angle; the facing alone picks the frame.
    case kDieLaser:
        if (front)
            return "fox_front_cut1.png";
        mirror = true;
        return "fox_back_cut1.png";
    case kDieBomb:
    case kDieCrushed:
        break;
    default:
        return {};
    }
    // Blown up or crushed: thrown away from where the blow came from.
    if (angle < 0 || angle >= 359)
        return {};
    // Each quarter of the circle has its own frame. For a fox facing kDirectionRowUp, 45 gives
    // "fox_die_front2.png" as drawn and 315 gives the same frame mirrored.
    if (angle < 90) {
        if (front)
            return "fox_die_front2.png";
        mirror = true;
        return "fox_die_back4.png";
    }
    // The next two quarters each single out one facing. For kDirectionColUp, 120 gives
    // "fox_die_back3.png" mirrored and 200 gives it unmirrored.
    if (angle < 180) {
        mirror = true;
        return direction == kDirectionColUp ? "fox_die_back3.png" : "fox_die_front1.png";
    }
    if (angle < 270)
        return direction == kDirectionRowDown ? "fox_die_front1.png" : "fox_die_back3.png";
    if (front) {
        mirror = true;
        return "fox_die_front2.png";
    }
    return "fox_die_back4.png";
}

void GFox::onBeginFoxDeath(const engine::CustomEvent& event)
{
    // One outcome per play: the first death wins, and a cleared stage stays cleared.
    if (isFinished() || !event.userData)
        return;
    const auto& death = *gameEventPayloadAs<FoxDeathInfo>(event);
    auto* picture = sprite();
    // A fox caught in a teleport fade may be transparent, so it is made visible first; a fall
    // hides it again afterwards.
    if (picture)
        picture->setOpacity(255);
    stopAllActions();
    // Has to come before beginDeathOfKind, which schedules the burning timers; clearing later
    // would remove those too. It also drops a pending end of pumping.
    unscheduleAllCallbacks();
    if (picture)
        picture->stopAllActions();
    stopFootstep();
    m_state = kStateDying;

    const auto kind = static_cast<FoxDie>(death.kind);
    const float ghostDelay = beginDeathOfKind(kind, death.angle);

    // Taken before the body is lowered, so ghost and mark start from where the fox stood. At y =
    // 200 the body sinks to 185, while the ghost starts at 240.
    const engine::Vec2 at = position();
    setPosition(at.x, at.y - kDeathLowering);
    releaseGhost(at, ghostDelay);
    showExclamation(at);
    const float half = picture ? picture->contentSize().height / 2 : 0;
    // position() is already the lowered one here, so the view closes in on the body and not on the
    // old spot.
    if (g_stage)
        g_stage->centerPosition(position() + engine::Vec2 { 0, half }, kDeathZoom, true, 0.35f, true, 0);
    GAVCenter::getInstance()->playSound("sounds/die_exclamation.mp3");
}

// Returns the seconds the ghost has to wait. A fall and a fire return early: the first has no body
// to show, the second sets its death frame only when onBurnDone runs. The other kinds go on to the
// shared frame and delay.
float GFox::beginDeathOfKind(FoxDie kind, float angle)
{
    switch (kind) {
    case kDieFallen:
        // Gone down the hole: no body to see, only the ghost.
        setLocalZOrder(localZOrder() - DepthBand::kGrid);
        if (auto* picture = sprite())
            picture->setOpacity(0);
        return kFallGhostDelay;
    case kDieBurned:
        burningPlayer(kind);
        return kBurnGhostDelay;
    case kDieCrushed:
        // Moves the body down by a whole depth band, so that it is drawn beneath what shares its
        // old band.
        setLocalZOrder(localZOrder() - DepthBand::kGrid);
        break;
    case kDieArrow:
        addBrokenArrow(angle);
        break;
    case kDieLaser:
        setLocalZOrder(kLaserDeathDepth);
        // The event goes out only when awardTrophy reports success.
        if (GGameProgress::awardTrophy(kLaserTrophy)) {
            // The payload is the address of a local, valid just until this block ends; a receiver
            // that needs the number later must copy it.
            int index = kLaserTrophy;
            sendGameEvent(EVTMSG_GET_TROPHY, &index);
        }
        break;
    default:
        break;
    }
    showDeathFrame(kind, angle);
    return kGhostDelay;
}

void GFox::showDeathFrame(FoxDie kind, float angle)
{
    bool mirror = false;
    const std::string frame = getDieFilename(m_direction, kind, angle, mirror);
    auto* picture = sprite();
    // With no frame for this death, both the picture and its mirroring stay as they were.
    if (frame.empty() || !picture)
        return;
    picture->setSpriteFrame(frame);
    picture->setFlippedX(mirror);
}

void GFox::addBrokenArrow(float angle)
{
    auto arrow = engine::Sprite::createWithFrameName("broken_arrow.png");
    if (!arrow)
        return;
    // Exactly 90 and exactly 180 fall into the other table. An angle of 135 with direction 3 picks
    // kArrowFromBehind[2]: { -30, 60 }, turned by 230, at depth 0.
    const bool fromBehind = angle > 90 && angle < 180;
    const auto facing = static_cast<std::size_t>(std::clamp(m_direction, 1, 4) - 1);
    const ArrowPlace& place = fromBehind ? kArrowFromBehind[facing] : kArrowOther[facing];
    // The arrow is placed and turned about a bottom corner, the right one from behind and the left
    // one otherwise, so the table's positions hold for that corner only.
    arrow->setAnchorPoint(fromBehind ? engine::Vec2 { 1, 0 } : engine::Vec2 { 0, 0 });
    arrow->setPosition(place.at);
    arrow->setRotation(place.rotation);
    addChild(arrow, place.depth);
}

void GFox::releaseGhost(engine::Vec2 from, float delay)
{
    auto* field = parent();
    auto ghost = engine::Sprite::createWithFrameName("fox_ghost.png");
    // The 2.5 s equal the ghost's 0.3 s fade in plus its 2.2 s flight, so the stage is told at the
    // same moment either way: 3.5 s after death for a delay of 1.0.
    if (!field || !ghost) {
        // The failure still follows when the ghost cannot be shown.
        if (field)
            field->scheduleOnce([](float) { handOverToStage(); }, "fox_death", delay + 2.5f);
        return;
    }
    ghost->setAnchorPoint({ 0.5f, 0 });
    ghost->setPosition(from.x, from.y + 40);
    // The ghost is in the field from the start and must stay unseen until the delay is over.
    ghost->setOpacity(0);
    field->addChild(ghost, DepthBand::kDraggedItem);
    // Points in field coordinates, not offsets: from (100, 200) the ghost sways to both sides and
    // ends at (100, 500).
    const engine::BezierPath flight { { from.x - 60, from.y + 100 }, { from.x + 60, from.y + 200 },
        { from.x, from.y + 300 } };
    // The flight outlasts the fade out by 0.2 s, so the ghost is gone from view when the stage
    // takes over. The hand-over stands before RemoveSelf so as not to depend on a ghost already
    // taken out.
    ghost->runAction(engine::Sequence::create(engine::DelayTime::create(delay),
        engine::CallFunc::create([] { GAVCenter::getInstance()->playSound("sounds/ghost_fly.mp3"); }),
        engine::FadeIn::create(0.3f),
        engine::Spawn::create(engine::BezierTo::create(2.2f, flight), engine::FadeOut::create(2.0f)),
        engine::CallFunc::create([] { handOverToStage(); }), engine::RemoveSelf::create()));
}

void GFox::showExclamation(engine::Vec2 at)
{
    auto* field = parent();
    auto* effects = field ? field->childByTag(GBaseField::kEffectBatchTag) : nullptr;
    auto mark = engine::Sprite::createWithFrameName("exclamation_mark.png");
    const auto* picture = sprite();
    // The mark is decoration: if the layer, frame or picture is missing it is left out and the
    // death goes on.
    if (!effects || !mark || !picture)
        return;
    mark->setAnchorPoint({ 0.5f, 0 });
    mark->setPosition(at.x - picture->contentSize().width / 2, at.y + 50);
    mark->setScale(2.0f);
    mark->setOpacity(0);
    mark->setRotation(345);
    effects->addChild(mark, 1);
    // Shrinks from double size while fading in, then holds and fades, 1.4 s in all.
    mark->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::Ease::create(engine::FadeIn::create(0.2f), engine::Easing::bounceOut()),
            engine::Ease::create(engine::ScaleTo::create(0.2f, 1.0f), engine::Easing::bounceOut())),
        engine::DelayTime::create(0.9f), engine::FadeOut::create(0.3f), engine::RemoveSelf::create()));
}

// --- Burning -------------------------------------------------------------------------------------

void GFox::burningPlayer(FoxDie)
{
    if (auto* picture = sprite()) {
        auto flicker = engine::Sequence::create(
            engine::TintBy::create(0.3f, -175, -175, -175), engine::TintBy::create(0.3f, 175, 175, 175));
        auto shake = engine::Sequence::create(
            engine::MoveBy::create(0.12f, { 8, 0 }), engine::MoveBy::create(0.12f, { -8, 0 }));
        // The animation would last 5.04 s and the flicker 4.2 s, so onBurnDone cuts both. The
        // shake ends after 2.64 s, before that cut, with the picture back at its starting x.
        picture->runAction(engine::Spawn::create(
            engine::Animate::create(Pic::numberedAnimation(Pic::prefixFor(Pic::kBurn, m_direction), 2, 0.14f, 18)),
            engine::Repeat::create(flicker, 7), engine::Repeat::create(shake, 11)));
    }
    // 32 repeats of 0.09 s take about 2.9 s, so the flames stop just before onBurnDone.
    schedule([this](float dt) { onBurn(dt); }, "onBurn", 0.09f, 32);
    scheduleOnce([this](float dt) { onBurnDone(dt); }, "onBurnDone", kBurnSeconds);
    if (auto* field = parent())
        showBurnSmoke(field, position(), localZOrder());
    GAVCenter::getInstance()->playSound("sounds/scream.mp3");
}

void GFox::onBurn(float)
{
    // The roll gives 0.5 to 1.4 and is capped at 1.0, so half of the flames come out at full size.
    const float scale = std::min(static_cast<float>(lrand48() % 10 + 5) / 10, 1.0f);
    // Reads the position anew for every flame, and so follows the body after it has been lowered.
    flameAnimation(parent(), position() + engine::Vec2 { 0, 100 }, localZOrder() + 2, scale, 0);
}

void GFox::onBurnDone(float)
{
    // The burning animation must stop before the death frame is set, or it would replace that
    // frame.
    if (auto* picture = sprite())
        picture->stopAllActions();
    unscheduleAllCallbacks();
    // The angle is a dummy, as the burnt frame depends on the facing alone.
    showDeathFrame(kDieBurned, 0);
}

void GFox::showBurnSmoke(engine::Node* field, engine::Vec2 at, int depth) const
{
    for (const BurnPuff& puff : kBurnPuffs)
        GResourceEffects::showSmoke(field, kSmokeFrame, at + puff.offset, puff.drift, depth + 1, { 80, 80, 80 },
            puff.delay, puff.startScale, puff.endScale, puff.duration, 1.0f, 1.5f);
}

void GFox::flameAnimation(engine::Node* layer, engine::Vec2 position, int z, float scale, float delay)
{
    auto flame = engine::Sprite::createWithFrameName("ani_flame_fox1.png");
    if (!layer || !flame)
        return;
    flame->setPosition(position);
    // Zero size hides the flame during the delay; the ScaleTo of zero length then brings it to
    // `scale` in one step.
    flame->setScale(0);
    flame->setOpacity(190);
    layer->addChild(flame, z);
    // Sideways drift from -40 to 39, so that flames rising from one point spread out.
    const float drift = static_cast<float>(lrand48() % 80 - 40);
    flame->runAction(engine::Sequence::create(engine::DelayTime::create(delay),
        engine::ScaleTo::create(0, scale),
        engine::Spawn::create(engine::Animate::create(Pic::numberedAnimation("ani_flame_fox", 4, 0.08f, 1)),
            engine::MoveBy::create(0.65f, { drift, 150 }), engine::ScaleTo::create(0.65f, 0.3f),
            engine::FadeOut::create(0.6f)),
        engine::RemoveSelf::create()));
}

} // namespace DenGame
