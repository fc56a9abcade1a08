// The teleport's light shows: rising lights where a traveller leaves, falling ones where it
// arrives. Every piece is drawn additively from black, so it shows as it brightens.
#include "floors/GLowerTeleport.h"

#include "engine/action/Actions.h"
#include "floors/FloorParts.h"
#include "fox/GFox.h"

#include <array>
#include <string>

namespace DenGame {
namespace {

using engine::Vec2;

// Differs from the tag of the permanent mark (1), so replacing the glow leaves that mark in place.
constexpr int kGlowMarkTag = 2;
constexpr float kMarkLift = 35;

// One small drifting light. `offset` is measured from the floor's position, `grey` is its
// brightness at the strongest, `spread` is how far its curve swings to each side, and `seconds` is
// the length of that curve, not of the whole show.
struct Ellipse {
    Vec2 offset;
    float delay;
    float scale;
    std::uint8_t grey;
    float spread;
    float seconds;
};

// One beam. `depth` is added to the traveller's depth, so -1 puts it behind the traveller and 8 in
// front. `first` and `second` are the x and y scales it has before and after the `seconds` of its
// slow phase.
struct Beam {
    const char* picture;
    Vec2 offset;
    int depth;
    float delay;
    Vec2 first;
    Vec2 second;
    std::uint8_t grey;
    float seconds;
};

constexpr const char* kB1 = "teleport_light_beam1.png";
constexpr const char* kB2 = "teleport_light_beam2.png";

constexpr std::array<Ellipse, 7> kRisingEllipses { {
    { { -40, 20 }, 0.3f, 0.5f, 205, 20, 2.0f },
    { { 30, 0 }, 0.7f, 0.3f, 180, 30, 1.7f },
    { { 50, 60 }, 1.0f, 0.7f, 140, 10, 1.0f },
    { { -10, 20 }, 0.8f, 0.2f, 170, 10, 1.4f },
    { { -80, -30 }, 1.0f, 0.4f, 100, 40, 1.5f },
    { { 140, -50 }, 0.7f, 0.2f, 140, 15, 1.2f },
    { { 110, 0 }, 0.5f, 0.3f, 160, 20, 1.9f },
} };

// The rising table with each start 300 higher, to match the drop of 300 that opens the arrival.
// Delays, scales, greys and times are the same; some spreads differ.
constexpr std::array<Ellipse, 7> kFallingEllipses { {
    { { -40, 320 }, 0.3f, 0.5f, 205, 10, 2.0f },
    { { 30, 300 }, 0.7f, 0.3f, 180, 30, 1.7f },
    { { 50, 360 }, 1.0f, 0.7f, 140, 30, 1.0f },
    { { -10, 320 }, 0.8f, 0.2f, 170, 10, 1.4f },
    { { -80, 270 }, 1.0f, 0.4f, 100, 30, 1.5f },
    { { 140, 250 }, 0.7f, 0.2f, 140, 25, 1.2f },
    { { 110, 300 }, 0.5f, 0.3f, 160, 20, 1.9f },
} };

// The kB2 rows come last: the loops stop at the first missing picture, so without that picture the
// kB1 beams are still shown.
constexpr std::array<Beam, 9> kRisingBeams { {
    { kB1, { 0, -80 }, 8, 0.9f, { 1.6f, 1.0f }, { 0.5f, 1.7f }, 200, 1.2f },
    { kB1, { 80, -60 }, 8, 0.9f, { 0.5f, 0.7f }, { 0.15f, 0.5f }, 150, 1.2f },
    { kB1, { -30, 0 }, 8, 0.9f, { 0.4f, 0.4f }, { 0.1f, 0.8f }, 170, 1.3f },
    { kB1, { -48, 20 }, -1, 0.7f, { 0.7f, 0.4f }, { 0.2f, 0.8f }, 140, 1.3f },
    { kB1, { 22, -40 }, 8, 0.8f, { 0.7f, 0.5f }, { 0.5f, 0.9f }, 140, 1.0f },
    { kB1, { 50, -40 }, -1, 0.7f, { 1.2f, 0.5f }, { 0.3f, 1.0f }, 120, 1.4f },
    { kB1, { -80, -40 }, -1, 0.8f, { 0.4f, 0.6f }, { 0.1f, 0.7f }, 110, 1.1f },
    { kB2, { 0, 50 }, 8, 0.8f, { 1.5f, 1.2f }, { 0.8f, 2.0f }, 180, 1.2f },
    { kB2, { -35, -50 }, 8, 0.7f, { 1.4f, 1.3f }, { 0.9f, 0.9f }, 180, 1.4f },
} };

// The kB1 rows swap the two scales of the rising table, so these beams change shape in reverse;
// the kB2 rows keep theirs. The start heights are set row by row, not by a fixed shift.
constexpr std::array<Beam, 9> kFallingBeams { {
    { kB1, { 0, 270 }, 4, 0.9f, { 0.5f, 1.7f }, { 1.6f, 1.0f }, 200, 1.2f },
    { kB1, { 80, 250 }, 4, 0.9f, { 0.15f, 0.5f }, { 0.5f, 0.7f }, 150, 1.2f },
    { kB1, { -30, 280 }, 4, 0.9f, { 0.1f, 0.8f }, { 0.4f, 0.4f }, 170, 1.3f },
    { kB1, { -48, 220 }, -1, 0.7f, { 0.2f, 0.8f }, { 0.7f, 0.4f }, 140, 1.3f },
    { kB1, { 22, 260 }, 3, 0.8f, { 0.5f, 0.9f }, { 0.7f, 0.5f }, 140, 1.0f },
    { kB1, { 50, 270 }, -1, 0.7f, { 0.3f, 1.0f }, { 1.2f, 0.5f }, 120, 1.4f },
    { kB1, { -80, 280 }, -1, 0.8f, { 0.1f, 0.7f }, { 0.4f, 0.6f }, 110, 1.1f },
    { kB2, { 0, 260 }, 5, 0.8f, { 1.5f, 1.2f }, { 0.8f, 2.0f }, 180, 1.2f },
    { kB2, { -35, 240 }, 4, 0.7f, { 1.4f, 1.3f }, { 0.9f, 0.9f }, 180, 1.4f },
} };

// With additive blending a grey tint acts as brightness: 0 adds nothing, 255 adds the picture in
// full.
engine::Color3B grey(std::uint8_t level)
{
    return { level, level, level };
}

// An additive light on the layer; null when its picture is missing.
engine::Sprite* light(engine::Node& layer, const std::string& picture, Vec2 at, Vec2 anchor, int depth,
    engine::Color3B colour = engine::Color3B::black())
{
    // The layer owns the light. The returned pointer is good for setting it up and starting its
    // actions, but not for keeping, since those actions end by removing the light.
    auto sprite = engine::Sprite::createWithFrameName(picture);
    if (!sprite)
        return nullptr;
    sprite->setAnchorPoint(anchor);
    sprite->setPosition(at);
    sprite->setBlendFunc(engine::BlendFunc::additive());
    sprite->setColor(colour);
    // Taken before the move below, which hands the reference over to the layer.
    engine::Sprite* raw = sprite.get();
    layer.addChild(std::move(sprite), depth);
    return raw;
}

constexpr Vec2 kMiddle { 0.5f, 0.5f };
constexpr Vec2 kMiddleBottom { 0.5f, 0.0f };

// The two lights at the floor's foot: the glow widens and brightens after `glowDelay`, the
// upright one stretches up and flashes after `uprightDelay`; both then fade to black and go.
void showFootLights(engine::Node& layer, Vec2 at, int t, float glowDelay, float uprightDelay)
{
    // The glow lies one step behind the traveller. It lasts its delay + 1.8 s + 1.0 s: 3.3 s at a
    // departure (delay 0.5) and 3.1 s at an arrival (delay 0.3). The widening outlasts the
    // brightening by 0.3 s.
    if (auto* glow = light(layer, "teleport_light_bottom1.png", at - Vec2 { 0, 60 }, kMiddle, t - 1)) {
        glow->setScale(0.4f);
        glow->runAction(engine::Sequence::create(engine::DelayTime::create(glowDelay),
            engine::Spawn::create(engine::Ease::create(engine::ScaleTo::create(1.8f, 1.2f), engine::Easing::out(0.2f)),
                engine::TintTo::create(1.5f, engine::Color3B::white())),
            engine::TintTo::create(1.0f, engine::Color3B::black()), engine::RemoveSelf::create()));
    }
    // The bottom anchor keeps the foot in place while the light stretches upwards. It lasts its
    // delay + 0.2 + 0.4 + 1.0 s, so a departure's delay of 1.7 makes it end at 3.3 s, together
    // with the glow.
    if (auto* upright = light(layer, "teleport_light_bottom2.png", at - Vec2 { 0, 160 }, kMiddleBottom, t + 6)) {
        upright->runAction(engine::Sequence::create(engine::DelayTime::create(uprightDelay),
            engine::Spawn::create(
                engine::ScaleBy::create(0.2f, 1.0f, 1.3f), engine::TintTo::create(0.2f, engine::Color3B::white())),
            engine::DelayTime::create(0.4f), engine::TintTo::create(1.0f, engine::Color3B::black()),
            engine::RemoveSelf::create()));
    }
}

} // namespace

// Picks the bright picture laid over the traveller. A fox facing up a row or a column uses the
// front picture, other directions the back one; without a fox the direction counts as row up.
std::string GLowerTeleport::shinePicture() const
{
    if (!m_isFox)
        return "obstacle_stoneblock1_shine.png";
    const int facing = g_fox ? g_fox->getCurrentDirection() : GFox::kDirectionRowUp;
    return facing == GFox::kDirectionRowUp || facing == GFox::kDirectionColUp ? "fox_front_stand1_shine.png"
                                                                               : "fox_back_stand1_shine.png";
}

void GLowerTeleport::showFloorGlow()
{
    auto mark = engine::Sprite::createWithFrameName("lower_teleport" + std::to_string(getObjectType()) + "_mark2.png");
    if (!mark)
        return;
    // A glow lasts 1.0 + 2.3 + 0.2 = 3.5 s, longer than a transfer's arrival, so one from the
    // previous transfer may still be here and would overlap the new one.
    removeChildByTag(kGlowMarkTag);
    const engine::Size size = contentSize();
    mark->setAnchorPoint(kMiddleBottom);
    mark->setPosition(size.width / 2, size.height / 2 - kMarkLift);
    // The fade-in needs a transparent start. This mark is faded by opacity, unlike the lights on
    // the field layer, which are tinted from or to black.
    mark->setOpacity(0);
    engine::Sprite* raw = mark.get();
    addChild(std::move(mark), 2, kGlowMarkTag);
    raw->runAction(engine::Sequence::create(engine::FadeIn::create(1.0f), engine::DelayTime::create(2.3f),
        engine::FadeOut::create(0.2f), engine::RemoveSelf::create()));
}

void GLowerTeleport::showDepartureLights(int t)
{
    engine::Node* layer = floors::fieldLayer();
    if (!layer)
        return;
    showFloorGlow();
    // The upright light flashes at 1.7 s, while the fox is fading out (1.5 to 1.9 s) and just as a
    // block begins to.
    showFootLights(*layer, position(), t, 0.5f, 1.7f);
    showTeleportElipselight1(*layer, t);
    showTeleportBeam1(*layer, t);
    showTravellerShines(*layer, t, false);
}

void GLowerTeleport::showArrivalLights(int t)
{
    engine::Node* layer = floors::fieldLayer();
    if (!layer)
        return;
    showFloorGlow();
    // The upright light flashes at 1.0 s, ahead of the traveller, which starts to fade in at 2.0
    // s.
    showFootLights(*layer, position(), t, 0.3f, 1.0f);
    showTeleportElipselight2(*layer, t);
    showTeleportBeam2(*layer, t);
    showTravellerShines(*layer, t, true);
}

void GLowerTeleport::showTeleportElipselight1(engine::Node& layer, int t)
{
    for (const Ellipse& e : kRisingEllipses) {
        const Vec2 at = position() + e.offset;
        auto* sprite = light(layer, "teleport_light_elipse1.png", at, kMiddle, t + 9);
        // Every row uses the same picture, so if it is missing for one, there is nothing to show
        // for the rest.
        if (!sprite)
            return;
        sprite->setScale(e.scale);
        // The points are absolute, hence `at` in each. They lie left, right and left of the start
        // while climbing: in the first row 20 to the side, at heights 25, 50 and 75.
        const engine::BezierPath path { at + Vec2 { -e.spread, 25 }, at + Vec2 { e.spread, 50 },
            at + Vec2 { -e.spread, 75 } };
        // The light brightens in the first 0.2 s of its drift, then is squeezed into a thin tall
        // streak that shoots up 300 and is removed. The first row takes 0.3 + 2.0 + 0.2 = 2.5 s.
        sprite->runAction(engine::Sequence::create(engine::DelayTime::create(e.delay),
            engine::Spawn::create(engine::TintTo::create(0.2f, grey(e.grey)), engine::BezierTo::create(e.seconds, path)),
            engine::Spawn::create(engine::ScaleTo::create(0.1f, 0.1f, 5.0f), engine::MoveBy::create(0.2f, { 0, 300 })),
            engine::RemoveSelf::create()));
    }
}

void GLowerTeleport::showTeleportElipselight2(engine::Node& layer, int t)
{
    for (const Ellipse& e : kFallingEllipses) {
        const Vec2 at = position() + e.offset;
        auto* sprite = light(layer, "teleport_light_elipse1.png", at, kMiddle, t + 9, grey(e.grey));
        if (!sprite)
            return;
        // These lights start in their full grey rather than black, so it is the zero scale that
        // hides them during the delay.
        sprite->setScale(0);
        // The points are relative to the high start, but the light has dropped 300 before the
        // curve begins. Heights of -285, -250 and -225 therefore lie 15, 50 and 75 above where it
        // landed, and it drifts up again.
        const engine::BezierPath path { at + Vec2 { -e.spread, -285 }, at + Vec2 { e.spread, -250 },
            at + Vec2 { -e.spread, -225 } };
        // The departure played backwards: a streak falls 300, takes its normal size in 0.1 s, then
        // drifts while darkening to black. The first row falls from 320 to 20 above the floor's
        // position and takes 0.3 + 0.2 + 0.1 + 2.0 = 2.6 s.
        sprite->runAction(engine::Sequence::create(engine::DelayTime::create(e.delay),
            engine::Spawn::create(engine::ScaleTo::create(0.1f, 0.1f, 5.0f), engine::MoveBy::create(0.2f, { 0, -300 })),
            engine::ScaleTo::create(0.1f, e.scale),
            engine::Spawn::create(engine::TintTo::create(e.seconds, engine::Color3B::black()),
                engine::BezierTo::create(e.seconds, path)),
            engine::RemoveSelf::create()));
    }
}

void GLowerTeleport::showTeleportBeam1(engine::Node& layer, int t)
{
    for (const Beam& b : kRisingBeams) {
        auto* sprite = light(layer, b.picture, position() + b.offset, kMiddleBottom, t + b.depth);
        if (!sprite)
            return;
        sprite->setScale(b.first.x, b.first.y);
        // The beam brightens and changes shape together, then leaves upwards at full brightness
        // without fading. The first row narrows from 1.6 to 0.5, grows in height from 1.0 to 1.7,
        // and is removed after 0.9 + 1.2 + 0.2 = 2.3 s.
        sprite->runAction(engine::Sequence::create(engine::DelayTime::create(b.delay),
            engine::Spawn::create(engine::TintTo::create(b.seconds, grey(b.grey)),
                engine::ScaleTo::create(b.seconds, b.second.x, b.second.y)),
            engine::MoveBy::create(0.2f, { 0, 300 }), engine::RemoveSelf::create()));
    }
}

void GLowerTeleport::showTeleportBeam2(engine::Node& layer, int t)
{
    for (const Beam& b : kFallingBeams) {
        auto* sprite = light(layer, b.picture, position() + b.offset, kMiddleBottom, t + b.depth, grey(b.grey));
        if (!sprite)
            return;
        // Hides the beam until its delay is over, as it already has its full grey.
        sprite->setScale(0);
        // The beam opens to its first scale high up, drops 300, then darkens while taking its
        // second scale. The first row falls from 270 to -30 relative to the floor and ends after
        // 0.9 + 0.1 + 0.2 + 1.2 = 2.4 s.
        sprite->runAction(engine::Sequence::create(engine::DelayTime::create(b.delay),
            engine::ScaleTo::create(0.1f, b.first.x, b.first.y), engine::MoveBy::create(0.2f, { 0, -300 }),
            engine::Spawn::create(engine::TintTo::create(b.seconds, engine::Color3B::black()),
                engine::ScaleTo::create(b.seconds, b.second.x, b.second.y)),
            engine::RemoveSelf::create()));
    }
}

void GLowerTeleport::showTravellerShines(engine::Node& layer, int t, bool arriving)
{
    const engine::Node* traveller = m_traveller.get();
    if (!traveller)
        return;
    const bool mirrored = m_isFox && g_fox && g_fox->isFlippedX();
    // The shine of a block shares the block's own anchor, so both are placed alike; the fox's
    // shine stands on its lower edge instead.
    const Vec2 anchor = m_isFox ? kMiddleBottom : traveller->anchorPoint();
    // At an arrival teleport2() has already moved the traveller, so this is the new place; calling
    // the lights before that move would show them at the old one.
    Vec2 at = traveller->position();
    // An arriving shine starts high and drops 300 below, ending 79 above the fox's position or 94
    // above the block's.
    if (arriving)
        at += Vec2 { 0, m_isFox ? 379.0f : 394.0f };
    else
        at += m_isFox ? Vec2 { -56, -21 } : Vec2 { 0, -25 };
    for (const float wait : arriving ? std::array<float, 2> { 1.6f, 1.9f } : std::array<float, 2> { 1.0f, 2.1f }) {
        auto* shine = light(layer, shinePicture(), at, anchor, t + 5);
        if (!shine)
            return;
        shine->setFlippedX(mirrored);
        if (arriving) {
            // Starts as a thin tall streak and reaches the picture's normal size as it lands.
            shine->setScale(0.1f, 2.5f);
            // The two shines land at 1.6 + 0.2 = 1.8 s and 1.9 + 0.2 = 2.1 s, around the 2.0 s at
            // which the traveller starts to appear, and then fade over it for 1 s.
            shine->runAction(engine::Sequence::create(engine::DelayTime::create(wait),
                engine::TintTo::create(0.1f, engine::Color3B::white()),
                engine::Spawn::create(engine::MoveBy::create(0.1f, { 0, -300 }), engine::ScaleTo::create(0.1f, 1.0f)),
                engine::TintTo::create(1.0f, engine::Color3B::black()), engine::RemoveSelf::create()));
        } else {
            // The early shine (1.0 s) brightens slowly for 1 s and the late one (2.1 s) flashes in
            // 0.1 s, so they are at full brightness at 2.0 s and 2.2 s, just after the traveller
            // has faded out.
            const float brighten = wait < 2.0f ? 1.0f : 0.1f;
            // The streak is stretched and 300 up after 0.1 s, but the tint takes 0.2 s, so it goes
            // dark at the top before it is removed.
            shine->runAction(engine::Sequence::create(engine::DelayTime::create(wait),
                engine::TintTo::create(brighten, engine::Color3B::white()),
                engine::Spawn::create(engine::ScaleTo::create(0.1f, 0.1f, 2.5f), engine::MoveBy::create(0.1f, { 0, 300 }),
                    engine::TintTo::create(0.2f, engine::Color3B::black())),
                engine::RemoveSelf::create()));
        }
    }
}

} // namespace DenGame
