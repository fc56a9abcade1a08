// Effects of touch and motion: the touch ring, screen shake, the white flash and rubble.
#include "effects/EffectParts.h"

#include "engine/action/Actions.h"
#include "engine/director/Director.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace DenGame {
namespace {

// Plays touch and motion effects as timelines that end by themselves. The ring and the rubble are
// sprites added through play(), while the shake moves the given parent itself and the flash is a
// colour layer on the running scene. Rubble turns in half turns of 0.1 s, so the count passed here
// also sets how long it spins.
Ref<ActionInterval> spins(int times)
{
    return Repeat::create(RotateBy::create(0.1f, 180), static_cast<unsigned>(times));
}

} // namespace

void GResourceEffects::showToucheSign(Node* parent, float x, float y, int depth)
{
    if (!parent)
        return;
    const effects::EffectNode ring = effects::frameSprite("effect_touch.png");
    if (!ring)
        return;
    ring.node->setAnchorPoint({0.5f, 0.5f});
    ring.node->setScale(0.3f);
    effects::play(*parent, ring, {x, y}, depth,
                  Sequence::create(Spawn::create(FadeOut::create(0.5f), ScaleTo::create(0.5f, 1)), RemoveSelf::create()));
}

void GResourceEffects::vibration(Node* parent, Vec2 amplitude, int times)
{
    // Counts below 1 must stop here: the cast to unsigned would turn -1 into a huge number of
    // repeats.
    if (!parent || times <= 0)
        return;
    // An amplitude of (10, 0) on a parent at scale 0.5 moves it 5 out and 5 back; four times take
    // 4 * 0.07 = 0.28 s.
    const Ref<MoveBy> out = MoveBy::create(0.035f, {amplitude.x * parent->scaleX(), amplitude.y * parent->scaleY()});
    parent->runAction(Repeat::create(Sequence::create(out, out->reversed()), static_cast<unsigned>(times)));
}

void GResourceEffects::showBlinkEffect(Node* /*parent*/, float width, float height, float duration, int depth)
{
    Scene* scene = Director::instance().runningScene();
    if (!scene)
        return;
    const Ref<ColorLayer> flash = ColorLayer::create({255, 255, 255, 255}, {width, height});
    scene->addChild(flash, depth);
    flash->runAction(Sequence::create(FadeOut::create(duration), RemoveSelf::create()));
}

void GResourceEffects::bounceFragment(Node* parent, int depth, std::string_view frame, Vec2 start,
                                      const std::array<Vec2, 6>& points, float delay, float scale)
{
    if (!parent)
        return;
    const effects::EffectNode piece = effects::frameSprite(frame);
    if (!piece)
        return;
    piece.node->setAnchorPoint({0.5f, 0.5f});
    // The piece has its full scale from the start, so opacity 0 is what hides it during `delay`.
    piece.node->setOpacity(0);
    piece.node->setScale(scale);
    const BezierPath rise{points[0], points[1], points[2]};
    const BezierPath bounce{points[3], points[4], points[5]};
    // Each Spawn lasts 0.8 s. In the second the arc ends after 0.6 s, so the piece lies at
    // points[5] for the last 0.2 s of its fade; the whole takes `delay` + 1.6 s.
    effects::play(*parent, piece, start, depth,
                  Sequence::create(DelayTime::create(delay),
                                   Spawn::create(FadeIn::create(0.1f), spins(7),
                                                 Ease::create(BezierTo::create(0.8f, rise), Easing::in(0.6f))),
                                   Spawn::create(spins(5), BezierTo::create(0.6f, bounce), FadeOut::create(0.8f)),
                                   RemoveSelf::create()));
}

} // namespace DenGame
